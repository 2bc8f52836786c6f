/*
 * Runs a scene for one frame and paints it from above into an RGBA buffer that is saved as a PNG.
 * writeMap collects the footprints of the active renderers, sorts them by height and sizes the
 * Picture to hold them all. Filling from lowest to highest lets higher pieces cover lower ones,
 * without a depth buffer. The zone outlines come last, so no piece hides them.
 */
#include "scenes/level_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/image/png.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "player/water/trigger_disembark_zone.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

constexpr float kPixelsPerMetre = 2.0f;
constexpr float kMargin = 6.0f;
// Pieces lower than this lie under the water, out of sight.
constexpr float kLowestShown = -3.0f;

struct Footprint {
    std::array<glm::vec2, 4> corners;  // x and z of the piece's box, in order round it
    bool round = false;
    float top = 0.0f;
    glm::vec4 color{1.0f};
};

// Takes the four corners at the box's mid-height through the object's transform and keeps their x
// and z. The signs run round the box, not row by row, because outline and insideQuad both treat
// neighbouring corners as edges. Size and centre are in local units, so the defaults describe a
// unit box that the transform scales.
Footprint footprintOf(const engine::Transform& t, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    Footprint f;
    const glm::mat4 toWorld = t.localToWorld();
    const glm::vec2 signs[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 local = centre + 0.5f * size * glm::vec3(signs[i].x, 0.0f, signs[i].y);
        const glm::vec3 world = toWorld * glm::vec4(local, 1.0f);
        f.corners[i] = {world.x, world.z};
    }
    // This is the height of the top face's centre, so on a tilted piece one corner can stand
    // higher.
    f.top = (toWorld * glm::vec4(centre + glm::vec3(0.0f, 0.5f * size.y, 0.0f), 1.0f)).y;
    return f;
}

