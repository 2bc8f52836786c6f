#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/window.h"
#include "engine/time/clock.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Engine;
class EventPump;
class FrameRenderer;
class InterfacePainter;

// The engine played in a window: each frame reads the window's events, steps
// the engine, applies the pointer's lock and draws the world and the
// interface. Opening fails with std::runtime_error naming the reason.
class GameWindow {
public:
    GameWindow(Engine& engine, const Window::Options& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    enum class Frame { Drawn, Minimised, Closed };
    // Draws into the back buffer; present() shows it.
    Frame frame(Ticks realDelta);
    void present();
    // True once after a pause in the loop (minimised, focus lost).
    bool takeResumed();

    // The drawn frame, RGBA rows from the top: read it before present().
    std::vector<std::uint8_t> readPixels() const;
    glm::ivec2 drawableSize() const { return window_.drawableSize(); }
    Window& window() { return window_; }
    FrameRenderer& renderer() { return *renderer_; }
    const FrameRenderer& renderer() const { return *renderer_; }
    // Waits until the drawing is done, so that a frame's time counts all of it.
    void finishDrawing() const;

private:
    Engine* engine_;
    Window window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<InterfacePainter> painter_;
    std::unique_ptr<EventPump> events_;
    UiDrawList interface_;
};

}  // namespace engine
