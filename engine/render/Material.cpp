/*
 * Stores a material's shader name and its properties, keyed by integer ids that PropertyToID hands
 * out for names. Vectors and floats sit in separate lists searched from the front, and colours are
 * stored as vectors.
 */
#include "engine/render/Material.h"

#include <map>
#include <utility>

namespace engine {

namespace {

// The pointer aims into the list, so it holds only until a new property is added and the storage
// may move.
template <class V>
const V* FindProperty(const std::vector<std::pair<int, V>>& list, int id) {
    for (const auto& entry : list) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

template <class V>
void StoreProperty(std::vector<std::pair<int, V>>& list, int id, const V& value) {
    for (auto& entry : list) {
        if (entry.first == id) {
            entry.second = value;
            return;
        }
    }
    list.emplace_back(id, value);
}

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : shaderName_(std::move(shaderName)), name_(std::move(name)) {
    SetColor(Color::white());
}

// Ids start at 1 and follow the order in which names are first asked for, so they can differ
// between runs and should not be saved. The transparent comparator lets a string_view be looked up
// without building a string.
int Material::PropertyToID(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

int Material::ColorId() {
    static const int id = PropertyToID(COLOR_PROPERTY);
    return id;
}

bool Material::HasProperty(int id) const {
    return FindProperty(vectors_, id) != nullptr || FindProperty(floats_, id) != nullptr;
}

Color Material::GetColor(int id) const {
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(int id, const Color& c) {
    SetVector(id, Vector4(c.r, c.g, c.b, c.a));
}

// An id never set reads as zero, which GetColor turns into transparent black; HasProperty tells
// that apart from a stored zero.
Vector4 Material::GetVector(int id) const {
    const Vector4* v = FindProperty(vectors_, id);
    return v ? *v : Vector4::zero();
}

void Material::SetVector(int id, const Vector4& v) {
    StoreProperty(vectors_, id, v);
}

float Material::GetFloat(int id) const {
    const float* f = FindProperty(floats_, id);
    return f ? *f : 0.0f;
}

void Material::SetFloat(int id, float value) {
    StoreProperty(floats_, id, value);
}

}  // namespace engine
