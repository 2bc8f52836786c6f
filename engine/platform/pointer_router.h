#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/touch_controls.h"
#include "engine/ui/image.h"

namespace engine {

class Interface;

// Sends fingers (and the mouse, as one more finger) to what they went down
// on: an on-screen control keeps its finger until it lifts, so one finger can
// steer while another looks; any other press goes to the interface, one
// finger at a time. Points are in the screen's unit square, (0, 0) bottom left.
class PointerRouter {
public:
    static constexpr std::int64_t kMouse = -1;

    explicit PointerRouter(Interface& interface) : interface_(&interface) {}

    // The screen's size in pixels: touchpads report drags in pixels.
    void setScreenSize(glm::ivec2 pixels) { screen_ = glm::vec2(pixels); }
    void down(std::int64_t finger, glm::vec2 point);
    void move(std::int64_t finger, glm::vec2 point);
    void up(std::int64_t finger, glm::vec2 point);
    // Before a frame's events: the touchpads' drags are of one frame.
    void frameStarting();
    bool isDown(std::int64_t finger) const { return find(finger) != nullptr; }

private:
    struct Finger {
        bool used = false;
        bool lifted = false;  // kept until the next frame clears its touchpad
        std::int64_t id = 0;
        glm::vec2 last{0.0f};
        bool toInterface = false;
        Handle<OnScreenJoystick> joystick;
        Handle<OnScreenTouchpad> touchpad;
        Handle<HoldArea> hold;
        ScreenRect rect;
    };

    Finger* find(std::int64_t id);
    const Finger* find(std::int64_t id) const;
    Finger* freeSlot();
    void steer(Finger& finger, glm::vec2 point) const;
    void release(Finger& finger, glm::vec2 point);

    Interface* interface_;
    glm::vec2 screen_{1280.0f, 720.0f};
    std::array<Finger, 12> fingers_{};
};

}  // namespace engine
