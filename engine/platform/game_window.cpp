/*
 * Runs one frame of the windowed game in a fixed order: events, engine step, cursor, interface,
 * rendering. A closed or minimised window ends the frame before the engine steps. The image stays
 * in the back buffer until present() is called, which leaves time to read its pixels.
 */
#include "engine/platform/game_window.h"

#include "engine/engine.h"
#include "engine/platform/driver_allocations.h"
#include "engine/platform/event_pump.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/ui/interface_painter.h"

namespace engine {

namespace {

// Compiling the shaders is where the driver sets up its compiler.
std::unique_ptr<FrameRenderer> makeRenderer() {
    // Named so that it lives until the function returns and covers the whole construction.
    const DriverAllocations driver;
    return std::make_unique<FrameRenderer>();
}

}  // namespace

// Members are built in the order of their declaration, so the window exists before the renderer
// and painter, and it is destroyed after them.
GameWindow::GameWindow(Engine& engine, const Window::Options& options)
    : engine_(&engine),
      window_(options),
      renderer_(makeRenderer()),
      painter_(std::make_unique<InterfacePainter>()),
      events_(std::make_unique<EventPump>(window_, engine)) {}

GameWindow::~GameWindow() = default;

GameWindow::Frame GameWindow::frame(Ticks realDelta) {
    events_->pump();
    if (events_->quitRequested()) return Frame::Closed;
    if (events_->isMinimised()) return Frame::Minimised;
    const glm::ivec2 size = window_.drawableSize();
    // Written before the step, so game code sees this frame's size.
    engine_->device().screenWidth = size.x;
    engine_->device().screenHeight = size.y;
    engine_->stepFrame(realDelta);
    // Follows the step, so a lock changed by the game takes effect in the same frame.
    window_.applyCursor(engine_->device().cursorLock, engine_->device().cursorVisible);
    painter_->paint(size.x, size.y, interface_);
    renderer_->render(*engine_, size, interface_, painter_->atlas());
    return Frame::Drawn;
}

void GameWindow::present() { window_.present(); }

bool GameWindow::takeResumed() { return events_->takeResumed(); }

std::vector<std::uint8_t> GameWindow::readPixels() const { return renderer_->readPixels(window_.drawableSize()); }

void GameWindow::finishDrawing() const { renderer_->finish(); }

}  // namespace engine
