/*
 * Fills the caller's GameDatabase from the database file, then reads the level files its maps
 * name, and turns the names that records use for each other into pointers. A database file that
 * cannot be read or parsed ends the load, since every later step works on its lists. After that,
 * problems are only collected, so one run reports as many as it can. Lookups by product name scan
 * the lists directly and do not need GameDatabase::Init, which the caller runs afterwards.
 */
#include "game/data/GameDatabaseLoader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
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
    // The empty test stands first because front() on an empty string is undefined.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

bool InUnitRange(const engine::Color& c) {
    for (float channel : {c.r, c.g, c.b, c.a}) {
        // Written as a negated range test so that NaN fails too: every comparison with NaN is
        // false, and a plain "below 0 or above 1" test would let it through.
        if (!(channel >= 0.0f && channel <= 1.0f)) return false;
    }
    return true;
}

// The human racer takes one of the eight factions; the computer racers share the other seven.
constexpr size_t MAX_COMPUTER_RACERS = GameDatabase::FACTION_COUNT - 1;

std::string Found(float value) {
    return ", found " + engine::ToLogString(value);
}

}  // namespace

// Runs the steps in order on a loader that lives only for this call. On false the database may
// already hold part of the content, so the caller should not go on to use it. Warnings do not
// change the result.
bool GameDatabaseLoader::Load(const std::filesystem::path& folder, GameDatabase& database,
                              std::vector<std::string>& errors, std::vector<std::string>* warnings) {
    // The caller's list may already hold errors, so success means that it did not grow: 3 before
    // and 3 after is true.
    const size_t errorsBefore = errors.size();
    GameDatabaseLoader loader(folder, database, errors, warnings);
    loader.ReadDatabase();
    if (loader.databaseRead_) {
        loader.CheckMaps();
        loader.CheckItems();
        loader.ResolveSkinReferences();
        loader.ResolveLevels();
    }
    return errors.size() == errorsBefore;
}

GameDatabaseLoader::GameDatabaseLoader(const std::filesystem::path& folder, GameDatabase& database,
                                       std::vector<std::string>& errors, std::vector<std::string>* warnings)
    : folder_(folder),
      database_(database),
      errors_(errors),
      warnings_(warnings),
      databaseFile_((folder / DATABASE_FILE).string()) {}

// An empty field leaves out the middle part, for problems that concern the whole file, such as one
// that cannot be opened.
void GameDatabaseLoader::Error(const std::string& file, const std::string& field, const std::string& what) {
    errors_.push_back(file + ": " + (field.empty() ? "" : field + ": ") + what);
}

void GameDatabaseLoader::Warning(const std::string& file, const std::string& field, const std::string& what) {
    const std::string warning = file + ": " + field + ": " + what;
    if (warnings_) {
        warnings_->push_back(warning);
    } else {
        engine::Log::Warning("{0}\n", warning);
    }
}

void GameDatabaseLoader::CheckFloat(const std::string& file, const std::string& field, float value,
                                    Range range) {
    // Must come first: NaN makes the comparisons below false, and positive infinity would pass as
    // NotNegative or Positive. It is also the whole test for Range::Finite, which has no branch of
    // its own.
    if (!std::isfinite(value)) {
        Error(file, field, "must be a finite number" + Found(value));
    } else if (range == Range::NotNegative && value < 0.0f) {
        // Zero passes as NotNegative and fails as Positive; a Ratio accepts both ends, 0 and 1.
        Error(file, field, "must not be negative" + Found(value));
    } else if (range == Range::Positive && value <= 0.0f) {
        Error(file, field, "must be positive" + Found(value));
    } else if (range == Range::Ratio && (value < 0.0f || value > 1.0f)) {
        Error(file, field, "must lie between 0 and 1" + Found(value));
    }
}

void GameDatabaseLoader::CheckCount(const std::string& file, const std::string& field, int value) {
    if (value < 0) Error(file, field, "must not be negative, found " + std::to_string(value));
}

// Reads the whole file into text, or reports the failure itself and returns false, so callers just
// stop. shownName is used only in the message, where it can tell which entry asked for the file.
bool GameDatabaseLoader::ReadJsonFile(const std::filesystem::path& file, const std::string& shownName,
                                      std::string& text) {
    // Binary mode hands the parser the bytes as they are stored, without line-end translation.
    std::ifstream in(file, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        Error(file.string(), "", "cannot open the file" + shownName);
        return false;
    }
    std::ostringstream contents;
    // An empty file puts contents into a failed state, but str() still gives an empty text, which
    // is left to the parser to judge.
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
    // Set only after a full parse; on either early return it stays false and Load skips the
    // remaining steps.
    databaseRead_ = true;
}

