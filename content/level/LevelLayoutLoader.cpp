/*
 * Reads a level's JSON into a LevelLayout and gathers a message for each problem instead of
 * stopping at the first. Text is parsed to a JSON tree, ReadRoot hands its sections to the Read
 * methods, and these use small typed readers that check a member before storing it. A reader that
 * fails records an error and returns false; a list item whose reader fails is dropped, while a bad
 * member of a single section such as the camera keeps its default. Once everything is read,
 * CheckReferences removes what points at unknown floors, and LevelLayoutRules then works on the
 * result. The layout and the error list are shared by all steps, so their order matters.
 */
#include "content/level/LevelLayoutLoader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "content/level/LevelLayoutRules.h"
#include "engine/services/JsonPath.h"
#include "engine/services/JsonRecord.h"

namespace Stackfall {
namespace {

using engine::JsonPath;

// Streams the bounds because operator<< prints whole floats without trailing zeros: 1.0f and
// 179.0f give "must be 1 to 179", where std::to_string would print six decimals.
std::string Range(float min, float max) {
    std::ostringstream text;
    text << "must be " << min << " to " << max;
    return text.str();
}

}  // namespace

// Returns false only when the file cannot be opened or its text is not a JSON object. Problems
// inside the object still give true, so a caller must also look at the errors added. Messages are
// appended; the list is not cleared here.
bool LevelLayoutLoader::Load(const std::filesystem::path& file, LevelLayout& layout,
                             std::vector<std::string>& errors) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation before parsing.
    std::ifstream in(file, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        // The layout is reset on this path too, so a failed load does not leave the caller holding
        // the previous level under the new file name.
        layout = LevelLayout{};
        layout.file = file.string();
        errors.push_back(file.string() + ": cannot open the file");
        return false;
    }
    std::ostringstream contents;
    // An empty file inserts no characters, which sets the fail bit on contents; str() then simply
    // yields an empty text, and it is left to the parser to judge it.
    contents << in.rdbuf();
    return LoadText(contents.str(), file.string(), layout, errors);
}

// Same contract as Load, for text already in memory; file is used only to label the layout and the
// messages.
bool LevelLayoutLoader::LoadText(std::string_view text, const std::string& file, LevelLayout& layout,
                                 std::vector<std::string>& errors) {
    // Resetting comes before any reading because the readers leave absent members untouched: what
    // they leave must be the defaults of LevelLayout, not values from an earlier load.
    layout = LevelLayout{};
    layout.file = file;
    LevelLayoutLoader loader(file, layout, errors);
    Json root;
    std::string error;
    if (!engine::JsonRecord::Parse(text, root, error)) {
        errors.push_back(file + ": " + error);
        return false;
    }
    // Everything below indexes root by member name, so a list or a bare number at the top has to
    // stop here.
    if (!root.is_object()) {
        errors.push_back(file + ": the layout must be a JSON object");
        return false;
    }
    loader.ReadRoot(root);
    return true;
}

// Keeps references to the caller's layout and error list, so both must outlive the loader.
// LoadText meets this by using it as a local.
LevelLayoutLoader::LevelLayoutLoader(const std::string& file, LevelLayout& layout,
                                     std::vector<std::string>& errors)
    : file_(file), layout_(layout), errors_(errors) {}

// Reads the sections first and checks across them last, since a bridge may name a floor that
// appears later in the file.
void LevelLayoutLoader::ReadRoot(const Json& root) {
    // The result is ignored on purpose of reading on: an unknown top-level member is reported, but
    // the known ones are still read.
    IsObject(root, "",
             {"startingFloor", "floorColor", "floorSideColor", "floors", "zones", "camera", "light", "ambient",
              "fog", "ground", "level", "podium"});
    Text(root, "", "startingFloor", layout_.startingFloor, false);
    Color(root, "", "floorColor", layout_.floorColor);
    Color(root, "", "floorSideColor", layout_.floorSideColor);
    Color(root, "", "ambient", layout_.ambient);
    List(root, "", "floors", layout_.floors,
         [this](const Json& j, const std::string& path, LevelLayout::Floor& floor) {
             return ReadFloor(j, path, floor);
         });
    // List says nothing about an absent member, so the missing one is reported here. A "floors"
    // member that is present but empty does not reach this message.
    if (layout_.floors.empty() && !root.contains("floors")) Missing("", "floors");
    List(root, "", "zones", layout_.zones, [this](const Json& j, const std::string& path, LevelLayout::Zone& zone) {
        // ReadZone accepts both kinds because floors use it too; at level level a finish zone is
        // refused afterwards, and returning false keeps it out of layout_.zones.
        if (!ReadZone(j, path, zone)) return false;
        if (zone.isFinish()) return Error(JsonPath::Member(path, "kind"), "a finish zone belongs on its floor");
        return true;
    });
    if (root.contains("camera")) ReadCamera(root["camera"], "camera");
    if (root.contains("light")) ReadLight(root["light"], "light");
    if (root.contains("fog")) ReadFog(root["fog"], "fog");
    if (root.contains("ground")) ReadGround(root["ground"], "ground");
    if (root.contains("level")) ReadLevel(root["level"], "level");
    if (root.contains("podium")) ReadPodium(root["podium"], "podium");
    // Must run before the rules, so that they see a layout from which duplicate floors and
    // bridges, trampolines and slides with unknown targets are already gone.
    CheckReferences();
    LevelLayoutRules(layout_, errors_).Apply();
}

