#pragma once

namespace engine {

// What a quality level buys in drawing: the share of the screen's pixels the
// world is drawn at, the share of the rain's streaks, and the share of the
// camera's far clip within which objects are drawn.
struct DrawQuality {
    float renderScale = 1.0f;
    float particleShare = 1.0f;
    float drawDistanceShare = 1.0f;
};

// Level 0 is the cheapest; the highest level of `count` draws everything.
inline DrawQuality drawQualityFor(int level, int count) {
    constexpr DrawQuality kLevels[] = {{0.6f, 0.35f, 0.5f}, {0.8f, 0.65f, 0.75f}, {1.0f, 1.0f, 1.0f}};
    constexpr int kKnown = static_cast<int>(sizeof kLevels / sizeof kLevels[0]);
    // Fewer or more levels than three: the top is the best, the rest count down from it.
    const int fromTop = count - 1 - level;
    const int index = kKnown - 1 - (fromTop < 0 ? 0 : fromTop > kKnown - 1 ? kKnown - 1 : fromTop);
    return kLevels[index];
}

}  // namespace engine
