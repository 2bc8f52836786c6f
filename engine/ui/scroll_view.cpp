/*
 * Keeps the content position between its limits, even when they are swapped.
 */
#include "engine/ui/scroll_view.h"

namespace engine {

void ScrollView::setContentPosition(glm::vec2 position) {
    position_ = glm::clamp(position, glm::min(minPosition, maxPosition), glm::max(minPosition, maxPosition));
}

}  // namespace engine
