#pragma once

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/game_window.h"
#include "support/engine_fixture.h"

// The window's pixels of one frame, for measuring what was drawn.
struct Pixels {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // rows from the top

    // The colour at a point of the unit square, (0, 0) bottom left, in 0..1.
    glm::vec3 at(glm::vec2 point) const {
        const int x = std::clamp(static_cast<int>(point.x * static_cast<float>(size.x)), 0, size.x - 1);
        const int y = std::clamp(static_cast<int>((1.0f - point.y) * static_cast<float>(size.y)), 0, size.y - 1);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // The mean and the spread of the brightness over a rectangle of the unit square.
    struct Spread {
        float mean = 0.0f;
        float deviation = 0.0f;
    };
    Spread brightness(glm::vec2 min, glm::vec2 max) const {
        double sum = 0.0;
        double squares = 0.0;
        int count = 0;
        const glm::vec2 step = 1.0f / glm::vec2(size);
        for (float y = min.y; y < max.y; y += step.y)
            for (float x = min.x; x < max.x; x += step.x) {
                const glm::vec3 c = at({x, y});
                const double b = (c.r + c.g + c.b) / 3.0;
                sum += b;
                squares += b * b;
                ++count;
            }
        if (count == 0) return {};
        const double mean = sum / count;
        return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)))};
    }
};

// An engine played in a small window of SDL's offscreen driver, drawn by
// Mesa's software renderer: no display is needed. Without an OpenGL 3.3
// context the test fails, saying why.
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window_ = std::make_unique<engine::GameWindow>(engine_, engine::Window::Options{"test", 320, 180, false});
        } catch (const std::exception& e) {
            FAIL() << "The drawing tests need a window with OpenGL 3.3: " << e.what();
        }
    }
    void TearDown() override { window_.reset(); }

    // Frames at 60 a second, each read from the window's events and drawn.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) window_->frame(engine::kFrameAt60);
    }
    void playFor(double seconds) { play(static_cast<int>(seconds * 60.0 + 0.5)); }
    Pixels drawn() const { return {window_->drawableSize(), window_->readPixels()}; }

    std::unique_ptr<engine::GameWindow> window_;
};
