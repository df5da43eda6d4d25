#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/level/LevelLayout.h"
#include "engine/services/JsonCodec.h"

namespace Stackfall {

// Reads a level layout file strictly: every problem becomes one "file: field: what" line, a member the
// format does not know is a problem too, and an item with a problem (a floor, a bridge, a spawn point) is
// left out while the rest of the file is read on. Rules between items (what may not stand in a death zone,
// one finish on the final floor) are LevelLayoutRules', run once everything is read.
class LevelLayoutLoader {
public:
    static constexpr int MIN_STEPS = 2;
    static constexpr int MAX_STEPS = 100;
    static constexpr float MAX_COORDINATE = 10000.0f;
    static constexpr float MAX_JUMP_SPEED = 100.0f;
    static constexpr int MAX_SLEDS = 8;

    // False when the file cannot be read or is not a JSON object: the layout is then empty.
    static bool Load(const std::filesystem::path& file, LevelLayout& layout, std::vector<std::string>& errors);
    static bool LoadText(std::string_view text, const std::string& file, LevelLayout& layout,
                         std::vector<std::string>& errors);

private:
    using Json = engine::Json;

    LevelLayoutLoader(const std::string& file, LevelLayout& layout, std::vector<std::string>& errors);

    void ReadRoot(const Json& root);
    bool ReadFloor(const Json& j, const std::string& path, LevelLayout::Floor& floor);
    bool ReadBridge(const Json& j, const std::string& path, LevelLayout::Bridge& bridge);
    bool ReadBrickGrid(const Json& j, const std::string& path, LevelLayout::BrickGrid& grid);
    bool ReadSpawn(const Json& j, const std::string& path, LevelLayout::RacerSpawn& spawn);
    bool ReadWandering(const Json& j, const std::string& path, LevelLayout::WanderingPoint& point);
    bool ReadTrampoline(const Json& j, const std::string& path, LevelLayout::Trampoline& trampoline);
    bool ReadSlide(const Json& j, const std::string& path, LevelLayout::Slide& slide);
    bool ReadObstacle(const Json& j, const std::string& path, LevelLayout::Obstacle& obstacle);
    bool ReadPickable(const Json& j, const std::string& path, LevelLayout::Pickable& pickable);
    bool ReadZone(const Json& j, const std::string& path, LevelLayout::Zone& zone);
    bool ReadPodiumPlace(const Json& j, const std::string& path, LevelLayout::PodiumPlace& place);
    // The pose every item has and the object of fields its kind takes; false when either is faulty.
    bool ReadPose(const Json& j, const std::string& path, std::string& kind, engine::Vector3& position, float& heading,
                  const Json*& fields, std::string& fieldsPath, std::initializer_list<std::string_view> kinds);
    void ReadCamera(const Json& j, const std::string& path);
    void ReadLight(const Json& j, const std::string& path);
    void ReadFog(const Json& j, const std::string& path);
    void ReadGround(const Json& j, const std::string& path);
    void ReadLevel(const Json& j, const std::string& path);
    void ReadPodium(const Json& j, const std::string& path);
    void CheckReferences();

    // Each reader reports its own problem and returns false; an absent optional member is fine.
    bool IsObject(const Json& j, const std::string& path, std::initializer_list<std::string_view> members);
    bool Number(const Json& j, const std::string& path, const char* name, float& out, float min, float max,
                bool required = false);
    bool Positive(const Json& j, const std::string& path, const char* name, float& out, bool required = false);
    bool Integer(const Json& j, const std::string& path, const char* name, int& out, int min, int max,
                 bool required = false);
    bool Boolean(const Json& j, const std::string& path, const char* name, bool& out);
    bool Text(const Json& j, const std::string& path, const char* name, std::string& out, bool required);
    bool Vec2(const Json& j, const std::string& path, const char* name, engine::Vector2& out,
              bool required = false);
    bool Vec3(const Json& j, const std::string& path, const char* name, engine::Vector3& out,
              bool required = false);
    bool Color(const Json& j, const std::string& path, const char* name, engine::Color& out);
    // 3n + 1 Bézier points, each [x, y, z]; the member must be present.
    bool PathPoints(const Json& j, const std::string& path, const char* name, std::vector<engine::Vector3>& out);
    bool Coordinates(const Json& value, const std::string& path, float* out, size_t count);
    template <class T, class Reader>
    void List(const Json& j, const std::string& path, const char* name, std::vector<T>& out, Reader read);

    bool KillMethod(const Json& j, const std::string& path, int& out);
    bool Missing(const std::string& path, const char* name);
    bool Error(const std::string& field, const std::string& what);

    std::string file_;
    LevelLayout& layout_;
    std::vector<std::string>& errors_;
};

}  // namespace Stackfall
