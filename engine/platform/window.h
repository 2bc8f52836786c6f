#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/device.h"

namespace engine {

// The program's window with its OpenGL 3.3 core context, current on the
// calling thread. Opening fails with std::runtime_error naming the reason.
class Window {
public:
    struct Options {
        std::string title = "Stormy Sea";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    };

    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In pixels, which may differ from the window's size on high-density screens.
    glm::ivec2 drawableSize() const;
    bool isFullscreen() const;
    void toggleFullscreen();
    // Shows the finished frame; with vsync it waits for the display.
    void present();
    // Applies the game's pointer wishes; cheap when nothing changed.
    void applyCursor(CursorLock lock, bool visible);
    // The native handle for the event pump (an SDL_Window).
    void* native() const { return window_; }
    std::uint32_t id() const;

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    CursorLock appliedLock_ = CursorLock::None;
    bool appliedVisible_ = true;
};

}  // namespace engine
