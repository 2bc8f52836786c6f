#include <string>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/input/input_system.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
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

TEST_F(LevelSmokeTest, ThePlayerWalksAlongTheJettyAndTheGamePausesOnEscape) {
    start("Game");
    runFor(2.0);
    engine::Transform& body = PlayerManager::instance->transform();
    const glm::vec3 before = body.position();
    engine_.input().keyDown(engine::Key::W);
    runFor(2.0);
    engine_.input().keyUp(engine::Key::W);
    const glm::vec3 walked = body.position() - before;
    EXPECT_GT(walked.z, 2.0f);  // forward along the jetty
    EXPECT_NEAR(body.position().y, before.y, 0.05f);  // on its planks, not falling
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

// Boards the boat from the jetty's edge beside it.
void board(engine::Engine& engine) {
    const glm::vec3 boatAt = RubberBoatController::instance->transform().position();
    // At the jetty's edge beside the boat, looking at its hull.
    GameManager::instance->TeleportPlayerToPositionAndRotation({1.1f, 0.57f, boatAt.z},
                                                               engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    MouseLook::instance->VirtualCamera->transform().setLocalEulerAngles({45.0f, 0.0f, 0.0f});
    MouseLook::instance->SetPlayerHeadMovement(true);
    engine.stepFrames(3);
    ASSERT_NE(SimpleInteractManager::instance->GetRaycastedInteractiveItem(), nullptr);
    engine.input().keyDown(engine::Key::E);
    engine.stepFrame();
    engine.input().keyUp(engine::Key::E);
    engine.runFor(1.5);
    ASSERT_TRUE(RubberBoatController::instance->GetIsControllingRubberBoat());
}

TEST_F(LevelSmokeTest, FromTheJettyEdgeThePlayerBoardsTheBoatAndPaddlesAway) {
    start("Game");
    runFor(4.0);
    RubberBoatController& boat = *RubberBoatController::instance;
    const glm::vec3 boatAt = boat.transform().position();
    board(engine_);

    engine_.input().keyDown(engine::Key::W);
    runFor(3.0);
    engine_.input().keyUp(engine::Key::W);
    EXPECT_GT(glm::distance(boat.transform().position(), boatAt), 2.0f);
    expectNoErrors();
}

TEST_F(LevelSmokeTest, TheMaelstromSwallowsTheBoatAndGivesItBackOnTheSideItCameFrom) {
    start("Game");
    runFor(4.0);
    board(engine_);
    RubberBoatController& boat = *RubberBoatController::instance;
    boat.startRoutine(boat.TeleportRubberBoatWithRotation({60.0f, 0.0f, 172.0f}, engine::quatFromEuler({0.0f, 0.0f, 0.0f})));
    step(2);
    engine_.input().keyDown(engine::Key::W);
    runFor(8.0);
    engine_.input().keyUp(engine::Key::W);
    runFor(5.0);
    const glm::vec3 at = boat.transform().position();
    EXPECT_NEAR(at.x, 60.0f, 1.5f);  // side A's respawn point, 30 m south of the centre
    EXPECT_NEAR(at.z, 170.0f, 3.0f);
    EXPECT_TRUE(boat.GetIsControllingRubberBoat());
    expectNoErrors();
}

}  // namespace

namespace {

TEST_F(LevelSmokeTest, APlayerWhoWalksIntoTheHoleComesBackOnTheSideHeCameFrom) {
    start("Game");
    runFor(4.0);
    // On the shore east of the hole, walking west into it.
    GameManager::instance->TeleportPlayerToPositionAndRotation({-3.0f, 0.02f, -26.0f},
                                                               engine::quatFromEuler({0.0f, 270.0f, 0.0f}));
    engine_.input().keyDown(engine::Key::W);
    runFor(3.5);
    engine_.input().keyUp(engine::Key::W);
    runFor(3.0);
    const glm::vec3 at = PlayerManager::instance->transform().position();
    EXPECT_NEAR(at.x, -4.0f, 0.6f);  // the hole's east respawn point
    EXPECT_NEAR(at.z, -26.0f, 0.6f);
    EXPECT_GT(at.y, -0.1f);
    expectNoErrors();
}

}  // namespace
