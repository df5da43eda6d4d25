/*
 * Checks how controllers agree on a single audio listener to be switched on. They share a static
 * list and a static leader, which are updated as controllers are enabled and disabled: the highest
 * priority leads, and the others have their listeners turned off. Since the state is static, it
 * must be empty when a test starts, or the leader and the list size would be wrong.
 */
#include "framework/tweening/AudioListenerController.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/AudioListener.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

class AudioListenerControllerTest : public stackfall_test::RuntimeFixture {
protected:
    // A camera-like object with a listener and a controller of the given priority.
    AudioListenerController* MakeController(const char* name, int priority, bool withListener = true) {
        engine::GameObject* go = Make(name);
        // The object stays inactive until the listener and priority are in place, so the
        // controller first becomes active with its final values. Otherwise it could compete with
        // its default priority.
        go->SetActive(false);
        if (withListener) go->AddComponent<engine::AudioListener>();
        auto* controller = go->AddComponent<AudioListenerController>();
        controller->priority = priority;
        go->SetActive(true);
        return controller;
    }

    // Reads through the listener pointer, so it must not be used on a controller made without a
    // listener.
    static bool ListenerOn(AudioListenerController* c) { return c->listener->enabled(); }
};

TEST_F(AudioListenerControllerTest, HighestPriorityWinsAndHandsOverWhenDisabled) {
    AudioListenerController* low = MakeController("menu camera", 1);
    AudioListenerController* high = MakeController("game camera", 5);
    EXPECT_EQ(AudioListenerController::main(), high);
    EXPECT_TRUE(ListenerOn(high));
    EXPECT_FALSE(ListenerOn(low));

    // Enabled later with a lower priority, it stays quiet.
    high->SetEnabled(false);
    EXPECT_EQ(AudioListenerController::main(), low);
    EXPECT_TRUE(ListenerOn(low));
    EXPECT_FALSE(ListenerOn(high));

    high->SetEnabled(true);
    EXPECT_EQ(AudioListenerController::main(), high);
    EXPECT_FALSE(ListenerOn(low));

    AudioListenerController* lower = MakeController("overlay camera", 0);
    EXPECT_EQ(AudioListenerController::main(), high);
    EXPECT_FALSE(ListenerOn(lower));
    // The list holds all enabled controllers, including those whose listener is off.
    EXPECT_EQ(AudioListenerController::controllerList().size(), 3u);
}

TEST_F(AudioListenerControllerTest, EqualPriorityGoesToTheLastEnabled) {
    AudioListenerController* first = MakeController("a", 2);
    AudioListenerController* second = MakeController("b", 2);
    EXPECT_EQ(AudioListenerController::main(), second);
    EXPECT_FALSE(ListenerOn(first));
}

TEST_F(AudioListenerControllerTest, WithoutAListenerItDisablesItselfAndNeverLeads) {
    // Priority 100 would win easily, so losing to a priority of 1 below shows that it is out of
    // the contest.
    AudioListenerController* deaf = MakeController("deaf", 100, false);
    EXPECT_FALSE(deaf->enabled());
    EXPECT_NE(AudioListenerController::main(), deaf);
    EXPECT_FALSE(deaf->IsActive());
    AudioListenerController* normal = MakeController("normal", 1);
    EXPECT_EQ(AudioListenerController::main(), normal);
    normal->gameObject()->SetActive(false);
    // With no active controller left the leader is null, so callers of main() must allow for that.
    EXPECT_EQ(AudioListenerController::main(), nullptr);
}

TEST_F(AudioListenerControllerTest, InactiveControllersSortLast) {
    AudioListenerController* a = MakeController("a", 9);
    AudioListenerController* b = MakeController("b", 1);
    // A positive result puts the first argument after the second, so higher priorities sort to the
    // front.
    EXPECT_GT(AudioListenerController::CompareByPrio(b, a), 0);
    a->gameObject()->SetActive(false);
    EXPECT_LT(AudioListenerController::CompareByPrio(b, a), 0);
    EXPECT_EQ(AudioListenerController::FindOfHighestPriority(), b);
}

// Priorities are free integers: the comparison must not overflow between the extremes.
TEST_F(AudioListenerControllerTest, ExtremePrioritiesStillCompareByValue) {
    AudioListenerController* top = MakeController("top", INT_MAX);
    AudioListenerController* bottom = MakeController("bottom", INT_MIN);
    // Subtracting would wrap: INT_MIN - INT_MAX comes out as 1 in 32 bits, which would put the top
    // priority last.
    EXPECT_LT(AudioListenerController::CompareByPrio(top, bottom), 0);
    EXPECT_GT(AudioListenerController::CompareByPrio(bottom, top), 0);
    // Enabling bottom again must not take the lead from top, and top must win it back after its
    // own restart.
    bottom->SetEnabled(false);
    bottom->SetEnabled(true);
    top->SetEnabled(false);
    top->SetEnabled(true);
    EXPECT_EQ(AudioListenerController::main(), top);
}

}  // namespace
}  // namespace OrvexGameUtils