// Works in two stages. The floor's own members decide whether it is kept at all; its lists are
// read only after that, and a bad entry there costs just that entry. A floor dropped here is
// unknown to CheckReferences, so whatever leads to it is reported as well.
bool LevelLayoutLoader::ReadFloor(const Json& j, const std::string& path, LevelLayout::Floor& floor) {
    floor.field = path;
    if (!IsObject(j, path,
                  {"name", "tier", "position", "size", "color", "brickGrids", "brickPoints", "wanderingPoints",
                   "spawnPoints", "bridges", "transporters", "trampolines", "slides", "obstacles", "pickables", "zones"})) {
        return false;
    }
    // From here on results are joined with &=, which, unlike &&, still runs the next reader after
    // a failure, so one pass reports all bad members.
    bool ok = Text(j, path, "name", floor.name, true);
    // Older layouts named every transporter in one list of kinds; each kind now has its own record. The
    // rest of the floor still reads, so one file shows every problem at once.
    if (j.contains("transporters")) {
        Error(JsonPath::Member(path, "transporters"),
              "is not read any more; lay transporters out as \"trampolines\" and \"slides\"");
    }
    ok &= Integer(j, path, "tier", floor.tier, 0, 1000, true);
    ok &= Vec3(j, path, "position", floor.position, true);
    ok &= Vec3(j, path, "size", floor.size, true);
    // Tested only when size is present, because Vec3 has already reported a missing one. The
    // negated form also refuses a side of exactly 0.
    if (j.contains("size") && !(floor.size.x > 0.0f && floor.size.y > 0.0f && floor.size.z > 0.0f))
        ok = Error(JsonPath::Member(path, "size"), "every side must be greater than 0");
    // The colour goes through a local so that floor.color is set only by a valid value. A bad
    // colour is reported but leaves ok alone, so the floor is kept without it.
    if (j.contains("color")) {
        engine::Color color;
        if (Color(j, path, "color", color)) floor.color = color;
    }
    if (!ok) return false;
    List(j, path, "brickGrids", floor.brickGrids,
         [this](const Json& v, const std::string& p, LevelLayout::BrickGrid& g) { return ReadBrickGrid(v, p, g); });
    // The pairs are x and z on the floor plane, so the point's second component holds z, not
    // height.
    List(j, path, "brickPoints", floor.brickPoints,
         [this](const Json& v, const std::string& p, engine::Vector2& point) {
             float xz[2];
             if (!Coordinates(v, p, xz, 2)) return false;
             point = {xz[0], xz[1]};
             return true;
         });
    List(j, path, "wanderingPoints", floor.wanderingPoints,
         [this](const Json& v, const std::string& p, LevelLayout::WanderingPoint& w) { return ReadWandering(v, p, w); });
    List(j, path, "spawnPoints", floor.spawnPoints,
         [this](const Json& v, const std::string& p, LevelLayout::RacerSpawn& s) { return ReadSpawn(v, p, s); });
    List(j, path, "bridges", floor.bridges,
         [this](const Json& v, const std::string& p, LevelLayout::Bridge& b) { return ReadBridge(v, p, b); });
    List(j, path, "trampolines", floor.trampolines,
         [this](const Json& v, const std::string& p, LevelLayout::Trampoline& t) { return ReadTrampoline(v, p, t); });
    List(j, path, "slides", floor.slides,
         [this](const Json& v, const std::string& p, LevelLayout::Slide& s) { return ReadSlide(v, p, s); });
    List(j, path, "obstacles", floor.obstacles,
         [this](const Json& v, const std::string& p, LevelLayout::Obstacle& o) { return ReadObstacle(v, p, o); });
    List(j, path, "pickables", floor.pickables,
         [this](const Json& v, const std::string& p, LevelLayout::Pickable& i) { return ReadPickable(v, p, i); });
    List(j, path, "zones", floor.zones,
         [this](const Json& v, const std::string& p, LevelLayout::Zone& z) { return ReadZone(v, p, z); });
    return true;
}

