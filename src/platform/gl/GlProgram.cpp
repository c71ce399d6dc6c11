/*
 * Builds shader programs from source and remembers their uniform locations. Build compiles both
 * stages, links them and replaces the held program only once the link has succeeded, so a failed
 * rebuild leaves the earlier program and its locations usable.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

#include "engine/Debug.h"

namespace platform {

namespace {
GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so data() is a terminated string even when the driver reports
        // an empty log.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        engine::Debug::LogError("GL shader '" + name + "' (" +
                                (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                ") does not compile: " + std::string(log.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const std::string& prefix, const char* vertex,
                      const char* fragment) {
    // Both stages are compiled before either result is checked, so one attempt logs the errors of
    // both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, prefix + vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, prefix + fragment);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        engine::Debug::LogError("GL program '" + name + "' does not link: " + std::string(log.data()));
        glDeleteProgram(p);
        return false;
    }
    if (id_)
        glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program, so those of the replaced one must go.
    uniforms_.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
    // A missing name is stored as -1 too, which glUniform calls silently ignore.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace platform
