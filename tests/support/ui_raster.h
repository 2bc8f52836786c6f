#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/draw_list.h"

// Draws an interface draw list on the CPU as the window's renderer would
// (straight alpha over, coverage from the atlas, scissor per batch), so that
// tests can measure what the painter produced. The painter emits rectangles
// only, four vertices and six indices each.
class UiRaster {
public:
    // A window of the framebuffer from `origin`, so that a test at a large
    // size draws only the part it looks at.
    UiRaster(int width, int height, glm::vec3 background = glm::vec3(0.0f), glm::ivec2 origin = glm::ivec2(0))
        : width_(width),
          height_(height),
          origin_(origin),
          pixels_(static_cast<std::size_t>(width * height), background) {}

    void draw(const engine::UiDrawList& list, const engine::UiAtlas& atlas) {
        for (const engine::UiBatch& batch : list.batches)
            for (std::uint32_t i = batch.firstIndex; i + 6 <= batch.firstIndex + batch.indexCount; i += 6)
                drawQuad(list.vertices[list.indices[i]], list.vertices[list.indices[i + 2]], batch, atlas);
    }

    // Coordinates are the window's own, from its origin.
    glm::vec3 at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    glm::vec3 at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixels in [min, max) whose colour lies farther than `tolerance` from `colour`.
    int countUnlike(glm::ivec2 min, glm::ivec2 max, glm::vec3 colour, float tolerance = 0.1f) const {
        int count = 0;
        for (int y = std::max(0, min.y); y < std::min(height_, max.y); ++y)
            for (int x = std::max(0, min.x); x < std::min(width_, max.x); ++x)
                if (glm::length(at(x, y) - colour) > tolerance) ++count;
        return count;
    }

    // The bounding box of the pixels of this colour, as min and max (exclusive); empty if none.
    std::pair<glm::ivec2, glm::ivec2> boundsOf(glm::vec3 colour, float tolerance = 0.02f) const {
        glm::ivec2 min{width_, height_}, max{0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (glm::length(at(x, y) - colour) <= tolerance) {
                    min = glm::min(min, glm::ivec2(x, y));
                    max = glm::max(max, glm::ivec2(x + 1, y + 1));
                }
        return {min, max};
    }

private:
    void drawQuad(const engine::UiVertex& a, const engine::UiVertex& b, const engine::UiBatch& batch,
                  const engine::UiAtlas& atlas) {
        glm::ivec2 lo{static_cast<int>(std::ceil(a.position.x - 0.5f)),
                      static_cast<int>(std::ceil(a.position.y - 0.5f))};
        glm::ivec2 hi{static_cast<int>(std::ceil(b.position.x - 0.5f)),
                      static_cast<int>(std::ceil(b.position.y - 0.5f))};
        lo = glm::max(lo, origin_);
        hi = glm::min(hi, origin_ + glm::ivec2(width_, height_));
        if (batch.clipped) {
            lo = glm::max(lo, glm::ivec2(batch.clip.x, batch.clip.y));
            hi = glm::min(hi, glm::ivec2(batch.clip.x + batch.clip.z, batch.clip.y + batch.clip.w));
        }
        const glm::vec2 span = b.position - a.position;
        for (int y = lo.y; y < hi.y; ++y)
            for (int x = lo.x; x < hi.x; ++x) {
                const glm::vec2 t = (glm::vec2(x, y) + 0.5f - a.position) / span;
                const glm::vec2 uv = a.uv + (b.uv - a.uv) * t;
                const int u = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width)), 0, atlas.width - 1);
                const int v =
                    std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height)), 0, atlas.height - 1);
                const float coverage = atlas.pixels[static_cast<std::size_t>(v * atlas.width + u)] / 255.0f;
                const float alpha = a.color.a * coverage;
                glm::vec3& p = pixels_[static_cast<std::size_t>((y - origin_.y) * width_ + x - origin_.x)];
                p = p * (1.0f - alpha) + glm::vec3(a.color) * alpha;
            }
    }

    int width_;
    int height_;
    glm::ivec2 origin_;
    std::vector<glm::vec3> pixels_;
};
