#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/save/save_store.h"

// A fresh engine per test, on the manual clock, with a scene built by the
// test, and a save store of its own in a temporary folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Log::clear();
        std::filesystem::remove_all(saveFolder_);
        engine::SaveStore::setStandardDirectory(saveFolder_);
    }
    ~EngineTest() override {
        engine::Log::clear();
        std::filesystem::remove_all(saveFolder_);
    }

    const std::filesystem::path saveFolder_ =
        std::filesystem::temp_directory_path() / ("stormysea-test-" + std::to_string(::getpid()));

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
    // A bare player for trigger volumes: a capsule tagged "Player".
    static engine::GameObject& addPlayerCapsule(engine::Scene& scene, glm::vec3 at) {
        engine::GameObject& player = scene.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition(at);
        player.addComponent<engine::CharacterController>();
        return player;
    }

    // Steps frames up to and including the next physics step.
    void physicsStep() {
        const int before = engine_.physics().stepCount();
        while (engine_.physics().stepCount() == before) step();
    }
    void runFor(double seconds) { engine_.runFor(seconds); }
    float now() const { return static_cast<float>(engine::secondsFromTicks(engine_.realTicks())); }

    engine::Engine engine_;
    bool started_ = false;
};
