/*
 * Numbers the layers 0 to 31, gives each one bit of a 32-bit mask, and keeps one such mask per
 * layer to tell in one bit test whether two layers collide.
 */
#pragma once

#include <array>
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) { return LayerMask{1} << layer; }

// Which layers collide with which: scene data, symmetric, all on by default.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(kAllLayers); }
    bool collides(int a, int b) const { return (rows_[a] & layerBit(b)) != 0; }
    // The layers that `layer` collides with.
    LayerMask row(int layer) const { return rows_[layer]; }
    bool operator==(const CollisionMatrix&) const = default;
    // Writes both rows so that the order of a and b never matters: set(1, 3, false) clears bit 3
    // of row 1 and bit 1 of row 3.
    void set(int a, int b, bool collide) {
        if (collide) {
            rows_[a] |= layerBit(b);
            rows_[b] |= layerBit(a);
        } else {
            rows_[a] &= ~layerBit(b);
            rows_[b] &= ~layerBit(a);
        }
    }

private:
    std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace engine
