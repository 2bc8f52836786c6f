/*
 * Compiles and links shader pairs, and wraps the calls that feed them uniforms and vertex
 * attributes. A Program compiles both stages, links them and keeps only the linked result; a
 * failed step throws with the driver's log. The free functions act on current OpenGL state, so the
 * right program, vertex array and buffer must be bound before they are called.
 */
#include "engine/render/gl/gl_program.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// The driver's log of a shader or a program, read through that kind's two calls.
std::string infoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    // The reported length includes the closing null and is 0 when there is no log. At least one
    // zeroed char is allocated, so an empty log still yields a valid empty string.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    getLog(object, length, nullptr, text.data());
    return text.data();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

// The caller owns the returned shader and must delete it.
GLuint compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // The version line is supplied here, so a source must not carry its own. With no lengths
    // given, OpenGL reads both strings up to their null.
    const char* sources[] = {"#version 330 core\n", source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted, as it goes with it.
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("The " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

Program::Program(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource.c_str());
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; OpenGL frees it once the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = programLog(id_);
        // The destructor does not run when the constructor throws, so the program is released
        // here.
        glDeleteProgram(id_);
        throw std::runtime_error("The " + name + " shaders do not link: " + log);
    }
}

Program::~Program() { glDeleteProgram(id_); }

// These write to the program in use, so call use() first. A location of -1, which uniform() gives
// for a name the linked program does not use, is ignored by OpenGL.
void setUniform(GLint location, float value) { glUniform1f(location, value); }
void setUniform(GLint location, int value) { glUniform1i(location, value); }
void setUniform(GLint location, glm::vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, glm::vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, const glm::mat4& value) {
    // No transpose: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// Records the buffer now bound to GL_ARRAY_BUFFER into the vertex array now bound, so both must be
// bound beforehand.
void floatAttribute(GLuint index, int components, int stride, int offset, bool perInstance) {
    glEnableVertexAttribArray(index);
    // Stride and offset are turned from floats into bytes: a stride of 6 and an offset of 3 become
    // 24 and 12.
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
    // A divisor of 1 advances the attribute once per instance, 0 once per vertex. It is set in
    // both cases, so an index used per instance before is reset.
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

}  // namespace engine::gl
