#pragma once

namespace engine {

// One linked GLSL program.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False, with the compiler's or linker's words in the log, when the sources do not build.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    int Uniform(const char* name) const;
    bool valid() const { return program_ != 0; }

private:
    unsigned program_ = 0;
};

}  // namespace engine
