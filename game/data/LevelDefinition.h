/*
 * Describes a level as plain data: the level holds its computer racers, and each racer holds its
 * own steering settings. Every class lists its members with their JSON keys in JsonFields, and the
 * table at the end gives the strategy enum its texts. Skins are referred to by name and linked to
 * their records by GameDatabaseLoader, which also checks the ranges. A new member needs its line
 * in JsonFields to take part in JSON.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services/JsonEnumNames.h"
#include "engine/services/JsonField.h"
#include "game/data/ContentRef.h"

namespace Stackfall {

// A declaration is enough, as the type is only named as the argument of ContentRef; code that uses
// the skin itself needs the full header.
class SkinDefinition;

// One level: its scene, reference time, bridge difficulty and the computer opponents that race in it.
class LevelDefinition {
public:
    // The numbers are written out, so reordering the lines does not change a value. A new strategy
    // also needs an entry in the JsonEnumNames table below.
    enum class BridgeBuildingStrategy : int32_t {
        BuildTheFastest = 0,
        BlockAggressors = 1,
        BlockOthers = 2,
        DontInterfere = 3,
    };

    // Settings of one computer racer's steering.
    class AIConfig {
    public:
        float peckingOrder = 0.5f;
        // The loader requires 0 <= minBricksToBuild <= maxBricks; the defaults, 3 and 100, satisfy
        // it.
        int minBricksToBuild = 3;
        int maxBricks = 100;
        // This and inteligence must lie in 0..1, both ends included.
        float aggresiveness = 0.0f;
        float inteligence = 0.0f;
        bool attackForFun = false;
        int revengeKnockdownThreshold = 0;
        bool evadeWeakerOpponents = false;
        bool fightEvenIfOpponentGetsAhead = false;
        bool fightEvenIfLocalPlayerGetsAhead = false;
        BridgeBuildingStrategy buildStrategy = BridgeBuildingStrategy::BuildTheFastest;
        BridgeBuildingStrategy buildStrategyWhenSomeoneGotAhead = BridgeBuildingStrategy::BuildTheFastest;
        BridgeBuildingStrategy buildStrategyWhenPlayerGotAhead = BridgeBuildingStrategy::BuildTheFastest;

        // The key strings are part of the level file format, spelling included: renaming a member
        // is free, but changing its key means changing the files that use it.
        static constexpr auto JsonFields() {
            using engine::JsonField;
            return std::tuple{
                JsonField{"peckingOrder", &AIConfig::peckingOrder},
                JsonField{"minBricksToBuild", &AIConfig::minBricksToBuild},
                JsonField{"maxBricks", &AIConfig::maxBricks},
                JsonField{"aggresiveness", &AIConfig::aggresiveness},
                JsonField{"inteligence", &AIConfig::inteligence},
                JsonField{"attackForFun", &AIConfig::attackForFun},
                JsonField{"revengeKnockdownThreshold", &AIConfig::revengeKnockdownThreshold},
                JsonField{"evadeWeakerOpponents", &AIConfig::evadeWeakerOpponents},
                JsonField{"fightEvenIfOpponentGetsAhead", &AIConfig::fightEvenIfOpponentGetsAhead},
                JsonField{"fightEvenIfLocalPlayerGetsAhead", &AIConfig::fightEvenIfLocalPlayerGetsAhead},
                JsonField{"buildStrategy", &AIConfig::buildStrategy},
                JsonField{"buildStrategyWhenSomeoneGotAhead", &AIConfig::buildStrategyWhenSomeoneGotAhead},
                JsonField{"buildStrategyWhenPlayerGotAhead", &AIConfig::buildStrategyWhenPlayerGotAhead}};
        }
    };

    // One computer-controlled racer.
    class PlayerDefinition {
    public:
        std::string name;
        ContentRef<SkinDefinition> skinDef;  // none: the default skin
        // Zero or more, with no upper limit in the loader.
        float relativeSpeed = 0.5f;
        int initialBricks = 0;
        AIConfig ai;

        static constexpr auto JsonFields() {
            using engine::JsonField;
            return std::tuple{JsonField{"name", &PlayerDefinition::name},
                              JsonField{"skinDef", &PlayerDefinition::skinDef},
                              JsonField{"relativeSpeed", &PlayerDefinition::relativeSpeed},
                              JsonField{"initialBricks", &PlayerDefinition::initialBricks},
                              JsonField{"ai", &PlayerDefinition::ai}};
        }
    };

    std::string sceneName;  // empty: not a valid level
    float baseCompletionTime = 120.0f;
    // A ratio in 0..1; the times and speeds around it only have to be finite and not negative.
    float bridgeDifficulty = 0.5f;
    float playerSpeedMultiplier = 1.0f;
    float playerSpeedMax = 1.5f;
    // At most seven, one for each faction the human racer leaves free; an empty list loads with a
    // warning.
    std::vector<PlayerDefinition> players;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"sceneName", &LevelDefinition::sceneName},
                          JsonField{"baseCompletionTime", &LevelDefinition::baseCompletionTime},
                          JsonField{"bridgeDifficulty", &LevelDefinition::bridgeDifficulty},
                          JsonField{"playerSpeedMultiplier", &LevelDefinition::playerSpeedMultiplier},
                          JsonField{"playerSpeedMax", &LevelDefinition::playerSpeedMax},
                          JsonField{"players", &LevelDefinition::players}};
    }
};

}  // namespace Stackfall

// Stands outside Stackfall because a specialization must be declared in a namespace that encloses
// its template. It belongs in this header so that code reading the enum sees it before the
// template is first used for this type.
template <>
struct engine::JsonEnumNames<Stackfall::LevelDefinition::BridgeBuildingStrategy> {
    using Strategy = Stackfall::LevelDefinition::BridgeBuildingStrategy;
    // These texts are separate from the C++ names, so renaming an enumerator does not change what
    // the JSON holds.
    static constexpr std::pair<Strategy, const char*> names[] = {
        {Strategy::BuildTheFastest, "BuildTheFastest"},
        {Strategy::BlockAggressors, "BlockAggressors"},
        {Strategy::BlockOthers, "BlockOthers"},
        {Strategy::DontInterfere, "DontInterfere"},
    };
};
