/*
 * Loads one level scene and plays seeded matches on it, giving a record of each. Load must succeed
 * first: while the scene loads, a level-load callback creates the host object through which the
 * other methods reach the level and learn the outcome. Play then goes through Begin, RunToEnd and
 * Record in that order, because Record reads the stuck watches, the capped flag and the host's
 * counts that the other two leave behind. The generator is reseeded before the load and before
 * each match, so a match does not depend on the draws of earlier ones.
 */
#include "content/match/SimSession.h"

#include <cmath>

#include "content/match/SimLevelHost.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

constexpr const char* HOST_OBJECT_NAME = "SimHost";
// The load itself draws from the generator too; it gets a number of its own, before every match's.
constexpr int LOAD_INDEX = -1;
// Real seconds a match may take beyond the cap: the human's deaths pause the clock for a frame each.
constexpr float PAUSE_ALLOWANCE = 60.0f;

// Kept to the millisecond, as the records are written, so a table made from records read back is the
// table made from the records in memory.
float Millis(float seconds) { return static_cast<float>(std::round(static_cast<double>(seconds) * 1000.0) / 1000.0); }

// FNV-1a: xor the byte in, then multiply, wrapping at 32 bits. The running hash is passed in and
// returned, so several pieces can be chained into one value.
uint32_t Fnv(uint32_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// Writes the lowest byte first whatever the machine's own order, so 258 becomes 2, 1, 0, 0 and
// seeds agree between platforms.
uint32_t LittleEndian(uint32_t value, unsigned char (&out)[4]) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
    return value;
}

}  // namespace

uint32_t SimSession::MatchSeed(uint32_t runSeed, const std::string& sceneName, int matchIndex) {
    unsigned char bytes[4];
    uint32_t hash = 2166136261u;
    LittleEndian(runSeed, bytes);
    hash = Fnv(hash, bytes, sizeof bytes);
    hash = Fnv(hash, sceneName.data(), sceneName.size());
    // LOAD_INDEX, -1, turns into four bytes of 255 here, which no match number from 0 up can
    // produce.
    LittleEndian(static_cast<uint32_t>(matchIndex), bytes);
    return Fnv(hash, bytes, sizeof bytes);
}

bool SimSession::Load(const Settings& settings, std::string& error) {
    settings_ = settings;
    GameDatabase* database = settings.database.get();
    if (!database || settings.levelIndex < 0 || settings.levelIndex >= database->levelCount() ||
        !database->levelDescList[static_cast<size_t>(settings.levelIndex)]) {
        error = "there is no level " + std::to_string(settings.levelIndex + 1);
        return false;
    }
    const MapDefinition::LevelDescription* desc = database->levelDescList[static_cast<size_t>(settings.levelIndex)];
    const LevelDefinition* def = desc->levelDef.Get();
    if (!def || def->sceneName.empty() || !engine::SceneManager::HasScene(def->sceneName)) {
        error = "level " + std::to_string(settings.levelIndex + 1) + " names no scene that can be loaded";
        return false;
    }
    sceneName_ = def->sceneName;
    baseCompletionTime_ = def->baseCompletionTime;
    timeCap_ = settings.timeCap > 0.0f ? settings.timeCap : DEFAULT_CAP_FACTOR * def->baseCompletionTime;
    engine::Random::InitState(MatchSeed(settings.seed, sceneName_, LOAD_INDEX));
    // The scenes keep the faults of every build; only this one's count.
    LevelScene::ResetBuildErrors();
    // Runs inside LoadScene. Only the first level announced gets a host, and the host's fields are
    // set before Host is called on it. The lambda holds references to this function's locals, so
    // it must be unsubscribed before any return.
    engine::EventToken token = Level::onLevelLoad.Subscribe([&](Level* level) {
        if (host_ || !level) return;
        auto* made = engine::GameObject::Create(HOST_OBJECT_NAME)->AddComponent<SimLevelHost>();
        made->database = settings.database;
        made->levelDesc = desc;
        made->humanMode = settings.human;
        host_ = made;
        made->Host(level);
    });
    engine::SceneManager::LoadScene(sceneName_);
    Level::onLevelLoad.Unsubscribe(token);
    if (!LevelScene::buildErrors().empty()) {
        error = sceneName_ + ": " + LevelScene::buildErrors().front();
        return false;
    }
    if (!host_ || !host_->level()) {
        error = "the scene " + sceneName_ + " has no level";
        return false;
    }
    return true;
}

