/*
 * Packs the built-in shapes and the registered meshes into one shared vertex buffer and one shared
 * index buffer, and remembers the range each occupies. The shapes are uploaded at construction;
 * update() then rebuilds everything when the registry's version differs from the one last
 * uploaded. A rebuild clears the named ranges, so pointers obtained from mesh() must not be kept
 * across update().
 */
#include "engine/render/gl/mesh_library.h"

#include <algorithm>
#include <vector>

#include "engine/render/shape_meshes.h"

namespace engine::gl {

namespace {

constexpr Shape kShapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Plane};

struct Packer {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    MeshRange add(const MeshData& mesh) {
        // A vertex takes six floats, position then normal. After a first mesh of 24 vertices and
        // 36 indices, the next range starts at vertex 144 / 6 = 24 and index 36.
        MeshRange range{static_cast<GLint>(vertices.size() / 6), static_cast<GLuint>(indices.size()),
                        static_cast<GLsizei>(mesh.indices.size())};
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            // The radius is measured from the mesh's own origin, not from the centre of its
            // points.
            range.radius = std::max(range.radius, glm::length(mesh.positions[i]));
            // Vertices without a normal get one pointing up, which keeps the six-float layout
            // intact.
            const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
            vertices.insert(vertices.end(),
                            {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, n.x, n.y, n.z});
        }
        // Indices stay relative to their own mesh, so a draw must add the range's first vertex to
        // them.
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
        return range;
    }
};

}  // namespace

MeshLibrary::MeshLibrary() {
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    upload(nullptr);
}

MeshLibrary::~MeshLibrary() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
}

void MeshLibrary::update(const MeshRegistry& registry) {
    if (registry.version() != registryVersion_) upload(&registry);
}

// Returns null for a name that was not in the registry at the last upload.
const MeshRange* MeshLibrary::mesh(const std::string& name) const {
    const auto it = meshes_.find(name);
    return it != meshes_.end() ? &it->second : nullptr;
}

void MeshLibrary::upload(const MeshRegistry* registry) {
    Packer packer;
    // The enum's value is the slot in shapes_, so a new shape needs room there as well as an entry
    // in kShapes.
    for (const Shape s : kShapes) shapes_[static_cast<std::size_t>(s)] = packer.add(shapeMesh(s));
    meshes_.clear();
    if (registry != nullptr) {
        for (const auto& [name, data] : registry->all()) meshes_.emplace(name, packer.add(data));
        registryVersion_ = registry->version();
    }
    // Bound to no vertex array: the element binding would stick to it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // New data replaces the old storage under the same buffer names, so vertex arrays that refer
    // to these buffers keep working after a rebuild.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packer.vertices.size() * sizeof(float)),
                 packer.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(packer.indices.size() * sizeof(std::uint32_t)),
                 packer.indices.data(), GL_STATIC_DRAW);
}

}  // namespace engine::gl
