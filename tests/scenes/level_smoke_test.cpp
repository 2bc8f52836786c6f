#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "player/player_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

class LevelSmokeTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void start(const char* scene) {
        scenes::registerGame(engine_);
        engine_.start(scene);
    }
    void expectNoErrors() {
        for (const auto& entry : engine::Log::entries())
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
};

TEST_P(LevelSmokeTest, RunsHalfAMinuteWithoutAnError) {
    start(GetParam());
    runFor(30.0);
    expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelSmokeTest, ::testing::Values("StartScreen", "Menu", "Game", "GameDev", "GameTestRun"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LevelSmokeTest, ThePlayerWalksTowardsTheJettyAndTheGamePausesOnEscape) {
    start("Game");
    runFor(2.0);
    engine::Transform& body = PlayerManager::instance->transform();
    const glm::vec3 before = body.position();
    engine_.input().keyDown(engine::Key::W);
    runFor(2.0);
    engine_.input().keyUp(engine::Key::W);
    const glm::vec3 walked = body.position() - before;
    EXPECT_GT(walked.z, 2.0f);  // forward, towards the jetty
    EXPECT_GT(body.position().y, before.y - 0.05f);  // on the ground, not falling
    engine_.input().keyDown(engine::Key::Escape);
    step();
    engine_.input().keyUp(engine::Key::Escape);
    step();
    EXPECT_EQ(engine_.timeScale(), 0.0f);
    const glm::vec3 paused = body.position();
    engine_.input().keyDown(engine::Key::W);
    runFor(1.0);
    EXPECT_EQ(body.position(), paused);
    engine_.input().keyUp(engine::Key::W);
    engine_.input().keyDown(engine::Key::Escape);
    step();
    engine_.input().keyUp(engine::Key::Escape);
    step(2);
    EXPECT_EQ(engine_.timeScale(), 1.0f);
    expectNoErrors();
}

}  // namespace
