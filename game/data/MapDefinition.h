#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/services/JsonField.h"
#include "game/data/ContentRef.h"
#include "game/data/LevelDefinition.h"

namespace Stackfall {

// An ordered group of levels. Its global numbering (levelFrom, each level's globalId) is set by the
// database's Init. The `globalLevel` arguments are the user's progress: levels completed so far.
class MapDefinition {
public:
    class LevelDescription {
    public:
        int globalId = 0;
        MapDefinition* mapDef = nullptr;  // the owning map; set by Init
        ContentRef<LevelDefinition> levelDef;

        void Init(MapDefinition* map, int id);
        bool IsValid() const;
        std::string GetLabel() const;
        int GetDisplayedLevelNum() const { return globalId + 1; }

        static constexpr auto JsonFields() {
            return std::tuple{engine::JsonField{"levelDef", &LevelDescription::levelDef}};
        }
    };

    std::string displayName;
    int levelFrom = 0;
    std::string sprite;     // resource path of the map-list picture
    std::string mapPrefab;  // resource path of the map screen layout
    std::vector<LevelDescription> levels;

    int levelCount() const { return static_cast<int>(levels.size()); }
    void Init(int levelOffset);
    LevelDescription* GetLevelDesc(int mapLevelId);
    bool IsCurrentMap(int globalLevel) const;
    bool IsUnlocked(int globalLevel) const { return globalLevel >= levelFrom; }
    bool IsCompleted(int globalLevel) const;
    int GetCompletedLevelCount(int globalLevel) const;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"displayName", &MapDefinition::displayName},
                          JsonField{"sprite", &MapDefinition::sprite},
                          JsonField{"mapPrefab", &MapDefinition::mapPrefab},
                          JsonField{"levels", &MapDefinition::levels}};
    }
};

}  // namespace Stackfall
