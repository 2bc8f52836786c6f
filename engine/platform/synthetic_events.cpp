/*
 * Builds SDL events by hand and pushes them onto SDL's queue. Mouse points are converted from the
 * unit square to window coordinates, while finger points stay normalised and only have y flipped.
 * Keys go through scancodeOf(), the inverse of the lookup that keyOf() offers a reader of the
 * queue.
 */
#include "engine/platform/synthetic_events.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl_keys.h"
#include "engine/platform/window.h"

namespace engine::synthetic {

namespace {

// Flips y, because SDL counts from the top left. In a 1280 by 720 window the point (0.25, 0.75)
// becomes (320, 180). The window's size is used, not the drawable's, since SDL reports the mouse
// in window coordinates.
glm::ivec2 windowPixel(const Window& window, glm::vec2 point) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.native()), &width, &height);
    return {static_cast<int>(point.x * static_cast<float>(width)),
            static_cast<int>((1.0f - point.y) * static_cast<float>(height))};
}

// A button other than Right or Middle is sent as the left one.
Uint8 sdlButton(MouseButton button) {
    switch (button) {
        case MouseButton::Right: return SDL_BUTTON_RIGHT;
        case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
        default: return SDL_BUTTON_LEFT;
    }
}

}  // namespace

void key(const Window& window, Key which, bool down) {
    // Zeroed first, so the fields not set below, such as the modifiers and the repeat count, read
    // as none.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window.id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A key that keyOf() never yields is sent as SDL_SCANCODE_UNKNOWN.
    event.key.keysym.scancode = scancodeOf(which);
    // The symbol follows the current keyboard layout, while the scancode names the physical place.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
}

void mouseButton(const Window& window, glm::vec2 point, MouseButton button, bool down) {
    const glm::ivec2 at = windowPixel(window, point);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window.id();
    event.button.button = sdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void mouseMove(const Window& window, glm::vec2 point, glm::vec2 relativePixels) {
    const glm::ivec2 at = windowPixel(window, point);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.id();
    event.motion.x = at.x;
    event.motion.y = at.y;
    // The casts drop fractions: a move of 0.9 pixels is sent as 0. The y sign turns because the
    // caller's y points up and SDL's points down.
    event.motion.xrel = static_cast<Sint32>(relativePixels.x);
    event.motion.yrel = static_cast<Sint32>(-relativePixels.y);
    SDL_PushEvent(&event);
}

void finger(std::int64_t id, glm::vec2 point, FingerPhase phase) {
    SDL_Event event{};
    event.type = phase == FingerPhase::Down ? SDL_FINGERDOWN
                 : phase == FingerPhase::Up ? SDL_FINGERUP
                                            : SDL_FINGERMOTION;
    // One fixed touch device for all fingers, so only `id` tells them apart. The same id must be
    // passed for a finger's down, moves and up.
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = point.x;
    // SDL's finger positions already run from 0 to 1, from the top left, so no window size is
    // needed.
    event.tfinger.y = 1.0f - point.y;
    event.tfinger.pressure = 1.0f;
    SDL_PushEvent(&event);
}

void closeWindow(const Window& window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window.id();
    // This only queues the request; the window stays open until whoever reads the event acts on
    // it.
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

}  // namespace engine::synthetic
