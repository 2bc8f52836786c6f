#pragma once

#include <cstdint>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/ui/draw_list.h"

namespace engine::gl {

// Draws the interface's triangles over the finished view, batch by batch
// with each one's scissor, in straight alpha.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const UiDrawList& list, const UiAtlas& atlas, glm::ivec2 framebuffer);
    int triangles() const { return triangles_; }

private:
    void upload(const UiAtlas& atlas);
    void reserve(std::size_t vertexBytes, std::size_t indexBytes);

    Program program_;
    GLint framebufferAt_;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint texture_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    std::uint64_t atlasVersion_ = 0;
    bool hasAtlas_ = false;
    int triangles_ = 0;
};

}  // namespace engine::gl
