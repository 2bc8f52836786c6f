/*
 * Builds the built-in shapes as indexed triangles, with one normal per position. Round shapes
 * share one path: a lambda gives the profile of ring i, bottom first, and revolved() turns it
 * about the y axis and joins neighbouring rings. The box, the plane and the cylinder's caps place
 * their corners directly. Each call builds its mesh anew.
 */
#include "engine/render/shape_meshes.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 20;  // around the vertical axis
constexpr int kRings = 12;     // from pole to pole

// The corners must follow the outline in order, since the quad is cut from a to c: 0, 1, 2, 3
// become triangles 0, 1, 2 and 0, 2, 3.
void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

void addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
}

// Each face has four corners of its own, 24 in all, because a shared corner could carry only one
// normal.
MeshData box() {
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[axis] * side;
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            // The sign turns v along with the normal, so that both faces of an axis wind alike
            // when seen from outside.
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f * side;
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                addVertex(mesh, n * 0.5f + u * corner.x + v * corner.y, n);
            addQuad(mesh, first, first + 1, first + 2, first + 3);
        }
    }
    return mesh;
}

// Rings of a surface of revolution, joined into quads; `ring(i)` gives each
// ring's radius and height and the normal's (radial, vertical) parts.
template <class Ring>
MeshData revolved(int rings, Ring ring) {
    MeshData mesh;
    for (int i = 0; i <= rings; ++i) {
        const auto [radius, height, normal] = ring(i);
        // The last vertex repeats the first one's place after a full turn, so the quads of segment
        // 19 reach s + 1 without wrapping round.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const glm::vec3 around(std::cos(a), 0.0f, std::sin(a));
            addVertex(mesh, around * radius + glm::vec3(0, height, 0),
                      glm::normalize(around * normal.x + glm::vec3(0, normal.y, 0)));
        }
    }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s)
            addQuad(mesh, i * stride + s, i * stride + s + 1, (i + 1) * stride + s + 1, (i + 1) * stride + s);
    return mesh;
}

struct RingShape {
    float radius;
    float height;
    glm::vec2 normal;
};

MeshData sphere() {
    return revolved(kRings, [](int i) {
        const float polar = kPi * static_cast<float>(i) / kRings;
        const glm::vec2 n(std::sin(polar), -std::cos(polar));
        return RingShape{0.5f * n.x, 0.5f * n.y, n};
    });
}

// Hemispheres of radius 0.5 around a 1 m tube, squeezed to fit the unit cube.
MeshData capsule() {
    // kRings must be even for a ring to fall on the equator. That ring is made twice, as i = 6 and
    // i = 7, at heights -0.25 and 0.25, and the quads between the two are the tube.
    const int half = kRings / 2;
    return revolved(kRings + 1, [half](int i) {
        const bool top = i > half;
        const float polar = kPi * static_cast<float>(top ? i - 1 : i) / kRings;
        const glm::vec2 n(std::sin(polar), -std::cos(polar));
        const float centre = top ? 0.5f : -0.5f;
        // Halving the heights tilts the surface, so the normal's vertical part is doubled to stay
        // perpendicular; revolved() brings it back to unit length.
        return RingShape{0.5f * n.x, 0.5f * (0.5f * n.y + centre), glm::vec2(n.x, 2.0f * n.y)};
    });
}

// The rim has vertices of its own, so that the cap's flat normal does not mix with the wall's
// sideways ones.
void addDisc(MeshData& mesh, float height, float facing) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 n(0.0f, facing, 0.0f);
    addVertex(mesh, glm::vec3(0.0f, height, 0.0f), n);
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        addVertex(mesh, glm::vec3(0.5f * std::cos(a), height, 0.5f * std::sin(a)), n);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData cylinder() {
    MeshData mesh = revolved(1, [](int i) { return RingShape{0.5f, i == 0 ? -0.5f : 0.5f, {1.0f, 0.0f}}; });
    addDisc(mesh, 0.5f, 1.0f);
    addDisc(mesh, -0.5f, -1.0f);
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        addVertex(mesh, glm::vec3(corner.x * 0.5f, 0.0f, corner.y * 0.5f), up);
    addQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace

MeshData shapeMesh(Shape shape) {
    switch (shape) {
        case Shape::Box: return box();
        case Shape::Sphere: return sphere();
        case Shape::Capsule: return capsule();
        case Shape::Cylinder: return cylinder();
        case Shape::Plane: return plane();
        case Shape::Mesh: return {};
    }
    // Reached only by a value outside the enumerators, which gets an empty mesh.
    return {};
}

}  // namespace engine