// Puts skins and packs into one list of base pointers, each with its place in the file for the
// messages, so that one loop can check both kinds and compare names across them.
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
        // Looking only at earlier items reports a clashing pair once, on the later item. Three
        // items with the same name give three errors: one on the second and two on the third.
        for (size_t j = 0; j < i; ++j) {
            // Empty names are left out here, as each has its own error above; otherwise two of
            // them would also count as a clash.
            if (!item->productName.empty() &&
                CaseInsensitive::Equals(item->productName, items[j].second->productName)) {
                Error(databaseFile_, where + ".productName",
                      Quoted(item->productName) + " is already the product name of " + items[j].first);
            }
        }
        CheckCount(databaseFile_, where + ".coinPrice", item->coinPrice);
        CheckCount(databaseFile_, where + ".videoAdPrice", item->videoAdPrice);
        if (item->discountPercent > 100)
            Error(databaseFile_, where + ".discountPercent", "must be at most 100");
    }
    // Pairs each colour with its JSON key so that the error names the field to correct.
    const std::pair<const char*, const engine::Color*> colors[] = {
        {"factionColorA", &database_.factionColorA}, {"factionColorB", &database_.factionColorB},
        {"factionColorC", &database_.factionColorC}, {"factionColorD", &database_.factionColorD},
        {"factionColorE", &database_.factionColorE}, {"factionColorF", &database_.factionColorF},
        {"factionColorG", &database_.factionColorG}, {"factionColorH", &database_.factionColorH},
    };
    for (const auto& [name, color] : colors) {
        if (!InUnitRange(*color)) Error(databaseFile_, name, "every channel must lie between 0 and 1");
    }
    // Zero is refused here, while a level's playerSpeedMultiplier may be zero.
    CheckFloat(databaseFile_, "playerRunSpeed", database_.playerRunSpeed, Range::Positive);
}

// Without a level the game starts with nothing to play; an empty map between others is allowed.
void GameDatabaseLoader::CheckMaps() {
    size_t levels = 0;
    for (const MapDefinition& map : database_.maps) levels += map.levels.size();
    if (database_.maps.empty()) {
        Error(databaseFile_, "maps", "is missing or empty: the game would have no level to play");
    } else if (levels == 0) {
        Error(databaseFile_, "maps", "no map holds a level: the game would have no level to play");
    }
}

