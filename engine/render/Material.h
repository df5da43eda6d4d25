#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// How a surface is drawn: a shader name and named properties (colours and 4-vectors share one store, as
// they do in shaders; floats have their own). Materials are shared assets, not scene objects: renderers and
// tools hold them through std::shared_ptr, and a copy is a new, independent asset.
class Material {
public:
    static constexpr std::string_view COLOR_PROPERTY = "_Color";

    explicit Material(std::string shaderName = "Standard", std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // One id per property name for the life of the process; ids are positive, 0 is never given out.
    static int PropertyToID(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // The main colour, "_Color".
    Color color() const { return GetColor(ColorId()); }
    void SetColor(const Color& c) { SetColor(ColorId(), c); }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    // An unset property reads as zero. Setting a property that exists allocates nothing.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(int id, const Color& c);
    void SetColor(std::string_view name, const Color& c) { SetColor(PropertyToID(name), c); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    void SetVector(int id, const Vector4& v);
    void SetVector(std::string_view name, const Vector4& v) { SetVector(PropertyToID(name), v); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }

    // Property ids in the order they were first set: for a renderer that uploads them.
    const std::vector<std::pair<int, Vector4>>& vectorProperties() const { return vectors_; }
    const std::vector<std::pair<int, float>>& floatProperties() const { return floats_; }

private:
    static int ColorId();

    std::string shaderName_;
    std::string name_;
    std::vector<std::pair<int, Vector4>> vectors_;
    std::vector<std::pair<int, float>> floats_;
};

}  // namespace engine
