#include "game/data/GameDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Resources.h"
#include "game/data/CaseInsensitive.h"

namespace Stackfall {

void GameDatabase::Init() {
    levelDescList.clear();
    for (MapDefinition& map : maps) {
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

engine::GameObject* GameDatabase::LoadPlayerSkinPrefab(const SkinDefinition* skinDef) const {
    if (!skinDef || skinDef->assetPath.empty()) {
        engine::Log::Warning("Loading default skin!\n");
        return engine::Resources::Load(defaultSkinPrefab);
    }
    if (engine::GameObject* loaded = skinDef->LoadSkinPrefab()) return loaded;
    engine::Log::Error("Can't load skin [{0}]\n", skinDef->assetPath);
    return engine::Resources::Load(defaultSkinPrefab);
}

engine::GameObject* GameDatabase::LoadPlayerSkinPrefab(const std::string& productName) {
    return LoadPlayerSkinPrefab(FindSkinByProductName(productName));
}

engine::GameObject* GameDatabase::CreateSkinInstance(const SkinDefinition* skinDef) const {
    engine::GameObject* prefab = LoadPlayerSkinPrefab(skinDef);
    return prefab ? engine::Object::Instantiate(prefab) : nullptr;
}

engine::GameObject* GameDatabase::CreateSkinInstance(const std::string& skinProductName) {
    return CreateSkinInstance(FindSkinByProductName(skinProductName));
}

engine::Color GameDatabase::GetFactionColor(int factionId) const {
    const engine::Color* colors[FACTION_COUNT] = {&factionColorA, &factionColorB, &factionColorC,
                                                  &factionColorD, &factionColorE, &factionColorF,
                                                  &factionColorG, &factionColorH};
    if (factionId < 0 || factionId >= FACTION_COUNT) return engine::Color::white();
    return *colors[factionId];
}

}  // namespace Stackfall
