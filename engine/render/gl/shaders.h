#pragma once

#include <string>

namespace engine::gl {

// The GLSL of each program, whole (the shared lighting and fog included).
struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

ShaderSource objectShaders();
ShaderSource seaShaders();
ShaderSource skyShaders();
ShaderSource rainShaders();
ShaderSource glowShaders();
ShaderSource interfaceShaders();

}  // namespace engine::gl
