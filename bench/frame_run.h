#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace bench {

struct FrameFigures {
    int frames = 0;
    double medianMicroseconds = 0.0;
    double allocationsPerFrame = 0.0;
};

// Steps `frames` frames of 1/60 s, calling `script` with the frame's index
// before each; only the frames themselves are timed and counted.
FrameFigures runFrames(engine::Engine& engine, int frames, const std::function<void(int)>& script);
void print(const char* name, const FrameFigures& figures);

}  // namespace bench
