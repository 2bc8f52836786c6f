/*
 * Opens an SDL window with its OpenGL context and carries out fullscreen, buffer swap and pointer
 * requests on it. The constructor starts video, sets the context attributes, then creates the
 * window and the context, in that order because each step depends on the one before. Pointer state
 * is remembered as last applied, so repeated requests make no SDL calls.
 */
#include "engine/platform/window.h"

#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/platform/driver_allocations.h"

namespace engine {

namespace {

SDL_Window* sdl(void* window) { return static_cast<SDL_Window*>(window); }

// Reads SDL's error text at the moment of the call, so build it before another SDL call can
// replace that text.
std::runtime_error failure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// Once for the program: the OpenGL driver stays loaded from the first window
// to the end, so a second window (the tests open many) starts at once.
void startVideo() {
    // The static keeps a failure as well: if the first start fails, later windows throw too,
    // without another attempt.
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started) throw failure("SDL's video could not start");
}

}  // namespace

Window::Window(const Options& options) {
    const DriverAllocations driver;
    startVideo();
    // The attributes must be set before SDL_CreateWindow, which chooses the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling cost more than a whole frame's budget on the software renderer.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    // With high density allowed, the drawable can have more pixels than the window's size, so
    // rendering should take its size from drawableSize().
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) throw failure("The window could not be opened");
    context_ = SDL_GL_CreateContext(sdl(window_));
    if (context_ == nullptr) {
        // The error is captured before the window is destroyed, which could change SDL's text. The
        // window is destroyed by hand because a constructor that throws does not run its class's
        // destructor.
        const auto error = failure("No OpenGL 3.3 core context");
        SDL_DestroyWindow(sdl(window_));
        throw error;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
    // Relative mode belongs to SDL as a whole, not to this window, so a locked pointer would
    // otherwise stay locked after the window closes.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(sdl(window_));
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(sdl(window_), &size.x, &size.y);
    return size;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this also recognises
// the desktop mode that toggleFullscreen() uses.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(sdl(window_), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::present() { SDL_GL_SwapWindow(sdl(window_)); }

std::uint32_t Window::id() const { return SDL_GetWindowID(sdl(window_)); }

void Window::applyCursor(CursorLock lock, bool visible) {
    if (lock != appliedLock_) {
        // Both settings are written on each change, so going from Locked to Confined leaves
        // relative mode and takes the grab in one step, and None clears both.
        SDL_SetRelativeMouseMode(lock == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(sdl(window_), lock == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
        appliedLock_ = lock;
    }
    if (visible != appliedVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

}  // namespace engine
