#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What the interface looks like this frame, as textured triangles that the
// window's renderer draws over the view in order. Positions are framebuffer
// pixels with (0, 0) at the bottom left; texture coordinates index the atlas.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;  // straight alpha, multiplied by the atlas coverage
};

// A run of indices drawn with one scissor rectangle (pixels, bottom left).
struct UiBatch {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    glm::ivec4 clip{0};  // x, y, width, height
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    // Keeps the capacity, so a running scene allocates nothing per frame.
    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// One-channel coverage texture shared by every glyph and shape of the
// interface; solid fills sample a fully covered texel. `version` changes
// whenever the pixels do, so the renderer uploads only then.
struct UiAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the bottom
    std::uint64_t version = 0;
};

}  // namespace engine