// A bridge comes in two shapes: straight, given by length, rise and tilt, or curved, given by
// controlPoints. The members of the two may not be mixed, and length is required only for the
// straight one.
bool LevelLayoutLoader::ReadBridge(const Json& j, const std::string& path, LevelLayout::Bridge& bridge) {
    bridge.field = path;
    if (!IsObject(j, path,
                  {"name", "target", "steps", "width", "start", "heading", "length", "rise", "tilt",
                   "controlPoints"})) {
        return false;
    }
    bool ok = Text(j, path, "name", bridge.name, true);
    ok &= Text(j, path, "target", bridge.target, true);
    ok &= Integer(j, path, "steps", bridge.steps, MIN_STEPS, MAX_STEPS, true);
    ok &= Positive(j, path, "width", bridge.width);
    ok &= Vec2(j, path, "start", bridge.start, true);
    ok &= Number(j, path, "heading", bridge.heading, -360.0f, 360.0f);
    if (j.contains("controlPoints")) {
        if (j.contains("length") || j.contains("rise") || j.contains("tilt")) {
            // Does not return yet, so that faults in the control points are reported in the same
            // run; the bridge is refused at the end through ok.
            ok = Error(path, "a curved bridge (controlPoints) takes no length, rise or tilt");
        }
        if (!PathPoints(j, path, "controlPoints", bridge.controlPoints)) return false;
    } else {
        ok &= Positive(j, path, "length", bridge.length, true);
        ok &= Number(j, path, "rise", bridge.rise, -MAX_COORDINATE, MAX_COORDINATE);
        // bridge.tilt is optional, and "not given" differs from 0. Reading into a local keeps it
        // unset unless a valid number is there.
        float tilt = 0.0f;
        if (j.contains("tilt") && Number(j, path, "tilt", tilt, -80.0f, 80.0f)) bridge.tilt = tilt;
        // Fails the bridge when tilt is present but could not be read. For "tilt": 90 Number
        // reports the range, bridge.tilt stays empty and ok becomes false; with no tilt member the
        // line changes nothing.
        ok &= !j.contains("tilt") || bridge.tilt.has_value();
    }
    return ok;
}

// columns and rows are required and run from 1 to 100 each, so a single grid holds at most 100 x
// 100 = 10000 places. An absent center or spacing keeps its default.
bool LevelLayoutLoader::ReadBrickGrid(const Json& j, const std::string& path, LevelLayout::BrickGrid& grid) {
    if (!IsObject(j, path, {"center", "columns", "rows", "spacing"})) return false;
    bool ok = Vec2(j, path, "center", grid.center);
    ok &= Integer(j, path, "columns", grid.columns, 1, 100, true);
    ok &= Integer(j, path, "rows", grid.rows, 1, 100, true);
    ok &= Positive(j, path, "spacing", grid.spacing);
    return ok;
}

// playerId runs from 0 to 7. This checks one entry alone; two spawns with the same id are not
// noticed here.
bool LevelLayoutLoader::ReadSpawn(const Json& j, const std::string& path, LevelLayout::RacerSpawn& spawn) {
    spawn.field = path;
    if (!IsObject(j, path, {"playerId", "position", "heading"})) return false;
    bool ok = Integer(j, path, "playerId", spawn.playerId, 0, 7, true);
    ok &= Vec2(j, path, "position", spawn.position, true);
    ok &= Number(j, path, "heading", spawn.heading, -360.0f, 360.0f);
    return ok;
}

bool LevelLayoutLoader::ReadWandering(const Json& j, const std::string& path, LevelLayout::WanderingPoint& point) {
    point.field = path;
    if (!IsObject(j, path, {"position", "canRespawnHere"})) return false;
    // A single & evaluates both sides, so a bad position does not hide a bad canRespawnHere.
    return Vec2(j, path, "position", point.position, true) & Boolean(j, path, "canRespawnHere", point.canRespawnHere);
}

bool LevelLayoutLoader::ReadTrampoline(const Json& j, const std::string& path, LevelLayout::Trampoline& trampoline) {
    trampoline.field = path;
    if (!IsObject(j, path, {"position", "targetFloor", "target", "targetHeading", "jumpSpeed"})) return false;
    bool ok = Vec3(j, path, "position", trampoline.position, true);
    ok &= Text(j, path, "targetFloor", trampoline.targetFloor, true);
    ok &= Vec2(j, path, "target", trampoline.target, true);
    ok &= Number(j, path, "targetHeading", trampoline.targetHeading, -360.0f, 360.0f);
    ok &= Number(j, path, "jumpSpeed", trampoline.jumpSpeed, 0.0f, MAX_JUMP_SPEED);
    // Number's range includes its lower bound, so 0 passes it and has to be refused separately.
    // The test waits for ok, which avoids a second message when an earlier member has already
    // failed.
    if (ok && !(trampoline.jumpSpeed > 0.0f)) ok = Error(JsonPath::Member(path, "jumpSpeed"), "must be greater than 0");
    return ok;
}

// The points and the other members are judged independently, so errors in both show up together.
// Whether targetFloor exists is settled later in CheckReferences.
bool LevelLayoutLoader::ReadSlide(const Json& j, const std::string& path, LevelLayout::Slide& slide) {
    slide.field = path;
    if (!IsObject(j, path, {"position", "points", "targetFloor", "slideSpeed", "accel", "drivers"})) return false;
    bool ok = Vec3(j, path, "position", slide.position, true);
    ok &= Text(j, path, "targetFloor", slide.targetFloor, true);
    ok &= Number(j, path, "slideSpeed", slide.slideSpeed, 0.0f, MAX_JUMP_SPEED);
    if (ok && !(slide.slideSpeed > 0.0f)) ok = Error(JsonPath::Member(path, "slideSpeed"), "must be greater than 0");
    ok &= Number(j, path, "accel", slide.accel, 0.0f, MAX_JUMP_SPEED);
    ok &= Integer(j, path, "drivers", slide.drivers, 1, MAX_SLEDS);
    // PathPoints indexes the member without testing for it, so its presence has to be settled
    // first.
    if (!j.contains("points")) return Missing(path, "points");
    // PathPoints stands on the left of && so that it still runs, and reports, when ok is already
    // false.
    return PathPoints(j, path, "points", slide.points) && ok;
}

