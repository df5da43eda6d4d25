#pragma once

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/services/JsonField.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"
#include "game/data/SkinDefinition.h"
#include "game/data/SkinPackDefinition.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class PlayerSkin;
class User;

// The game's static content: maps (in the order the player progresses), skins, skin packs, faction colours
// and the racer templates. Records live in deques, so the references between them stay valid as records
// are added; the database is therefore not copyable. The index (levelDescList, each map's levelFrom, each
// level's globalId and mapDef) is valid after Init.
class GameDatabase {
public:
    static constexpr int FACTION_COUNT = 8;

    std::deque<MapDefinition> maps;
    std::vector<MapDefinition::LevelDescription*> levelDescList;
    std::deque<SkinDefinition> skins;
    std::deque<SkinPackDefinition> skinPacks;
    // Resource paths of templates (engine::Resources).
    std::string defaultSkinPrefab;
    std::string playerBasePrefab;
    std::string npcBasePrefab;
    float playerRunSpeed = 8.0f;
    engine::Color factionColorA{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color factionColorB{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color factionColorC{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color factionColorD{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color factionColorE{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Color factionColorF{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color factionColorG{1.0f, 0.6f, 0.3f, 1.0f};
    engine::Color factionColorH{0.2f, 0.6f, 1.0f, 1.0f};
    // Every level definition the maps name, owned here.
    std::deque<LevelDefinition> levelDefinitions;

    GameDatabase() = default;
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;
    GameDatabase(GameDatabase&&) = default;
    GameDatabase& operator=(GameDatabase&&) = default;

    void Init();
    int levelCount() const { return static_cast<int>(levelDescList.size()); }
    MapDefinition::LevelDescription* GetLevelDescription(int globalId) const;
    MapDefinition* GetMapDefinitionForProgress(int level);
    void SyncPurchasedToUser(const User* user);

    SkinDefinition* FindSkinByProductName(const std::string& productName);
    SkinPackDefinition* FindSkinPackByProductName(const std::string& productName);

    // Templates; defaultSkinPrefab stands in for a skin without a path or whose template does not load. A
    // template counts only when its root holds a PlayerSkin.
    PlayerSkin* LoadPlayerSkinPrefab(const SkinDefinition* skinDef) const;
    PlayerSkin* LoadPlayerSkinPrefab(const std::string& productName);
    // A new, inactive copy of the skin template that the caller owns; null without a template.
    PlayerSkin* CreateSkinInstance(const SkinDefinition* skinDef) const;
    PlayerSkin* CreateSkinInstance(const std::string& skinProductName);

    engine::Color GetFactionColor(int factionId) const;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"maps", &GameDatabase::maps},
                          JsonField{"skins", &GameDatabase::skins},
                          JsonField{"skinPacks", &GameDatabase::skinPacks},
                          JsonField{"defaultSkinPrefab", &GameDatabase::defaultSkinPrefab},
                          JsonField{"playerBasePrefab", &GameDatabase::playerBasePrefab},
                          JsonField{"npcBasePrefab", &GameDatabase::npcBasePrefab},
                          JsonField{"playerRunSpeed", &GameDatabase::playerRunSpeed},
                          JsonField{"factionColorA", &GameDatabase::factionColorA},
                          JsonField{"factionColorB", &GameDatabase::factionColorB},
                          JsonField{"factionColorC", &GameDatabase::factionColorC},
                          JsonField{"factionColorD", &GameDatabase::factionColorD},
                          JsonField{"factionColorE", &GameDatabase::factionColorE},
                          JsonField{"factionColorF", &GameDatabase::factionColorF},
                          JsonField{"factionColorG", &GameDatabase::factionColorG},
                          JsonField{"factionColorH", &GameDatabase::factionColorH}};
    }
};

}  // namespace Stackfall
