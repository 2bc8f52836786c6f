#pragma once

#include "engine/time/clock.h"

namespace engine {

// The frame's clock: real time advances with every frame, game time with the
// time scale (0 pauses game time, not real time).
class Time {
public:
    static float deltaTime();
    static float realDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(secondsFromTicks(kPhysicsStep)); }
    static float time();
    static float realTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int rate);

    static Ticks gameTicks();
    static Ticks realTicks();
};

}  // namespace engine