std::vector<Footprint> drawnPieces(const engine::Scene& scene) {
    std::vector<Footprint> pieces;
    for (const auto& object : scene.objects()) {
        const auto* renderer = object->getComponent<engine::Renderer>();
        if (renderer == nullptr || !renderer->isActiveAndEnabled()) continue;
        // A plane is flat: its top is where it lies.
        const bool flat = renderer->shape == engine::Shape::Plane;
        Footprint f = footprintOf(object->transform(), flat ? glm::vec3(1.0f, 0.0f, 1.0f) : glm::vec3(1.0f));
        if (f.top < kLowestShown) continue;
        f.round = renderer->shape != engine::Shape::Box && renderer->shape != engine::Shape::Plane;
        const auto& colors = renderer->material->colors;
        // Emission is looked up by hand because a material may have none. Its sum with the base
        // colour can pass 1, which Picture::set clamps.
        const auto emission = colors.find("_EmissionColor");
        f.color =
            renderer->material->color("_BaseColor") + (emission != colors.end() ? emission->second : glm::vec4(0.0f));
        pieces.push_back(f);
    }
    // Pieces with equal tops may come out in any order, since std::sort is not stable.
    std::sort(pieces.begin(), pieces.end(), [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
    return pieces;
}

class Picture {
public:
    // The margin is added on both sides: pieces spanning 100 m give (100 + 12) * 2 = 224 pixels.
    // The buffer starts as opaque white, and its size relies on width_ and height_ being declared
    // before it.
    Picture(glm::vec2 min, glm::vec2 max)
        : min_(min - kMargin),
          width_(static_cast<int>((max.x - min.x + 2 * kMargin) * kPixelsPerMetre)),
          height_(static_cast<int>((max.y - min.y + 2 * kMargin) * kPixelsPerMetre)),
          rgba_(static_cast<std::size_t>(width_ * height_) * 4, 255) {}

    // Fills the pixels whose centres lie inside the footprint (north at the top).
    void fill(const Footprint& f) {
        glm::vec2 lo = f.corners[0], hi = f.corners[0];
        for (const glm::vec2 c : f.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
        const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        for (int row = 0; row < height_; ++row)
            for (int column = 0; column < width_; ++column) {
                const glm::vec2 p = worldAt(column, row);
                // The bounding box rejects most distant pixels cheaply before the exact test.
                if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
                const bool inside = f.round ? glm::length((p - centre) / half) <= 1.0f : insideQuad(f.corners, p);
                if (inside) set(column, row, f.color);
            }
    }
    void outline(const Footprint& f, glm::vec4 color) {
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 a = f.corners[i], b = f.corners[(i + 1) % 4];
            // Steps are less than a quarter of a metre, half a pixel, so the line has no gaps: a 3
            // m edge takes 13. The added 1 keeps the division below from being by zero on an edge
            // of no length.
            const int steps = static_cast<int>(glm::length(b - a) * kPixelsPerMetre * 2.0f) + 1;
            for (int s = 0; s <= steps; ++s) {
                const glm::vec2 p = glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps));
                set(static_cast<int>((p.x - min_.x) * kPixelsPerMetre),
                    height_ - 1 - static_cast<int>((p.y - min_.y) * kPixelsPerMetre), color);
            }
        }
    }
    bool write(const std::string& path) const { return engine::writePng(path, width_, height_, rgba_); }

private:
    // Rows count downwards while z grows upwards, hence the flip; the half moves from the pixel's
    // corner to its centre.
    glm::vec2 worldAt(int column, int row) const {
        return {min_.x + (static_cast<float>(column) + 0.5f) / kPixelsPerMetre,
                min_.y + (static_cast<float>(height_ - 1 - row) + 0.5f) / kPixelsPerMetre};
    }
    // The point is inside when it lies on the same side of all four edges. Either winding works,
    // and a point on an edge counts as inside.
    static bool insideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
        bool positive = false, negative = false;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 e = q[(i + 1) % 4] - q[i], d = p - q[i];
            const float cross = e.x * d.y - e.y * d.x;
            positive = positive || cross > 0.0f;
            negative = negative || cross < 0.0f;
        }
        return !(positive && negative);
    }
    void set(int column, int row, glm::vec4 color) {
        // Zones are not counted in the picture's extent, so an outline can run past the border;
        // those pixels are dropped.
        if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
        const auto at = static_cast<std::size_t>(row * width_ + column) * 4;
        for (int c = 0; c < 3; ++c)
            rgba_[at + c] = static_cast<std::uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f);
        rgba_[at + 3] = 255;
    }

    glm::vec2 min_;
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace

int writeMap(const std::string& sceneName, const std::string& path) {
    engine::Engine engine;
    registerGame(engine);
    if (!engine.scenes().contains(sceneName)) {
        std::fprintf(stderr, "stormysea: no scene named '%s'\n", sceneName.c_str());
        return 2;
    }
    engine.start(sceneName);
    engine.stepFrame();  // what hides itself at the start is hidden
    const engine::Scene& scene = engine.activeScene();
    const std::vector<Footprint> pieces = drawnPieces(scene);
    // The bounds below start from the first piece, so an empty list has to stop here.
    if (pieces.empty()) {
        std::fprintf(stderr, "stormysea: the scene '%s' has nothing to draw\n", sceneName.c_str());
        return 1;
    }
    glm::vec2 min = pieces.front().corners[0], max = min;
    for (const Footprint& f : pieces)
        for (const glm::vec2 c : f.corners) min = glm::min(min, c), max = glm::max(max, c);
    Picture picture(min, max);
    for (const Footprint& f : pieces) picture.fill(f);
    for (const auto& object : scene.objects())
        if (object->getComponent<Trigger_DisembarkZone>() != nullptr)
            if (const auto* box = object->getComponent<engine::BoxCollider>())
                picture.outline(footprintOf(object->transform(), box->size, box->center), {1.0f, 0.85f, 0.1f, 1.0f});
    return picture.write(path) ? 0 : 1;
}

}  // namespace scenes
