/*
 * Runs whole scenes in the engine and looks for errors in its log. The parameterised test leaves
 * each listed scene to itself for thirty seconds, while the others drive the player in the level
 * by keys or by on-screen controls and measure his body. Each test calls start() first, since the
 * player and the scene's objects are looked up afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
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
    // Walks the whole log with EXPECT, so that every error is listed with its text and not just
    // the first.
    void expectNoErrors() {
        for (const auto& entry : engine::Log::entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
};

TEST_P(LevelSmokeTest, RunsHalfAMinuteWithoutAnError) {
    start(GetParam());
    runFor(30.0);
    expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelSmokeTest,
                         ::testing::Values("StartScreen", "Menu", "Game", "GameDev", "GameTestRun"),
                         [](const auto& info) { return std::string(info.param); });

// Uses the parameterised fixture through TEST_F, so GetParam() has no value here and the scene is
// named outright.
TEST_F(LevelSmokeTest, ThePlayerWalksTowardsTheJettyAndTheGamePausesOnEscape) {
    start("Game");
    runFor(2.0);
    engine::Transform& body = PlayerManager::instance->transform();
    const glm::vec3 before = body.position();
    engine_.input().keyDown(engine::Key::W);
    runFor(2.0);
    engine_.input().keyUp(engine::Key::W);
    const glm::vec3 walked = body.position() - before;
    EXPECT_GT(walked.z, 2.0f);                       // forward, towards the jetty
    EXPECT_GT(body.position().y, before.y - 0.05f);  // on the ground, not falling
    // Press and release fall in separate frames, so that the Escape further down is a new press
    // and not a key still held.
    engine_.input().keyDown(engine::Key::Escape);
    step();
    engine_.input().keyUp(engine::Key::Escape);
    step();
    EXPECT_EQ(engine_.timeScale(), 0.0f);
    const glm::vec3 paused = body.position();
    engine_.input().keyDown(engine::Key::W);
    runFor(1.0);
    // Exact equality is meant: with W held for a second at time scale 0, the body may not shift at
    // all.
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

namespace {

// The phone's on-screen controls reach the player: the crouch button lowers
// him, the held sprint area runs him forward on his own.
TEST_F(LevelSmokeTest, TheOnScreenCrouchButtonAndSprintAreaWorkThePlayer) {
    // Set before start(), so that the scene already finds a mobile platform when it comes up.
    engine_.device().isMobilePlatform = true;
    start("Game");
    runFor(3.0);
    engine::GameObject& player = PlayerManager::instance->gameObject();
    const auto& body = *player.getComponent<engine::CharacterController>();
    // A copy of the height, whereas body is a reference that follows the controller as it crouches
    // and stands.
    const float standing = body.height;
    engine_.activeScene().find("Button_Crouch")->getComponent<engine::OnScreenButton>()->press();
    runFor(1.0);
    EXPECT_LT(body.height, standing) << "crouched";
    // The same button toggles: the first press crouches, this one stands him up again.
    engine_.activeScene().find("Button_Crouch")->getComponent<engine::OnScreenButton>()->press();
    runFor(1.0);
    EXPECT_FLOAT_EQ(body.height, standing) << "standing again";

    const glm::vec3 before = player.transform().position();
    auto& sprint = *engine_.activeScene().find("Button_Sprint")->getComponent<engine::HoldArea>();
    sprint.pointerDown();
    runFor(1.0);
    sprint.pointerUp();
    // No movement key is down, so the distance comes from the held area; it is measured in any
    // direction.
    EXPECT_GT(glm::length(player.transform().position() - before), 2.0f) << "ran while the area was held";
    expectNoErrors();
}

}  // namespace
