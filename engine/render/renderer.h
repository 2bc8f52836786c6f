#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

struct Material {
    std::string name;
    std::map<std::string, glm::vec4, std::less<>> colors;  // "_BaseColor", "_EmissionColor"

    glm::vec4 color(std::string_view property) const {
        const auto it = colors.find(property);
        return it != colors.end() ? it->second : glm::vec4(1.0f);
    }
    void setColor(std::string_view property, glm::vec4 value) { colors.insert_or_assign(std::string(property), value); }
};
using MaterialRef = std::shared_ptr<Material>;

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

// What an object looks like; its enabled switch shows or hides it.
class Renderer : public Component {
public:
    Shape shape = Shape::Box;
    std::string mesh;  // for Shape::Mesh
    MaterialRef material = std::make_shared<Material>();
    bool skinned = false;
};

}  // namespace engine
