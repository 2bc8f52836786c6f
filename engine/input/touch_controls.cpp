/*
 * Turns presses on the on-screen controls into state and handler calls, setting the state first so
 * that handlers already see it.
 */
#include "engine/input/touch_controls.h"

#include "engine/engine.h"

namespace engine {
namespace {

// Over a copy: a handler may change the list.
void runAll(const std::vector<std::function<void()>>& handlers) {
    const auto snapshot = handlers;
    for (const auto& handler : snapshot) handler();
}

}  // namespace

void OnScreenJoystick::setAxes(glm::vec2 axes) {
    const float length = glm::length(axes);
    // (3, 4) has length 5 and becomes (0.6, 0.8). Shorter input stays as it is, so zero is never
    // divided.
    axes_ = length > 1.0f ? axes / length : axes;
}

void OnScreenButton::press() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    pressedFrame_ = Engine::current().frameCount();
    runAll(onClick);
}

bool OnScreenButton::wasPressedThisFrame() const {
    // -1 means never pressed; without this test, frame 0 would match -1 + 1.
    if (pressedFrame_ < 0) return false;
    const int frame = Engine::current().frameCount();
    return frame == pressedFrame_ || frame == pressedFrame_ + 1;
}

void HoldArea::pointerDown() {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    runAll(onPointerDown);
}

void HoldArea::pointerUp() {
    if (!held_) return;
    held_ = false;
    runAll(onPointerUp);
}

}  // namespace engine
