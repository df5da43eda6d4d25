/*
 * Gives the levels of a map their global numbers and answers progress questions against that
 * numbering. Init must run first: it stores levelFrom and stamps each level with its owner and
 * number, and the queries then compare the user's count of completed levels with the range that
 * starts at levelFrom.
 */
#include "game/data/MapDefinition.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Stackfall {

void MapDefinition::LevelDescription::Init(MapDefinition* map, int id) {
    mapDef = map;
    globalId = id;
}

bool MapDefinition::LevelDescription::IsValid() const {
    return levelDef && !levelDef->sceneName.empty();
}

std::string MapDefinition::LevelDescription::GetLabel() const {
    return engine::Log::FormatArgs("{0}", GetDisplayedLevelNum());
}

void MapDefinition::Init(int levelOffset) {
    levelFrom = levelOffset;
    // Each level keeps a plain pointer to this map, so a map copied or moved afterwards needs Init
    // again.
    for (int i = 0; i < levelCount(); ++i) levels[i].Init(this, levelFrom + i);
}

MapDefinition::LevelDescription* MapDefinition::GetLevelDesc(int mapLevelId) {
    if (mapLevelId < 0 || mapLevelId >= levelCount()) return nullptr;
    return &levels[mapLevelId];
}

// In 64 bits: the progress comes from the save file and may be anything.
bool MapDefinition::IsCurrentMap(int globalLevel) const {
    return levelFrom <= globalLevel && int64_t(globalLevel) < int64_t(levelFrom) + levelCount();
}

bool MapDefinition::IsCompleted(int globalLevel) const {
    return int64_t(globalLevel) >= int64_t(levelFrom) + levelCount();
}

int MapDefinition::GetCompletedLevelCount(int globalLevel) const {
    // With levelFrom 10 and 5 levels, progress 12 gives 2, progress 3 gives 0 and progress 40
    // gives 5.
    return static_cast<int>(std::clamp<int64_t>(int64_t(globalLevel) - levelFrom, 0, levelCount()));
}

}  // namespace Stackfall
