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

// Steps up to `frames` frames of 1/60 s, calling `script` with the frame's
// index before each, until it returns false; only the frames themselves are
// timed and counted.
FrameFigures runFrames(engine::Engine& engine, int frames, const std::function<bool(int)>& script);
void print(const char* name, const FrameFigures& figures);

}  // namespace bench
