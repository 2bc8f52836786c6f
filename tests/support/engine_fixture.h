#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/engine.h"

// A fresh engine per test, on the manual clock, with a scene built by the test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::Log::clear(); }
    ~EngineTest() override { engine::Log::clear(); }

    // Loads a scene named `name` whose objects `build` creates.
    void loadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
        engine_.scenes().add(name, std::move(build));
        if (!started_) {
            started_ = true;
            engine_.start(name);
        } else {
            engine_.loadScene(name);
            engine_.stepFrame();
        }
    }

    void step(int frames = 1) { engine_.stepFrames(frames); }
    void runFor(double seconds) { engine_.runFor(seconds); }
    float now() const { return static_cast<float>(engine::secondsFromTicks(engine_.realTicks())); }

    engine::Engine engine_;
    bool started_ = false;
};
