#pragma once

#include "platform/gl/GlApi.h"

#include <string>
#include <unordered_map>

namespace platform {

// A linked shader program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages with `prefix` (the language version line) in front. False, with the
    // compiler's log in the error log, when either stage or the link fails.
    bool Build(const std::string& name, const std::string& prefix, const char* vertex, const char* fragment);

    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
