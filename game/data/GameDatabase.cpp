/*
 * Builds a flat index over the levels of all maps and answers lookups by global id, progress,
 * product name and faction. Init comes after the maps are filled and before any lookup by level,
 * because those lookups read the index it builds. Skins go from product name to record, to loaded
 * template, to a new copy, with the default template as the fallback.
 */
#include "game/data/GameDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Resources.h"
#include "game/data/CaseInsensitive.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {

// Clearing the list first lets Init run again without doubling the index.
void GameDatabase::Init() {
    levelDescList.clear();
    for (MapDefinition& map : maps) {
        // The list's size so far is this map's first global id: maps of 3 and 2 levels start at 0
        // and 3. The list then keeps pointers into map.levels, a vector, so adding levels later
        // calls for a new Init.
        map.Init(levelCount());
        for (MapDefinition::LevelDescription& level : map.levels) levelDescList.push_back(&level);
    }
    for (SkinDefinition& skin : skins) skin.Init();
    for (SkinPackDefinition& pack : skinPacks) pack.Init();
}

MapDefinition::LevelDescription* GameDatabase::GetLevelDescription(int globalId) const {
    if (globalId < 0 || globalId >= levelCount()) return nullptr;
    return levelDescList[globalId];
}

MapDefinition* GameDatabase::GetMapDefinitionForProgress(int level) {
    for (MapDefinition& map : maps) {
        // The first map that ends past the level wins: with maps of 3 and 2 levels, level 3 fails
        // 0 + 3 > 3 and passes 3 + 2 > 3. A level beyond the end gets the last map. The 64-bit sum
        // cannot overflow.
        if (int64_t(map.levelFrom) + map.levelCount() > level) return &map;
    }
    return maps.empty() ? nullptr : &maps.back();
}

void GameDatabase::SyncPurchasedToUser(const User* user) {
    for (SkinPackDefinition& pack : skinPacks) pack.SyncToUser(user);
    for (SkinDefinition& skin : skins) skin.SyncToUser(user);
}

SkinDefinition* GameDatabase::FindSkinByProductName(const std::string& productName) {
    for (SkinDefinition& skin : skins) {
        if (CaseInsensitive::Equals(skin.productName, productName)) return &skin;
    }
    return nullptr;
}

SkinPackDefinition* GameDatabase::FindSkinPackByProductName(const std::string& productName) {
    for (SkinPackDefinition& pack : skinPacks) {
        if (CaseInsensitive::Equals(pack.productName, productName)) return &pack;
    }
    return nullptr;
}

namespace {

// The skin on a template's root, or null when the template is missing or is not a skin.
PlayerSkin* SkinOf(engine::GameObject* prefab) { return prefab ? prefab->GetComponent<PlayerSkin>() : nullptr; }

}  // namespace

PlayerSkin* GameDatabase::LoadPlayerSkinPrefab(const SkinDefinition* skinDef) const {
    if (!skinDef || skinDef->assetPath.empty()) {
        engine::Log::Warning("Loading default skin!\n");
        return SkinOf(engine::Resources::Load(defaultSkinPrefab));
    }
    if (PlayerSkin* loaded = SkinOf(skinDef->LoadSkinPrefab())) return loaded;
    engine::Log::Error("Can't load skin [{0}]\n", skinDef->assetPath);
    return SkinOf(engine::Resources::Load(defaultSkinPrefab));
}

PlayerSkin* GameDatabase::LoadPlayerSkinPrefab(const std::string& productName) {
    return LoadPlayerSkinPrefab(FindSkinByProductName(productName));
}

PlayerSkin* GameDatabase::CreateSkinInstance(const SkinDefinition* skinDef) const {
    PlayerSkin* prefab = LoadPlayerSkinPrefab(skinDef);
    return prefab ? SkinOf(engine::Object::Instantiate(prefab->gameObject())) : nullptr;
}

PlayerSkin* GameDatabase::CreateSkinInstance(const std::string& skinProductName) {
    return CreateSkinInstance(FindSkinByProductName(skinProductName));
}

engine::Color GameDatabase::GetFactionColor(int factionId) const {
    // The position is the faction id, so 0 is factionColorA; a higher FACTION_COUNT without a new
    // entry would leave a null pointer here.
    const engine::Color* colors[FACTION_COUNT] = {&factionColorA, &factionColorB, &factionColorC,
                                                  &factionColorD, &factionColorE, &factionColorF,
                                                  &factionColorG, &factionColorH};
    if (factionId < 0 || factionId >= FACTION_COUNT) return engine::Color::white();
    return *colors[factionId];
}

}  // namespace Stackfall