Level* SimSession::level() const {
    const SimLevelHost* host = host_.Get();
    return host ? host->level() : nullptr;
}

SimLevelHost* SimSession::host() const { return host_.Get(); }

// Without a loaded level the result is a default record with no racers, whatever matchIndex was.
SimMatchRecord SimSession::Play(int matchIndex) {
    Level* level = this->level();
    if (!level) return {};
    Begin(matchIndex);
    RunToEnd(*level);
    return Record(matchIndex, *level);
}

void SimSession::Begin(int matchIndex) {
    Level* level = this->level();
    // Seeded before the reset, so that any draws made by the reset and the match start already
    // come from this match's own sequence.
    engine::Random::InitState(MatchSeed(settings_.seed, sceneName_, matchIndex));
    host_->ClearCounts();
    level->ResetLevel();
    level->BeginMatch();
    stuck_.assign(level->players.size(), SimStuckWatch());
    capped_ = false;
}

void SimSession::RunToEnd(Level& level) {
    engine::Runtime& runtime = engine::Runtime::Current();
    const float realStart = engine::Time::unscaledTime();
    while (!host_->matchEnded()) {
        const float before = level.matchTime;
        runtime.Frame(FRAME_SECONDS);
        // Match time, not frame time: a frame during which the match clock stands still adds
        // nothing to the stuck stretches.
        const float dt = level.matchTime - before;
        for (size_t i = 0; i < stuck_.size() && i < level.players.size(); ++i) {
            if (const PlayerCharacter* chara = level.players[i].Get()) stuck_[i].Observe(*chara, dt);
        }
        if (afterFrame) afterFrame();
        // A match won on the very frame that reaches the cap leaves here and is not marked capped.
        if (host_->matchEnded()) break;
        // A second limit, for when the match clock lags behind: a cap of 120 also stops the match
        // once 180 unscaled seconds have passed.
        const bool overTime = engine::Time::unscaledTime() - realStart >= timeCap_ + PAUSE_ALLOWANCE;
        if (level.matchTime >= timeCap_ || overTime) {
            capped_ = true;
            level.EndLevel(nullptr);
        }
    }
}

SimMatchRecord SimSession::Record(int matchIndex, const Level& level) const {
    SimMatchRecord record;
    record.levelNumber = settings_.levelIndex + 1;
    record.matchIndex = matchIndex;
    record.seed = MatchSeed(settings_.seed, sceneName_, matchIndex);
    record.finishTime = Millis(level.matchTime);
    record.capped = capped_;
    const SimLevelHost* host = host_.Get();
    record.humanRespawns = host->humanRespawns();
    if (const PlayerCharacter* winner = host->winner()) {
        record.winner = winner->playerName;
        record.winnerFaction = winner->factionId;
        record.winnerHuman = winner->isLocalPlayer;
    }
    for (size_t i = 0; i < level.players.size(); ++i) {
        const PlayerCharacter* chara = level.players[i].Get();
        if (!chara) continue;
        SimMatchRecord::Racer racer;
        racer.name = chara->playerName;
        racer.factionId = chara->factionId;
        racer.human = chara->isLocalPlayer;
        racer.finished = chara->reachedTheFinish;
        racer.bricksLaid = chara->bricksPutDownCount;
        racer.knockDowns = chara->knocksReceivedCount;
        racer.knockedRivals = chara->knockedRivalsCount;
        racer.deaths = host->DeathsOf(chara);
        // Indexed by the place in players, not in racers, since skipped null players make the two
        // differ.
        racer.longestStuck = i < stuck_.size() ? Millis(stuck_[i].longest()) : 0.0f;
        record.racers.push_back(std::move(racer));
    }
    return record;
}

}  // namespace Stackfall
