#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A list whose content follows a pointer dragged over it. Its viewport is the
// Image on the same object; presses on elements inside it drag it too.
class ScrollView : public Component {
public:
    // How far the content may move from its start, per axis.
    glm::vec2 minPosition{0.0f};
    glm::vec2 maxPosition{0.0f};

    glm::vec2 contentPosition() const { return position_; }
    // Kept within minPosition..maxPosition.
    void setContentPosition(glm::vec2 position);
    void scrollBy(glm::vec2 delta) { setContentPosition(position_ + delta); }
    // Back to the start of the list.
    void resetPosition() { position_ = glm::vec2(0.0f); }

private:
    glm::vec2 position_{0.0f};
};

}  // namespace engine
