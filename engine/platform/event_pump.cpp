/*
 * Drains SDL's event queue once a frame and sorts each event by type. Keys and mouse buttons reach
 * the input system; fingers and the left mouse button also act as pointers through the router,
 * which picks a control or the interface. While the cursor is locked, mouse motion becomes
 * relative look input and new presses and wheel turns no longer reach the interface. Window events
 * set flags that the frame loop reads after pumping.
 */
#include "engine/platform/event_pump.h"

#include <optional>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/sdl_keys.h"
#include "engine/platform/window.h"
#include "engine/ui/interface.h"

namespace engine {

namespace {

// Further buttons, such as the side ones, give no value and so never reach the input system.
std::optional<MouseButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Fingers report the unit square from the top left.
glm::vec2 pointOfFinger(const SDL_TouchFingerEvent& finger) { return {finger.x, 1.0f - finger.y}; }

// The wheel moves a list by a tenth of the screen a notch.
constexpr float kWheelStep = 0.1f;

}  // namespace

EventPump::EventPump(Window& window, Engine& engine)
    : window_(&window), engine_(&engine), router_(engine.interface()) {}

// Reads and clears in one go, so several window events before a call count as one resume.
bool EventPump::takeResumed() { return std::exchange(resumed_, false); }

void EventPump::pump() {
    // The size must be known before any drag is handled, because the router scales touchpad drags
    // by it.
    router_.setScreenSize(window_->drawableSize());
    // Comes before the events: it clears the last frame's drags and frees lifted fingers, and
    // would wipe out this frame's drags if it came after them.
    router_.frameStarting();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(&event);
}

bool EventPump::pointerLocked() const { return engine_->device().cursorLock == CursorLock::Locked; }

glm::vec2 EventPump::pointFromWindow(int x, int y) const {
    int width = 1;
    int height = 1;
    // Mouse positions come in window units, which differ from drawable pixels on high-density
    // screens, so the window's own size is the divisor.
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_->native()), &width, &height);
    // Adds half a unit to aim at the pixel's centre and flips y: in a 1280 by 720 window, (0, 0)
    // becomes about (0.0004, 0.9993). The lower bound of 1 avoids dividing by zero.
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(std::max(width, 1)),
            1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(std::max(height, 1))};
}

void EventPump::handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN: key(raw, true); break;
        case SDL_KEYUP: key(raw, false); break;
        case SDL_MOUSEBUTTONDOWN: mouseButton(raw, true); break;
        case SDL_MOUSEBUTTONUP: mouseButton(raw, false); break;
        case SDL_MOUSEMOTION: mouseMotion(raw); break;
        case SDL_MOUSEWHEEL:
            // SDL can also report touches as an imitation mouse with this id; here and below such
            // events are dropped, so that a finger does not count twice.
            if (event.wheel.which != SDL_TOUCH_MOUSEID && !pointerLocked()) {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // One notch away from the user has y = 1 and scrolls by -0.1.
                engine_->interface().scroll(pointFromWindow(x, y),
                                            {0.0f, -kWheelStep * static_cast<float>(event.wheel.y)});
            }
            break;
        case SDL_FINGERDOWN:
            // Finger ids share one id space with the mouse, which the router knows as kMouse.
            router_.down(static_cast<std::int64_t>(event.tfinger.fingerId), pointOfFinger(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            router_.move(static_cast<std::int64_t>(event.tfinger.fingerId), pointOfFinger(event.tfinger));
            break;
        case SDL_FINGERUP:
            router_.up(static_cast<std::int64_t>(event.tfinger.fingerId), pointOfFinger(event.tfinger));
            break;
        case SDL_WINDOWEVENT: windowEvent(raw); break;
        default: break;
    }
}

void EventPump::key(const void* raw, bool down) {
    const SDL_KeyboardEvent& event = static_cast<const SDL_Event*>(raw)->key;
    // A held key sends repeated key-down events; only the real press and release pass.
    if (event.repeat != 0) return;
    const SDL_Scancode code = event.keysym.scancode;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
        // The shortcut toggles on the press, and its release ends here too, so neither event is
        // passed to the game.
        if (down) window_->toggleFullscreen();
        return;
    }
    const std::optional<Key> which = keyOf(code);
    // Keys the engine has no name for are dropped.
    if (!which) return;
    down ? engine_->input().keyDown(*which) : engine_->input().keyUp(*which);
}

void EventPump::mouseButton(const void* raw, bool down) {
    const SDL_MouseButtonEvent& event = static_cast<const SDL_Event*>(raw)->button;
    if (event.which == SDL_TOUCH_MOUSEID) return;  // the finger itself comes as a finger event
    if (const std::optional<MouseButton> which = buttonOf(event.button))
        down ? engine_->input().mouseButtonDown(*which) : engine_->input().mouseButtonUp(*which);
    // The other buttons are input for the game but never press the interface.
    if (event.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 point = pointFromWindow(event.x, event.y);
    // A release passes even while the cursor is locked, so a press made before the lock still
    // ends. The router ignores it if the mouse was not down.
    if (!down)
        router_.up(PointerRouter::kMouse, point);
    else if (!pointerLocked())
        router_.down(PointerRouter::kMouse, point);
}

void EventPump::mouseMotion(const void* raw) {
    const SDL_MouseMotionEvent& event = static_cast<const SDL_Event*>(raw)->motion;
    if (event.which == SDL_TOUCH_MOUSEID) return;
    if (pointerLocked()) {
        // Screen y grows downwards; the look's grows upwards.
        engine_->input().mouseMotion({static_cast<float>(event.xrel), -static_cast<float>(event.yrel)});
        return;
    }
    router_.move(PointerRouter::kMouse, pointFromWindow(event.x, event.y));
}

void EventPump::windowEvent(const void* raw) {
    const SDL_WindowEvent& event = static_cast<const SDL_Event*>(raw)->window;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            // Set on leaving as well as on coming back; the flag stays up until takeResumed()
            // reads it.
            resumed_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            resumed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: resumed_ = true; break;
        default: break;
    }
}

}  // namespace engine
