#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A mesh built in code, drawn by renderers of Shape::Mesh that name it.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position
    std::vector<std::uint32_t> indices;
};

class MeshRegistry {
public:
    // A second mesh of the same name replaces the first.
    void add(const std::string& name, MeshData mesh) {
        meshes_.insert_or_assign(name, std::move(mesh));
        ++version_;
    }
    const MeshData* find(const std::string& name) const {
        const auto it = meshes_.find(name);
        return it != meshes_.end() ? &it->second : nullptr;
    }
    const std::map<std::string, MeshData>& all() const { return meshes_; }
    // Changes with every add, so a drawer can upload only then.
    std::uint64_t version() const { return version_; }

private:
    std::map<std::string, MeshData> meshes_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
