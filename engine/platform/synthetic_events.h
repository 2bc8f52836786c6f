#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/keys.h"

namespace engine {

class Window;

// Puts events into the window's queue as the system would, for tests and
// tools: the event pump reads them on its next pass like real ones. Points
// are in the screen's unit square, (0, 0) at the bottom left.
namespace synthetic {

void key(const Window& window, Key key, bool down);
void mouseButton(const Window& window, glm::vec2 point, MouseButton button, bool down);
void mouseMove(const Window& window, glm::vec2 point, glm::vec2 relativePixels = glm::vec2(0.0f));
enum class FingerPhase { Down, Move, Up };
void finger(std::int64_t id, glm::vec2 point, FingerPhase phase);
void closeWindow(const Window& window);

}  // namespace synthetic

}  // namespace engine
