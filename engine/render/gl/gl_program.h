#pragma once

#include <string>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

// A linked vertex and fragment shader. Building fails with
// std::runtime_error carrying the driver's log.
class Program {
public:
    Program(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

void setUniform(GLint location, float value);
void setUniform(GLint location, int value);
void setUniform(GLint location, glm::vec2 value);
void setUniform(GLint location, glm::vec3 value);
void setUniform(GLint location, glm::vec4 value);
void setUniform(GLint location, const glm::mat4& value);

// Every vertex array of ours has its own buffers; this binds one float
// attribute of `components` at `offset` floats into a vertex of `stride` floats.
void floatAttribute(GLuint index, int components, int stride, int offset, bool perInstance = false);

}  // namespace engine::gl
