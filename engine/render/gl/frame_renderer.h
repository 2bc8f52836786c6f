#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/draw_list.h"

namespace engine {

class Engine;

namespace gl {
class WorldPass;
class UiPass;
class SceneTarget;
}  // namespace gl

struct FrameStats {
    int triangles = 0;
    int drawCalls = 0;
    int objects = 0;
    int rainStreaks = 0;
    int glows = 0;
    glm::ivec2 worldSize{0};  // the pixels the world was drawn at
};

// Draws a frame of the running engine into the current OpenGL context's
// window: the world at the quality level's scale, then the interface over
// it at full size. Every program is compiled when it is made, before the
// first frame; that fails with std::runtime_error naming the fault.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // `interface` may be empty; `atlas` is then not read.
    void render(Engine& engine, glm::ivec2 framebuffer, const UiDrawList& interface, const UiAtlas& atlas);
    // The window's pixels as drawn, RGBA rows from the top (for screenshots and tests).
    std::vector<std::uint8_t> readPixels(glm::ivec2 framebuffer) const;
    const FrameStats& stats() const { return stats_; }
    // Waits until the drawing is done, so that a frame's time counts all of it.
    void finish() const;

private:
    std::unique_ptr<gl::WorldPass> world_;
    std::unique_ptr<gl::UiPass> ui_;
    std::unique_ptr<gl::SceneTarget> target_;
    FrameStats stats_;
};

}  // namespace engine
