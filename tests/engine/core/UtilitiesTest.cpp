/*
 * Exercises three independent helpers: log formatting and capture, the seeded random generator,
 * and events whose handlers change while being raised. The random tests depend on draw order: they
 * reset the seed and repeat the same calls, so an extra or missing draw shifts every later value.
 * The log test switches global console output off and must switch it back on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

TEST(LogFormatTest, NumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"Level [{0}] has no brick prefab set!", {"L1"}, "Level [L1] has no brick prefab set!"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{0} / {1}", {"3"}, "3 / {1}"},  // missing argument stays as written
        {"{{0}} {x}", {"a"}, "{0} {x}"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Log::Format(c.format, c.args), c.expected) << c.format;
    // Typed arguments become text without padding: 1.5f gives "1.5", and a bool gives its word,
    // not a digit.
    EXPECT_EQ(engine::Log::FormatArgs("{0} {1} {2}", 1.5f, 7, true), "1.5 7 true");
}

TEST(LogCaptureTest, SeesLevelsAndText) {
    engine::LogCapture capture;
    // Keeps the deliberate messages off the console; the capture still receives them.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::Warning("careful {0}\n", 3);
    engine::Log::Error("bad");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad"));
    EXPECT_TRUE(capture.Contains("careful 3"));
}

TEST(RandomTest, RangesAndRepeatability) {
    engine::Random::InitState(7);
    std::vector<float> first;
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        // The whole-number range excludes its upper bound, so 2, 3 and 4 are possible, while the
        // float range below may return either end.
        int n = engine::Random::Range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        sawLow |= n == 2;
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        if (i < 5) first.push_back(f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    engine::Random::InitState(7);
    for (float f : first) {
        // The first run drew an integer before each float, so that draw is repeated and thrown
        // away to stay at the same place in the sequence.
        engine::Random::Range(2, 5);
        EXPECT_EQ(engine::Random::Range(-1.0f, 1.0f), f);
    }
}

TEST(RandomTest, PointsDrawTheirCoordinatesInOrder) {
    // Rejection sampling: a point outside the unit circle or sphere is dropped whole and all its
    // axes are drawn again. For example (0.9, 0.8) has squared length 1.45 and is rejected.
    const auto drawsUntilInside = [](int axes) {
        std::vector<float> point;
        for (;;) {
            point.clear();
            float squared = 0.0f;
            for (int a = 0; a < axes; ++a) {
                point.push_back(engine::Random::Range(-1.0f, 1.0f));
                squared += point.back() * point.back();
            }
            if (squared <= 1.0f) return point;
        }
    };
    engine::Random::InitState(11);
    // The flat point comes before the solid one, matching the order of the engine calls below, as
    // both read one sequence.
    const std::vector<float> flat = drawsUntilInside(2);
    const std::vector<float> solid = drawsUntilInside(3);
    engine::Random::InitState(11);
    const engine::Vector2 circle = engine::Random::insideUnitCircle();
    const engine::Vector3 sphere = engine::Random::insideUnitSphere();
    EXPECT_EQ(circle.x, flat[0]);
    EXPECT_EQ(circle.y, flat[1]);
    EXPECT_EQ(sphere.x, solid[0]);
    EXPECT_EQ(sphere.y, solid[1]);
    EXPECT_EQ(sphere.z, solid[2]);
}

TEST(EventTest, RaisingIsSafeWhileHandlersComeAndGo) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::EventToken self, victim, late;
    // The tokens are captured by reference because self receives its value only after Subscribe
    // returns.
    self = event.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.Unsubscribe(self);  // a handler may remove itself
        event.Unsubscribe(victim);
        late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    victim = event.Subscribe([&](int v) { calls.push_back("victim" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // In the first raise the victim is removed before its turn, and the handler added meanwhile
    // waits for the next raise. The second raise finds only that handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "late2"}));
    EXPECT_EQ(event.count(), 1u);
}

}  // namespace
