/*
 * Draws one frame in two layers: the world at the size the quality level asks for, then the
 * interface at full size. When the two sizes differ, the world goes into an offscreen target that
 * is stretched onto the window before the interface is drawn; when they match, it goes straight to
 * the window. An OpenGL context must be current when the renderer is made, used and destroyed.
 */
#include "engine/render/gl/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/engine.h"
#include "engine/render/draw_quality.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/gl/world_pass.h"

namespace engine {

namespace gl {

// The world's own framebuffer when it is drawn below the window's size.
class SceneTarget {
public:
    // Only names are created here. Storage comes with the first bind(), whose size of at least 1
    // by 1 differs from the initial zero size.
    SceneTarget() {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
    }
    ~SceneTarget() {
        glDeleteRenderbuffers(2, renderbuffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    // The object owns its OpenGL names; a copy would delete them a second time.
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    void bind(glm::ivec2 size) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // Storage is replaced only when the size changes, so frames at a steady size just switch
        // framebuffers.
        if (size == size_) return;
        size_ = size;
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
    }
    // Scales the world up to the window.
    void blitTo(glm::ivec2 window) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Linear filtering is allowed because only colour is copied; OpenGL rejects it for a blit
        // that includes depth.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Leaves the window bound for both reading and drawing, so the interface that follows
        // lands on it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

private:
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
    glm::ivec2 size_{0};
};

}  // namespace gl

FrameRenderer::FrameRenderer()
    : world_(std::make_unique<gl::WorldPass>()),
      ui_(std::make_unique<gl::UiPass>()),
      target_(std::make_unique<gl::SceneTarget>()) {}

// Defined here because the unique_ptr members need the complete gl types to delete them, and the
// header only declares those.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::render(Engine& engine, glm::ivec2 framebuffer, const UiDrawList& interface, const UiAtlas& atlas) {
    // Keeps both sides at least 1, so a window reporting no area does not give the passes an empty
    // size.
    framebuffer = glm::max(framebuffer, glm::ivec2(1));
    const DrawQuality quality = drawQualityFor(engine.quality().level(), engine.quality().count());
    // At a scale of 0.6, a 1280 by 720 framebuffer gives a world of 768 by 432. The lower bound
    // keeps a tiny window from rounding to 0.
    const glm::ivec2 worldSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(framebuffer) * quality.renderScale)), glm::ivec2(1));
    const bool scaled = worldSize != framebuffer;
    if (scaled)
        target_->bind(worldSize);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    world_->draw(engine, worldSize, quality);
    if (scaled) target_->blitTo(framebuffer);
    // A blit does not set the viewport, so it is put to full size here for the interface, whatever
    // the world pass left.
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    ui_->draw(interface, atlas, framebuffer);

    const gl::WorldStats& world = world_->stats();
    // The values are matched by position and must follow the field order of FrameStats. Triangles
    // include the interface's; draw calls count the world's alone.
    stats_ = {
        world.triangles + ui_->triangles(), world.drawCalls, world.objects, world.rainStreaks, world.glows, worldSize};
}

void FrameRenderer::finish() const { glFinish(); }

// Call this after render() and before the buffers are swapped, since a swap leaves the back buffer
// undefined. The size is not clamped as in render(), so neither side may be negative.
std::vector<std::uint8_t> FrameRenderer::readPixels(glm::ivec2 framebuffer) const {
    const auto width = static_cast<std::size_t>(framebuffer.x);
    const auto height = static_cast<std::size_t>(framebuffer.y);
    std::vector<std::uint8_t> bottomUp(width * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, framebuffer.x, framebuffer.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = width * 4;
    // OpenGL's first row is the bottom one, so the rows are reversed: with a height of 720, output
    // row 0 is copied from row 719.
    for (std::size_t y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
    return topDown;
}

}  // namespace engine
