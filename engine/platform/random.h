#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}

    void seed(std::uint32_t seed) { generator_.seed(seed); }
    // Uniform in [min, max], both ends included.
    float range(float min, float max) {
        if (max < min) std::swap(min, max);
        const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
        return static_cast<float>(min + (max - min) * unit);
    }
    // Uniform in [0, count); 0 when count is not positive.
    int index(int count) {
        if (count <= 1) return 0;
        return static_cast<int>(generator_() % static_cast<std::uint32_t>(count));
    }

private:
    std::mt19937 generator_;
};

}  // namespace engine
