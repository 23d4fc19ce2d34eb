/*
 * Turns shader text into a linked GL program and owns the program's name. build() runs both stages
 * through compile(), links them, and replaces the held program once linking has succeeded.
 * Failures come back as text: compile() fills a log string, and build() puts the shader's name in
 * front and keeps it in error_. Moves and the destructor see to it that one object deletes a given
 * program.
 */
#include "platform/render/gl/GlProgram.h"

#include <utility>
#include <vector>

#include "platform/render/gl/GlApi.h"

namespace trelm {
namespace {

// Returns a shader the caller must delete, or 0 with `log` filled and the shader already deleted.
GLuint compile(GLenum type, std::string_view header, std::string_view defines, std::string_view body,
               std::string& log) {
    const GLuint shader = glCreateShader(type);
    // An empty view may carry a null pointer, which some drivers read even at length 0.
    const char* parts[] = {header.data(), defines.empty() ? "" : defines.data(), body.data()};
    // Explicit lengths, since a string_view need not end in a null character.
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(body.size())};
    // The order matters: GLSL wants #version ahead of the rest, and the defines must precede the
    // body that tests them.
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so a driver reporting a log length of 0 still yields a valid
        // empty string.
        std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        log = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), error_(std::move(other.error_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        error_ = std::move(other.error_);
    }
    return *this;
}

std::string_view GlProgram::header() {
#if defined(TRELM_GLES)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

bool GlProgram::build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, header(), defines, vertexBody, log);
    // Skipped when the vertex stage failed, so `log` keeps that first message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, header(), defines, fragmentBody, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error_ = std::string(name) + " shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error_ = std::string(name) + " link: " + text.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program is dropped this late so that a failed rebuild leaves it in use, with error_
    // telling why the new one was refused.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    error_.clear();
    return true;
}

int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

void GlProgram::use() const { glUseProgram(id_); }

}
