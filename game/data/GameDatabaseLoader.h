#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/data/GameDatabase.h"

namespace Stackfall {

// Reads the content database from a folder: "database.json" (maps, skins, packs, colours, templates) and
// one "levels/<name>.json" per level that a map names. Every problem is reported as "<file>: <field>:
// <what>", and loading goes on to find the others.
class GameDatabaseLoader {
public:
    static constexpr const char* DATABASE_FILE = "database.json";
    static constexpr const char* LEVELS_FOLDER = "levels";

    // True when the content is complete and consistent; `database` is then ready for Init.
    static bool Load(const std::filesystem::path& folder, GameDatabase& database,
                     std::vector<std::string>& errors);

private:
    explicit GameDatabaseLoader(const std::filesystem::path& folder, GameDatabase& database,
                                std::vector<std::string>& errors);

    bool ReadJsonFile(const std::filesystem::path& file, const std::string& shownName, std::string& text);
    void ReadDatabase();
    void CheckItems();
    void ResolveSkinReferences();
    void ResolveLevels();
    LevelDefinition* LoadLevel(const std::string& name, const std::string& namedBy);
    void CheckLevel(LevelDefinition& level, const std::string& file);
    void Error(const std::string& file, const std::string& field, const std::string& what);

    std::filesystem::path folder_;
    GameDatabase& database_;
    std::vector<std::string>& errors_;
    std::string databaseFile_;
    std::map<std::string, LevelDefinition*> levelsByName_;
    bool databaseRead_ = false;
};

}  // namespace Stackfall
