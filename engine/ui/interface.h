#pragma once

#include <glm/glm.hpp>

namespace engine {

class Image;

// Routes pointer input to the interface: from the top down, the first
// element that catches it stops it.
class Interface {
public:
    // The topmost image under the point that catches pointer input, if any.
    Image* hitTest(glm::vec2 point) const;
    // A press and release at the point; returns true when a button took it.
    bool click(glm::vec2 point) const;
};

}  // namespace engine
