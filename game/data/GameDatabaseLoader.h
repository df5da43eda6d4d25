#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/data/GameDatabase.h"

namespace Stackfall {

// Reads the content database from a folder: "database.json" (maps, skins, packs, colours, templates) and
// one "levels/<name>.json" per level that a map names. Every problem is reported as "<file>: <field>:
// <what>", and loading goes on to find the others. Every number with a meaning is checked against it:
// speeds, multipliers, times and counts are finite and not negative, ratios lie in 0..1, and a computer
// racer never needs more bricks to build than it may carry. Content that works but is likely a slip (a
// level without computer racers) is a warning in the same form.
class GameDatabaseLoader {
public:
    static constexpr const char* DATABASE_FILE = "database.json";
    static constexpr const char* LEVELS_FOLDER = "levels";

    // True when the content is complete and consistent; `database` is then ready for Init. Warnings go
    // to `warnings`, or to the engine's log without it.
    [[nodiscard]] static bool Load(const std::filesystem::path& folder, GameDatabase& database,
                                   std::vector<std::string>& errors,
                                   std::vector<std::string>* warnings = nullptr);

private:
    GameDatabaseLoader(const std::filesystem::path& folder, GameDatabase& database,
                       std::vector<std::string>& errors, std::vector<std::string>* warnings);

    bool ReadJsonFile(const std::filesystem::path& file, const std::string& shownName, std::string& text);
    void ReadDatabase();
    void CheckItems();
    void ResolveSkinReferences();
    void CheckPackMembership();
    void ResolveLevels();
    LevelDefinition* LoadLevel(const std::string& name, const std::string& namedBy);
    void CheckMaps();
    void CheckLevel(LevelDefinition& level, const std::string& file);
    void CheckPlayer(const LevelDefinition::PlayerDefinition& player, const std::string& file,
                     const std::string& field);
    // What a number may be; every kind excludes infinities and NaN.
    enum class Range { Finite, NotNegative, Positive, Ratio };
    void CheckFloat(const std::string& file, const std::string& field, float value, Range range);
    void CheckCount(const std::string& file, const std::string& field, int value);
    void Error(const std::string& file, const std::string& field, const std::string& what);
    void Warning(const std::string& file, const std::string& field, const std::string& what);

    std::filesystem::path folder_;
    GameDatabase& database_;
    std::vector<std::string>& errors_;
    std::vector<std::string>* warnings_;
    std::string databaseFile_;
    std::map<std::string, LevelDefinition*> levelsByName_;
    bool databaseRead_ = false;
};

}  // namespace Stackfall
