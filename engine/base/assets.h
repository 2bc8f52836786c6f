#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/render/mesh_registry.h"
#include "engine/render/shader_variant_collection.h"

namespace engine {

// Assets shared by every scene of the run (the audio mix, say), found by name.
class AssetStore {
public:
    AudioMixer& mixer(const std::string& name) {
        auto& slot = mixers_[name];
        if (!slot) slot = std::make_unique<AudioMixer>(name);
        return *slot;
    }

    ShaderVariantCollectionRef shaderVariants(const std::string& name) {
        auto& slot = shaderVariants_[name];
        if (!slot) slot = std::make_shared<ShaderVariantCollection>();
        return slot;
    }

    MeshRegistry& meshes() { return meshes_; }

private:
    std::map<std::string, std::unique_ptr<AudioMixer>> mixers_;
    std::map<std::string, ShaderVariantCollectionRef> shaderVariants_;
    MeshRegistry meshes_;
};

}  // namespace engine