// Links skins to packs and packs to skins by name, ignoring case. Both directions must be done
// before CheckPackMembership, which compares the resulting pointers.
void GameDatabaseLoader::ResolveSkinReferences() {
    for (size_t i = 0; i < database_.skins.size(); ++i) {
        ContentRef<SkinPackDefinition>& pack = database_.skins[i].pack;
        // An empty pack name is valid and means that the skin belongs to no pack.
        if (pack.name().empty()) continue;
        // A failed lookup sets null, so the reference tests false below while its name still
        // serves the message.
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
    CheckPackMembership();
}

// A pack's contents are shown from its skinList, while buying the pack gives the skins whose pack field
// names it: the two must agree, or the player pays for a skin that is shown and never given (or is given
// and never shown).
void GameDatabaseLoader::CheckPackMembership() {
    // First direction, from pack to skin: every skin in a list must point back to this very pack.
    // If pack P lists a skin that names pack Q, the error is placed on P's list entry.
    for (size_t i = 0; i < database_.skinPacks.size(); ++i) {
        const SkinPackDefinition& pack = database_.skinPacks[i];
        const std::string packField = Indexed("skinPacks", i);
        for (size_t k = 0; k < pack.skinList.size(); ++k) {
            const SkinDefinition* skin = pack.skinList[k].Get();
            // A null skin was reported by ResolveSkinReferences, and a skin that points back to
            // this pack is as it should be.
            if (!skin || skin->pack.Get() == &pack) continue;
            // A pack name that resolves to nothing has its own error already.
            if (!skin->pack.name().empty() && !skin->pack) continue;
            const std::string owner =
                skin->pack ? "names the pack " + Quoted(skin->pack->productName) : "names no pack";
            Error(databaseFile_, packField + "." + Indexed("skinList", k),
                  "pack " + Quoted(pack.productName) + " lists skin " + Quoted(skin->productName) +
                      ", which " + owner);
        }
    }
    // Second direction, from skin to pack: the pack a skin names must list it. Records are
    // compared by address, which works because both references were resolved into the same deques.
    for (size_t i = 0; i < database_.skins.size(); ++i) {
        const SkinDefinition& skin = database_.skins[i];
        const SkinPackDefinition* pack = skin.pack.Get();
        if (!pack) continue;
        bool listed = false;
        for (const ContentRef<SkinDefinition>& entry : pack->skinList) listed = listed || entry.Get() == &skin;
        if (!listed) {
            Error(databaseFile_, Indexed("skins", i) + ".pack",
                  "skin " + Quoted(skin.productName) + " names the pack " + Quoted(pack->productName) +
                      ", whose skinList does not list it");
        }
    }
}

void GameDatabaseLoader::ResolveLevels() {
    for (size_t m = 0; m < database_.maps.size(); ++m) {
        std::vector<MapDefinition::LevelDescription>& levels = database_.maps[m].levels;
        for (size_t l = 0; l < levels.size(); ++l) {
            const std::string field = Indexed("maps", m) + "." + Indexed("levels", l) + ".levelDef";
            ContentRef<LevelDefinition>& ref = levels[l].levelDef;
            // A refused name is not looked up on disk; its reference stays unresolved and the loop
            // goes on to the next level.
            if (!IsPlainName(ref.name())) {
                Error(databaseFile_, field,
                      ref.name().empty() ? "names no level" : Quoted(ref.name()) + " is not a level name");
                continue;
            }
            // Null on failure, which LoadLevel has reported by then. Map entries with the same
            // level name share one LevelDefinition.
            ref.Set(LoadLevel(ref.name(), field));
        }
    }
}

// Returns the level of that name, reading its file on the first request only. Names are matched
// exactly here, unlike product names, so "Forest" and "forest" are two entries. namedBy only tells
// the error message which field asked for the file.
LevelDefinition* GameDatabaseLoader::LoadLevel(const std::string& name, const std::string& namedBy) {
    if (auto it = levelsByName_.find(name); it != levelsByName_.end()) return it->second;
    // This puts a null entry in the map before the file is read. If reading or parsing fails, the
    // null stays, and a later request for the same name returns it without a second error.
    // References to std::map values stay valid, so loaded can be assigned at the end.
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
    // A level that fails these checks is still stored and linked; the errors it added make Load
    // return false.
    CheckLevel(level, file.string());
    // Adding at the end of a deque leaves existing elements in place, so pointers handed out for
    // earlier levels stay valid. The pointer is taken after the move because the local level ends
    // with this call.
    database_.levelDefinitions.push_back(std::move(level));
    loaded = &database_.levelDefinitions.back();
    return loaded;
}

// Checks the level's values and also links its racers to their skins, which is why the level is
// not const. It needs the database's skins to be read already.
void GameDatabaseLoader::CheckLevel(LevelDefinition& level, const std::string& file) {
    if (level.sceneName.empty()) Error(file, "sceneName", "is empty");
    CheckFloat(file, "baseCompletionTime", level.baseCompletionTime, Range::NotNegative);
    CheckFloat(file, "bridgeDifficulty", level.bridgeDifficulty, Range::Ratio);
    CheckFloat(file, "playerSpeedMultiplier", level.playerSpeedMultiplier, Range::NotNegative);
    CheckFloat(file, "playerSpeedMax", level.playerSpeedMax, Range::NotNegative);
    if (level.players.empty()) Warning(file, "players", "is empty: the human racer runs alone");
    // Seven computer racers pass, since with the human racer they use all eight factions; eight
    // are an error.
    if (level.players.size() > MAX_COMPUTER_RACERS) {
        Error(file, "players",
              "holds " + std::to_string(level.players.size()) + " computer racers; there are factions for " +
                  std::to_string(MAX_COMPUTER_RACERS) + " beside the human racer");
    }
    for (size_t k = 0; k < level.players.size(); ++k) {
        ContentRef<SkinDefinition>& skin = level.players[k].skinDef;
        // Comes before the test for a skin name, so a racer that uses the default skin has its
        // numbers checked as well.
        CheckPlayer(level.players[k], file, Indexed("players", k));
        if (skin.name().empty()) continue;
        skin.Set(database_.FindSkinByProductName(skin.name()));
        if (!skin) Error(file, Indexed("players", k) + ".skinDef", "no skin named " + Quoted(skin.name()));
    }
}

void GameDatabaseLoader::CheckPlayer(const LevelDefinition::PlayerDefinition& player, const std::string& file,
                                     const std::string& field) {
    CheckFloat(file, field + ".relativeSpeed", player.relativeSpeed, Range::NotNegative);
    CheckCount(file, field + ".initialBricks", player.initialBricks);
    const LevelDefinition::AIConfig& ai = player.ai;
    const std::string aiField = field + ".ai";
    // Any finite value will do, negative ones included.
    CheckFloat(file, aiField + ".peckingOrder", ai.peckingOrder, Range::Finite);
    CheckCount(file, aiField + ".minBricksToBuild", ai.minBricksToBuild);
    // Equal values pass; a maximum of 2 with a minimum of 3 is an error. maxBricks needs no sign
    // check of its own, because a minimum that passed the check above is at least 0.
    if (ai.maxBricks < ai.minBricksToBuild) {
        Error(file, aiField + ".maxBricks",
              "is " + std::to_string(ai.maxBricks) + ", below minBricksToBuild (" +
                  std::to_string(ai.minBricksToBuild) + ")");
    }
    CheckFloat(file, aiField + ".aggresiveness", ai.aggresiveness, Range::Ratio);
    CheckFloat(file, aiField + ".inteligence", ai.inteligence, Range::Ratio);
    CheckCount(file, aiField + ".revengeKnockdownThreshold", ai.revengeKnockdownThreshold);
}

}  // namespace Stackfall
