#pragma once

#include <memory>

namespace engine {

// The shader variants of a level, compiled ahead of play on devices where a
// first use would stall a frame.
struct ShaderVariantCollection {
    bool isWarmedUp = false;
    int warmUpCount = 0;

    void warmUp() {
        isWarmedUp = true;
        ++warmUpCount;
    }
};
using ShaderVariantCollectionRef = std::shared_ptr<ShaderVariantCollection>;

}  // namespace engine
