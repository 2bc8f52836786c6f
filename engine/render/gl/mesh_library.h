#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/mesh_registry.h"
#include "engine/render/renderer.h"

namespace engine::gl {

// Where one mesh lies in the shared buffers.
struct MeshRange {
    GLint baseVertex = 0;
    GLuint firstIndex = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;  // of the sphere around the origin that holds it
};

// Every shape and every registered mesh in one vertex and one index buffer
// (positions and normals interleaved), so drawing them binds nothing new.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Uploads again when the registry changed since the last call.
    void update(const MeshRegistry& registry);
    const MeshRange& shape(Shape shape) const { return shapes_[static_cast<std::size_t>(shape)]; }
    // Nothing for a name the registry does not hold.
    const MeshRange* mesh(const std::string& name) const;

    GLuint vertexBuffer() const { return vertices_; }
    GLuint indexBuffer() const { return indices_; }

private:
    void upload(const MeshRegistry* registry);

    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::array<MeshRange, 6> shapes_{};
    std::map<std::string, MeshRange, std::less<>> meshes_;
    std::uint64_t registryVersion_ = 0;
};

}  // namespace engine::gl
