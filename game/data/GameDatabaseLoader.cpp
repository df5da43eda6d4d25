#include "game/data/GameDatabaseLoader.h"

#include <fstream>
#include <sstream>

#include "engine/services/JsonRecord.h"
#include "game/data/CaseInsensitive.h"

namespace Stackfall {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Indexed(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A level's name is its file's stem; anything that could leave the levels folder is refused.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

bool InUnitRange(const engine::Color& c) {
    for (float channel : {c.r, c.g, c.b, c.a}) {
        if (!(channel >= 0.0f && channel <= 1.0f)) return false;
    }
    return true;
}

}  // namespace

bool GameDatabaseLoader::Load(const std::filesystem::path& folder, GameDatabase& database,
                              std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    GameDatabaseLoader loader(folder, database, errors);
    loader.ReadDatabase();
    if (loader.databaseRead_) {
        loader.CheckItems();
        loader.ResolveSkinReferences();
        loader.ResolveLevels();
    }
    return errors.size() == errorsBefore;
}

GameDatabaseLoader::GameDatabaseLoader(const std::filesystem::path& folder, GameDatabase& database,
                                       std::vector<std::string>& errors)
    : folder_(folder),
      database_(database),
      errors_(errors),
      databaseFile_((folder / DATABASE_FILE).string()) {}

void GameDatabaseLoader::Error(const std::string& file, const std::string& field, const std::string& what) {
    errors_.push_back(file + ": " + (field.empty() ? "" : field + ": ") + what);
}

bool GameDatabaseLoader::ReadJsonFile(const std::filesystem::path& file, const std::string& shownName,
                                      std::string& text) {
    std::ifstream in(file, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        Error(file.string(), "", "cannot open the file" + shownName);
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

void GameDatabaseLoader::ReadDatabase() {
    std::string text;
    if (!ReadJsonFile(databaseFile_, "", text)) return;
    std::string error;
    if (!engine::JsonRecord::FromJson(database_, text, error)) {
        Error(databaseFile_, "", error);
        return;
    }
    databaseRead_ = true;
}

void GameDatabaseLoader::CheckItems() {
    // Skins and packs share the user's purchase records, so their product names must differ across both.
    std::vector<std::pair<std::string, const ShopItemDefinition*>> items;
    for (size_t i = 0; i < database_.skins.size(); ++i)
        items.emplace_back(Indexed("skins", i), &database_.skins[i]);
    for (size_t i = 0; i < database_.skinPacks.size(); ++i) {
        items.emplace_back(Indexed("skinPacks", i), &database_.skinPacks[i]);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& [where, item] = items[i];
        if (item->productName.empty()) Error(databaseFile_, where + ".productName", "is empty");
        for (size_t j = 0; j < i; ++j) {
            if (!item->productName.empty() &&
                CaseInsensitive::Equals(item->productName, items[j].second->productName)) {
                Error(databaseFile_, where + ".productName",
                      Quoted(item->productName) + " is already the product name of " + items[j].first);
            }
        }
        if (item->coinPrice < 0) Error(databaseFile_, where + ".coinPrice", "must not be negative");
        if (item->videoAdPrice < 0) Error(databaseFile_, where + ".videoAdPrice", "must not be negative");
        if (item->discountPercent > 100)
            Error(databaseFile_, where + ".discountPercent", "must be at most 100");
    }
    const std::pair<const char*, const engine::Color*> colors[] = {
        {"factionColorA", &database_.factionColorA}, {"factionColorB", &database_.factionColorB},
        {"factionColorC", &database_.factionColorC}, {"factionColorD", &database_.factionColorD},
        {"factionColorE", &database_.factionColorE}, {"factionColorF", &database_.factionColorF},
        {"factionColorG", &database_.factionColorG}, {"factionColorH", &database_.factionColorH},
    };
    for (const auto& [name, color] : colors) {
        if (!InUnitRange(*color)) Error(databaseFile_, name, "every channel must lie between 0 and 1");
    }
    if (!(database_.playerRunSpeed > 0.0f)) Error(databaseFile_, "playerRunSpeed", "must be positive");
}

void GameDatabaseLoader::ResolveSkinReferences() {
    for (size_t i = 0; i < database_.skins.size(); ++i) {
        ContentRef<SkinPackDefinition>& pack = database_.skins[i].pack;
        if (pack.name().empty()) continue;
        pack.Set(database_.FindSkinPackByProductName(pack.name()));
        if (!pack)
            Error(databaseFile_, Indexed("skins", i) + ".pack", "no skin pack named " + Quoted(pack.name()));
    }
    for (size_t i = 0; i < database_.skinPacks.size(); ++i) {
        std::vector<ContentRef<SkinDefinition>>& list = database_.skinPacks[i].skinList;
        for (size_t k = 0; k < list.size(); ++k) {
            list[k].Set(database_.FindSkinByProductName(list[k].name()));
            if (!list[k]) {
                Error(databaseFile_, Indexed("skinPacks", i) + "." + Indexed("skinList", k),
                      "no skin named " + Quoted(list[k].name()));
            }
        }
    }
}

void GameDatabaseLoader::ResolveLevels() {
    for (size_t m = 0; m < database_.maps.size(); ++m) {
        std::vector<MapDefinition::LevelDescription>& levels = database_.maps[m].levels;
        for (size_t l = 0; l < levels.size(); ++l) {
            const std::string field = Indexed("maps", m) + "." + Indexed("levels", l) + ".levelDef";
            ContentRef<LevelDefinition>& ref = levels[l].levelDef;
            if (!IsPlainName(ref.name())) {
                Error(databaseFile_, field,
                      ref.name().empty() ? "names no level" : Quoted(ref.name()) + " is not a level name");
                continue;
            }
            ref.Set(LoadLevel(ref.name(), field));
        }
    }
}

LevelDefinition* GameDatabaseLoader::LoadLevel(const std::string& name, const std::string& namedBy) {
    if (auto it = levelsByName_.find(name); it != levelsByName_.end()) return it->second;
    LevelDefinition*& loaded = levelsByName_[name];
    const std::filesystem::path file = folder_ / LEVELS_FOLDER / (name + ".json");
    std::string text;
    if (!ReadJsonFile(file, " (named by " + std::string(DATABASE_FILE) + " " + namedBy + ")", text))
        return nullptr;
    LevelDefinition level;
    std::string error;
    if (!engine::JsonRecord::FromJson(level, text, error)) {
        Error(file.string(), "", error);
        return nullptr;
    }
    CheckLevel(level, file.string());
    database_.levelDefinitions.push_back(std::move(level));
    loaded = &database_.levelDefinitions.back();
    return loaded;
}

void GameDatabaseLoader::CheckLevel(LevelDefinition& level, const std::string& file) {
    if (level.sceneName.empty()) Error(file, "sceneName", "is empty");
    for (size_t k = 0; k < level.players.size(); ++k) {
        ContentRef<SkinDefinition>& skin = level.players[k].skinDef;
        if (skin.name().empty()) continue;
        skin.Set(database_.FindSkinByProductName(skin.name()));
        if (!skin) Error(file, Indexed("players", k) + ".skinDef", "no skin named " + Quoted(skin.name()));
    }
}

}  // namespace Stackfall
