#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/match/SimHumanMode.h"
#include "content/match/SimMatchRecord.h"
#include "content/match/SimStuckWatch.h"
#include "engine/core/Ref.h"

namespace Stackfall {

class GameDatabase;
class Level;
class SimLevelHost;

// One level's scene, loaded once in the current runtime, on which simulated matches are played one after
// another: each is seeded from its own number, begins as a retry does (the level reset, then the match
// begun) and runs on frames of fixed length until somebody wins or the match clock reaches the cap, when
// it ends with nobody winning. The level scenes and racer templates must be registered first.
class SimSession {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // The cap, in multiples of the level's reference time, when none is given.
    static constexpr float DEFAULT_CAP_FACTOR = 4.0f;

    struct Settings {
        std::shared_ptr<GameDatabase> database;
        int levelIndex = 0;  // the level's number on the map minus one
        SimHumanMode human = SimHumanMode::Ai;
        float timeCap = 0.0f;  // match seconds; 0 or less: DEFAULT_CAP_FACTOR × the reference time
        uint32_t seed = 1;
    };

    // The seed of a level's match: from the run's seed, the scene's name and the match's number alone, so
    // a match plays the same in whichever process and after whichever others.
    static uint32_t MatchSeed(uint32_t runSeed, const std::string& sceneName, int matchIndex);

    // Loads the level's scene, outside any frame. False with a one-line reason naming the scene or layout
    // at fault.
    [[nodiscard]] bool Load(const Settings& settings, std::string& error);
    SimMatchRecord Play(int matchIndex);

    // Called after every frame of a match, for measurements.
    std::function<void()> afterFrame;

    Level* level() const;
    SimLevelHost* host() const;
    const std::string& sceneName() const { return sceneName_; }
    float timeCap() const { return timeCap_; }
    float baseCompletionTime() const { return baseCompletionTime_; }

private:
    void Begin(int matchIndex);
    void RunToEnd(Level& level);
    SimMatchRecord Record(int matchIndex, const Level& level) const;

    Settings settings_;
    std::string sceneName_;
    float timeCap_ = 0.0f;
    float baseCompletionTime_ = 0.0f;
    bool capped_ = false;
    engine::Ref<SimLevelHost> host_;
    std::vector<SimStuckWatch> stuck_;
};

}  // namespace Stackfall