// The member must be present in j. Points are appended to out one by one, so after a failure out
// may hold the first few; callers return false then, and the whole record is dropped.
bool LevelLayoutLoader::PathPoints(const Json& j, const std::string& path, const char* name,
                                   std::vector<engine::Vector3>& out) {
    const std::string pointsPath = JsonPath::Member(path, name);
    const Json& points = j[name];
    if (!points.is_array()) return Error(pointsPath, "must be a list of [x, y, z] points");
    // One starting point plus groups of three: 4 points make one group, 7 make two, while 6 fail
    // because (6 - 1) % 3 is 2. The size test comes first because a lone point would pass the
    // remainder test, and on an empty list the unsigned subtraction would wrap.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return Error(pointsPath, "must hold 3n + 1 points (4, 7, 10 ...)");
    for (size_t i = 0; i < points.size(); ++i) {
        float xyz[3];
        if (!Coordinates(points[i], JsonPath::Element(pointsPath, i), xyz, 3)) return false;
        out.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return true;
}

// Reads the members that obstacles, pickables and zones share, and leaves the kind's own settings
// to the caller through fields. That pointer refers either into j or to the static empty object,
// so it may be used only while j lives.
bool LevelLayoutLoader::ReadPose(const Json& j, const std::string& path, std::string& kind, engine::Vector3& position,
                                 float& heading, const Json*& fields, std::string& fieldsPath,
                                 std::initializer_list<std::string_view> kinds) {
    // Static, so the pointer stays valid after the return. Callers can read from *fields without a
    // null test, and a record with no "fields" member behaves like one with an empty object.
    static const Json NO_FIELDS = Json::object();
    fields = &NO_FIELDS;
    fieldsPath = JsonPath::Member(path, "fields");
    if (!IsObject(j, path, {"kind", "position", "heading", "fields"})) return false;
    bool ok = Text(j, path, "kind", kind, true);
    ok &= Vec3(j, path, "position", position, true);
    ok &= Number(j, path, "heading", heading, -360.0f, 360.0f);
    if (j.contains("fields")) {
        if (!j["fields"].is_object()) return Error(fieldsPath, "must be an object");
        fields = &j["fields"];
    }
    if (!ok) return false;
    // The accepted kinds are collected while searching, so that a failed search can list them: for
    // obstacles the message ends in ("bomb", "slowDown").
    std::string names;
    for (std::string_view k : kinds) {
        if (k == kind) return true;
        names += (names.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    }
    return Error(JsonPath::Member(path, "kind"), "\"" + kind + "\" is not a kind this game knows (" + names + ")");
}

bool LevelLayoutLoader::ReadObstacle(const Json& j, const std::string& path, LevelLayout::Obstacle& obstacle) {
    obstacle.field = path;
    const Json* fields = nullptr;
    std::string fieldsPath;
    if (!ReadPose(j, path, obstacle.kind, obstacle.position, obstacle.heading, fields, fieldsPath,
                  {"bomb", "slowDown"})) {
        return false;
    }
    // Obstacle kinds take no settings: with an empty member list, whatever stands inside "fields"
    // is reported and the obstacle dropped.
    return IsObject(*fields, fieldsPath, {});
}

// Both kinds end up with a powerUpType. A "powerUp" must state it, from 0 to 3; a "magnet" has it
// fixed and may not state it.
bool LevelLayoutLoader::ReadPickable(const Json& j, const std::string& path, LevelLayout::Pickable& pickable) {
    pickable.field = path;
    const Json* fields = nullptr;
    std::string fieldsPath;
    if (!ReadPose(j, path, pickable.kind, pickable.position, pickable.heading, fields, fieldsPath,
                  {"powerUp", "magnet"})) {
        return false;
    }
    const bool magnet = pickable.kind == "magnet";
    if (magnet) {
        if (!IsObject(*fields, fieldsPath, {"localPlayerOnly"})) return false;
        // Set by the kind itself; a powerUpType written in the file has already been refused as an
        // unknown member by the check above.
        pickable.powerUpType = 2;
        return Boolean(*fields, fieldsPath, "localPlayerOnly", pickable.localPlayerOnly);
    }
    if (!IsObject(*fields, fieldsPath, {"powerUpType", "localPlayerOnly"})) return false;
    // A single & again, so both members are checked even if the first one fails.
    return Integer(*fields, fieldsPath, "powerUpType", pickable.powerUpType, 0, 3, true) &
           Boolean(*fields, fieldsPath, "localPlayerOnly", pickable.localPlayerOnly);
}

// Serves the zones of a floor as well as those of the level. A finish zone may leave out its size
// and keep the default, while a death zone must give one.
bool LevelLayoutLoader::ReadZone(const Json& j, const std::string& path, LevelLayout::Zone& zone) {
    zone.field = path;
    const Json* fields = nullptr;
    std::string fieldsPath;
    if (!ReadPose(j, path, zone.kind, zone.position, zone.heading, fields, fieldsPath, {"finish", "death"}))
        return false;
    bool ok = true;
    if (zone.isFinish()) {
        ok = IsObject(*fields, fieldsPath, {"size"}) && Vec3(*fields, fieldsPath, "size", zone.size);
    } else {
        ok = IsObject(*fields, fieldsPath, {"size", "killMethod", "splash"}) &&
             Vec3(*fields, fieldsPath, "size", zone.size, true);
        // Steps are chained with && here, so reading stops at the first bad setting of the zone.
        ok = ok && KillMethod(*fields, fieldsPath, zone.killMethod);
        ok = ok && Boolean(*fields, fieldsPath, "splash", zone.splash);
    }
    // Runs for a defaulted size as well, so no zone without volume gets through.
    if (ok && !(zone.size.x > 0.0f && zone.size.y > 0.0f && zone.size.z > 0.0f))
        ok = Error(JsonPath::Member(fieldsPath, "size"), "every side must be greater than 0");
    return ok;
}

// Accepts exactly one of the four values, not a combination: 3, which is 1 + 2, passes the Integer
// range and is refused by the test below. An absent member leaves method at the current value of
// out.
bool LevelLayoutLoader::KillMethod(const Json& j, const std::string& path, int& out) {
    int method = out;
    if (!Integer(j, path, "killMethod", method, 0, 1 << 30)) return false;
    if (method != 1 && method != 2 && method != 4 && method != 8)
        return Error(JsonPath::Member(path, "killMethod"), "must be 1 (Drowning), 2 (Fall), 4 (RingOut) or 8 (Burned)");
    out = method;
    return true;
}

// Results are ignored because the camera is a single section: a bad member is reported and keeps
// its default while the others are still read. An unknown member, however, skips the whole
// section.
void LevelLayoutLoader::ReadCamera(const Json& j, const std::string& path) {
    LevelLayout::CameraSettings& c = layout_.camera;
    if (!IsObject(j, path,
                  {"position", "rotation", "fieldOfView", "angleOffset", "distanceMin", "distanceMax", "fovMin",
                   "fovMax", "minBrickStackHeight", "maxBrickStackHeight", "positionSmoothingTime",
                   "rotationSmoothingTime", "distanceSmoothingTime", "background"})) {
        return;
    }
    Vec3(j, path, "position", c.position);
    Vec3(j, path, "rotation", c.rotation);
    Number(j, path, "fieldOfView", c.fieldOfView, 1.0f, 179.0f);
    Vec2(j, path, "angleOffset", c.angleOffset);
    Positive(j, path, "distanceMin", c.distanceMin);
    Positive(j, path, "distanceMax", c.distanceMax);
    Number(j, path, "fovMin", c.fovMin, 1.0f, 179.0f);
    Number(j, path, "fovMax", c.fovMax, 1.0f, 179.0f);
    Number(j, path, "minBrickStackHeight", c.minBrickStackHeight, 0.0f, MAX_COORDINATE);
    Number(j, path, "maxBrickStackHeight", c.maxBrickStackHeight, 0.0f, MAX_COORDINATE);
    Number(j, path, "positionSmoothingTime", c.positionSmoothingTime, 0.0f, 60.0f);
    Number(j, path, "rotationSmoothingTime", c.rotationSmoothingTime, 0.0f, 60.0f);
    Number(j, path, "distanceSmoothingTime", c.distanceSmoothingTime, 0.0f, 60.0f);
    Color(j, path, "background", c.background);
    // Reversed bounds would make the follow camera clamp with its limits crossed.
    if (c.distanceMin > c.distanceMax)
        Error(JsonPath::Member(path, "distanceMin"), "must not be greater than distanceMax");
    // Compares the values in force, defaults included, so a file that gives only fovMin can fail
    // against the default fovMax. Equal bounds are allowed.
    if (c.fovMin > c.fovMax) Error(JsonPath::Member(path, "fovMin"), "must not be greater than fovMax");
}

void LevelLayoutLoader::ReadLight(const Json& j, const std::string& path) {
    if (!IsObject(j, path, {"rotation", "color", "intensity"})) return;
    Vec3(j, path, "rotation", layout_.light.rotation);
    Color(j, path, "color", layout_.light.color);
    Number(j, path, "intensity", layout_.light.intensity, 0.0f, 8.0f);
}

void LevelLayoutLoader::ReadFog(const Json& j, const std::string& path) {
    if (!IsObject(j, path, {"enabled", "color", "start", "end"})) return;
    Boolean(j, path, "enabled", layout_.fog.enabled);
    Color(j, path, "color", layout_.fog.color);
    Number(j, path, "start", layout_.fog.start, 0.0f, MAX_COORDINATE);
    Number(j, path, "end", layout_.fog.end, 0.0f, MAX_COORDINATE);
    // As with the camera bounds, a start given alone is compared with the default end. Equal
    // distances pass.
    if (layout_.fog.start > layout_.fog.end) Error(JsonPath::Member(path, "start"), "must not be beyond end");
}

void LevelLayoutLoader::ReadGround(const Json& j, const std::string& path) {
    if (!IsObject(j, path, {"kind", "height", "size", "color", "scenery"})) return;
    // Starts from the current setting, so an absent kind, or one that is not a text, leaves water
    // as it was.
    std::string kind = layout_.ground.water ? "water" : "ground";
    if (Text(j, path, "kind", kind, false) && kind != "water" && kind != "ground")
        Error(JsonPath::Member(path, "kind"), "must be \"water\" or \"ground\"");
    layout_.ground.water = kind == "water";
    Number(j, path, "height", layout_.ground.height, -MAX_COORDINATE, MAX_COORDINATE);
    Vec2(j, path, "size", layout_.ground.size);
    // Judges the size in force, whether it came from the file or is the default.
    if (!(layout_.ground.size.x > 0.0f && layout_.ground.size.y > 0.0f))
        Error(JsonPath::Member(path, "size"), "every side must be greater than 0");
    Color(j, path, "color", layout_.ground.color);
    std::string scenery;
    // Text also returns true when the member is absent, leaving scenery empty; the second test
    // tells that case from a value that was given.
    if (Text(j, path, "scenery", scenery, false) && !scenery.empty()) {
        if (scenery == "islands" || scenery == "rocks" || scenery == "clouds") {
            layout_.ground.scenery = scenery;
        } else {
            Error(JsonPath::Member(path, "scenery"), "must be \"islands\", \"rocks\" or \"clouds\"");
        }
    }
}

// All members are optional, and a bad one keeps its default.
void LevelLayoutLoader::ReadLevel(const Json& j, const std::string& path) {
    if (!IsObject(j, path,
                  {"initialBrickPoolCapacity", "endJumpDuration", "podiumCamTweenTime", "brickTemplate",
                   "stepTemplate"})) {
        return;
    }
    Text(j, path, "brickTemplate", layout_.level.brickTemplate, false);
    Text(j, path, "stepTemplate", layout_.level.stepTemplate, false);
    Integer(j, path, "initialBrickPoolCapacity", layout_.level.initialBrickPoolCapacity, 64, 2000);
    Number(j, path, "endJumpDuration", layout_.level.endJumpDuration, 0.0f, 60.0f);
    Number(j, path, "podiumCamTweenTime", layout_.level.podiumCamTweenTime, 0.0f, 60.0f);
}

void LevelLayoutLoader::ReadPodium(const Json& j, const std::string& path) {
    LevelLayout::Podium& podium = layout_.podium;
    if (!IsObject(j, path, {"position", "heading", "camera", "places"})) return;
    // The podium counts as present only if its position was given and read and its heading, if
    // any, is valid. Camera and places are read in either case, so their errors still show.
    podium.present = Vec3(j, path, "position", podium.position, true) &
                     Number(j, path, "heading", podium.heading, -360.0f, 360.0f);
    if (j.contains("camera")) {
        const std::string camera = JsonPath::Member(path, "camera");
        if (IsObject(j["camera"], camera, {"position", "rotation", "fieldOfView"})) {
            Vec3(j["camera"], camera, "position", podium.cameraPosition);
            Vec3(j["camera"], camera, "rotation", podium.cameraRotation);
            Number(j["camera"], camera, "fieldOfView", podium.cameraFieldOfView, 1.0f, 179.0f);
        }
    }
    List(j, path, "places", podium.places,
         [this](const Json& v, const std::string& p, LevelLayout::PodiumPlace& place) {
             return ReadPodiumPlace(v, p, place);
         });
}

// placeNum is checked by hand rather than with Integer, so that a negative number gets a message
// saying that places count from 0.
bool LevelLayoutLoader::ReadPodiumPlace(const Json& j, const std::string& path, LevelLayout::PodiumPlace& place) {
    place.field = path;
    if (!IsObject(j, path, {"placeNum", "position", "heading"})) return false;
    bool ok = Vec3(j, path, "position", place.position, true);
    ok &= Number(j, path, "heading", place.heading, -360.0f, 360.0f);
    if (!j.contains("placeNum")) return Missing(path, "placeNum");
    const std::string field = JsonPath::Member(path, "placeNum");
    if (!j["placeNum"].is_number_integer()) return Error(field, "must be a whole number");
    // Taken as long long and narrowed only after both limits have been tested, so a huge number is
    // refused instead of wrapping into a valid place.
    const long long num = j["placeNum"].get<long long>();
    if (num < 0) return Error(field, "must not be negative (0 is the winner's place)");
    if (num > 99) return Error(field, "must be 0 to 99");
    place.placeNum = static_cast<int>(num);
    return ok;
}

// Checks names across the whole layout. Duplicate floors go first, because the set of floor names
// built there is what every later loop looks targets up in. Offending entries are erased, not just
// reported, so the steps that follow do not meet them.
void LevelLayoutLoader::CheckReferences() {
    std::set<std::string> floorNames;
    for (size_t i = 0; i < layout_.floors.size();) {
        LevelLayout::Floor& floor = layout_.floors[i];
        // insert reports whether the name was new, so the first floor of a name stays and later
        // ones go. The index moves on only when nothing is erased: with floors A, A, B, erasing
        // index 1 moves B into its place, and it is looked at next.
        if (!floorNames.insert(floor.name).second) {
            Error(JsonPath::Member(floor.field, "name"), "\"" + floor.name + "\" names another floor too");
            layout_.floors.erase(layout_.floors.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    // One set for all floors: a bridge name must be unique in the whole level. A name is entered
    // even if its bridge is then dropped for a bad target, so a later bridge of that name is still
    // reported as a duplicate.
    std::set<std::string> bridgeNames;
    for (LevelLayout::Floor& floor : layout_.floors) {
        for (size_t b = 0; b < floor.bridges.size();) {
            const LevelLayout::Bridge& bridge = floor.bridges[b];
            bool keep = true;
            if (!bridgeNames.insert(bridge.name).second) {
                // The message is built before the erase below, since bridge refers into the vector
                // and the erase would move or destroy what it refers to.
                keep = Error(JsonPath::Member(bridge.field, "name"), "\"" + bridge.name + "\" names another bridge too");
            } else if (!floorNames.count(bridge.target)) {
                keep = Error(JsonPath::Member(bridge.field, "target"), "no floor is called \"" + bridge.target + "\"");
            } else if (bridge.target == floor.name) {
                keep = Error(JsonPath::Member(bridge.field, "target"), "a bridge cannot lead to its own floor");
            }
            if (keep) {
                ++b;
            } else {
                floor.bridges.erase(floor.bridges.begin() + static_cast<long>(b));
            }
        }
    }
    for (LevelLayout::Floor& floor : layout_.floors) {
        for (size_t t = 0; t < floor.trampolines.size();) {
            const LevelLayout::Trampoline& tramp = floor.trampolines[t];
            if (floorNames.count(tramp.targetFloor)) {
                ++t;
                continue;
            }
            Error(JsonPath::Member(tramp.field, "targetFloor"), "no floor is called \"" + tramp.targetFloor + "\"");
            floor.trampolines.erase(floor.trampolines.begin() + static_cast<long>(t));
        }
    }
    for (LevelLayout::Floor& floor : layout_.floors) {
        for (size_t t = 0; t < floor.slides.size();) {
            const LevelLayout::Slide& slide = floor.slides[t];
            if (floorNames.count(slide.targetFloor)) {
                ++t;
                continue;
            }
            Error(JsonPath::Member(slide.field, "targetFloor"), "no floor is called \"" + slide.targetFloor + "\"");
            floor.slides.erase(floor.slides.begin() + static_cast<long>(t));
        }
    }
    // An unknown name is reported but left in the layout; the fallback below applies only when no
    // name was read. The fallback comes after the duplicates are removed and takes the first floor
    // that was kept.
    if (!layout_.startingFloor.empty() && !floorNames.count(layout_.startingFloor))
        Error("startingFloor", "no floor is called \"" + layout_.startingFloor + "\"");
    if (layout_.startingFloor.empty() && !layout_.floors.empty()) layout_.startingFloor = layout_.floors[0].name;
}

// Does two jobs: tests that j is an object and that it has no members outside the given list.
// Every unknown member gets its own message, so a misspelt optional member is reported instead of
// silently keeping its default. Both cases return false.
bool LevelLayoutLoader::IsObject(const Json& j, const std::string& path,
                                 std::initializer_list<std::string_view> members) {
    if (!j.is_object()) return Error(path.empty() ? "(top)" : path, "must be an object");
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view member : members) known = known || it.key() == member;
        if (!known) ok = Error(JsonPath::Member(path, it.key()), "is not a member this format knows");
    }
    return ok;
}

// The pattern the typed readers share: an absent optional member is a success that leaves out
// untouched, and a failure leaves it untouched too. Both bounds are inclusive.
bool LevelLayoutLoader::Number(const Json& j, const std::string& path, const char* name, float& out, float min,
                               float max, bool required) {
    if (!j.contains(name)) return !required || Missing(path, name);
    const Json& v = j[name];
    const std::string field = JsonPath::Member(path, name);
    if (!v.is_number()) return Error(field, "must be a number");
    // Checked as a double before narrowing, so a value too large for a float is refused by the
    // range rather than turned into infinity.
    const double value = v.get<double>();
    if (!std::isfinite(value) || value < min || value > max) return Error(field, Range(min, max));
    out = static_cast<float>(value);
    return true;
}

// Number is given a range reaching below zero so that -5 gets the message "must be greater than 0"
// and not one about the coordinate limits. The local keeps a refused value away from out.
bool LevelLayoutLoader::Positive(const Json& j, const std::string& path, const char* name, float& out,
                                 bool required) {
    float value = out;
    if (!Number(j, path, name, value, -MAX_COORDINATE, MAX_COORDINATE, required)) return false;
    if (j.contains(name) && !(value > 0.0f)) return Error(JsonPath::Member(path, name), "must be greater than 0");
    out = value;
    return true;
}

bool LevelLayoutLoader::Integer(const Json& j, const std::string& path, const char* name, int& out, int min,
                                int max, bool required) {
    if (!j.contains(name)) return !required || Missing(path, name);
    const Json& v = j[name];
    const std::string field = JsonPath::Member(path, name);
    if (!v.is_number_integer()) return Error(field, "must be a whole number");
    // The wider type lets the range test come before the cast: 5000000000 is refused, where a
    // direct read into an int could not hold it.
    const long long value = v.get<long long>();
    if (value < min || value > max)
        return Error(field, "must be " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(value);
    return true;
}

// Has no required form: an absent flag always keeps its default.
bool LevelLayoutLoader::Boolean(const Json& j, const std::string& path, const char* name, bool& out) {
    if (!j.contains(name)) return true;
    if (!j[name].is_boolean()) return Error(JsonPath::Member(path, name), "must be true or false");
    out = j[name].get<bool>();
    return true;
}

// Empty texts are refused even for optional members, so a caller that starts with an empty string
// can take an empty result to mean that nothing was read.
bool LevelLayoutLoader::Text(const Json& j, const std::string& path, const char* name, std::string& out,
                             bool required) {
    if (!j.contains(name)) return !required || Missing(path, name);
    const std::string field = JsonPath::Member(path, name);
    if (!j[name].is_string()) return Error(field, "must be a text");
    std::string value = j[name].get<std::string>();
    if (value.empty()) return Error(field, "must not be empty");
    out = std::move(value);
    return true;
}

bool LevelLayoutLoader::Vec2(const Json& j, const std::string& path, const char* name, engine::Vector2& out,
                             bool required) {
    if (!j.contains(name)) return !required || Missing(path, name);
    float v[2];
    // Reads into a local array because Coordinates may fill the first entries before it fails on a
    // later one; out changes only on full success. Vec3 does the same.
    if (!Coordinates(j[name], JsonPath::Member(path, name), v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool LevelLayoutLoader::Vec3(const Json& j, const std::string& path, const char* name, engine::Vector3& out,
                             bool required) {
    if (!j.contains(name)) return !required || Missing(path, name);
    float v[3];
    if (!Coordinates(j[name], JsonPath::Member(path, name), v, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool LevelLayoutLoader::Color(const Json& j, const std::string& path, const char* name, engine::Color& out) {
    if (!j.contains(name)) return true;
    const Json& v = j[name];
    const std::string field = JsonPath::Member(path, name);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Error(field, "must be [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour, and a fourth number replaces it.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return Error(field, "must be [r, g, b] or [r, g, b, a]");
        const double channel = v[i].get<double>();
        // Written as a negated "inside" test so that a value that is not a number, for which every
        // comparison is false, is refused too.
        if (!(channel >= 0.0 && channel <= 1.0)) return Error(field, "every channel must lie between 0 and 1");
        c[i] = static_cast<float>(channel);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// out must have room for count values. The shape message knows just two forms, so a count other
// than 2 is described as [x, y, z].
bool LevelLayoutLoader::Coordinates(const Json& value, const std::string& path, float* out, size_t count) {
    const char* shape = count == 2 ? "must be [x, z]" : "must be [x, y, z]";
    if (!value.is_array() || value.size() != count) return Error(path, shape);
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return Error(path, shape);
        const double v = value[i].get<double>();
        // The message below spells the limit out in digits instead of building it from
        // MAX_COORDINATE, so the two have to be changed together.
        if (!std::isfinite(v) || std::fabs(v) > MAX_COORDINATE)
            return Error(path, "coordinates must be finite and within -10000 to 10000");
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Reads each element into a fresh default item and keeps it only if read returns true, so the
// order in the file is preserved without the bad entries. An absent list is accepted silently.
template <class T, class Reader>
void LevelLayoutLoader::List(const Json& j, const std::string& path, const char* name, std::vector<T>& out,
                             Reader read) {
    if (!j.contains(name)) return;
    const std::string field = JsonPath::Member(path, name);
    const Json& list = j[name];
    if (!list.is_array()) {
        Error(field, "must be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // The path uses the index in the file, not in out: if element 1 of three is dropped,
        // errors in the last one still say 2.
        T item{};
        if (read(list[i], JsonPath::Element(field, i), item)) out.push_back(std::move(item));
    }
}

bool LevelLayoutLoader::Missing(const std::string& path, const char* name) {
    return Error(JsonPath::Member(path, name), "is missing");
}

// Always returns false, so that callers can report and fail in one step, as in "return Error(...)"
// or "ok = Error(...)". Each message reads file, field path, then the problem.
bool LevelLayoutLoader::Error(const std::string& field, const std::string& what) {
    errors_.push_back(file_ + ": " + field + ": " + what);
    return false;
}

}  // namespace Stackfall
