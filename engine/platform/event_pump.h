#pragma once

#include <glm/glm.hpp>

#include "engine/platform/pointer_router.h"

namespace engine {

class Engine;
class Window;

// Reads the window's events between frames and feeds them to the engine:
// keys and mouse buttons to the input system, mouse motion to the look while
// the pointer is locked, and otherwise the pointer and the fingers to the
// interface and the on-screen controls.
class EventPump {
public:
    EventPump(Window& window, Engine& engine);

    // Handles every waiting event.
    void pump();
    // The close button, or the system asking the program to quit.
    bool quitRequested() const { return quit_; }
    // Minimised: nothing is seen, so nothing needs drawing.
    bool isMinimised() const { return minimised_; }
    // True once after the window was minimised or lost the focus, so that
    // the loop does not count the time away as one long frame.
    bool takeResumed();

private:
    void handle(const void* event);
    void key(const void* event, bool down);
    void mouseButton(const void* event, bool down);
    void mouseMotion(const void* event);
    void windowEvent(const void* event);
    glm::vec2 pointFromWindow(int x, int y) const;
    bool pointerLocked() const;

    Window* window_;
    Engine* engine_;
    PointerRouter router_;
    bool quit_ = false;
    bool minimised_ = false;
    bool resumed_ = false;
};

}  // namespace engine
