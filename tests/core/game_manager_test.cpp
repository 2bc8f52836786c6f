/*
 * Checks how the level's director starts a level: where player and boat are placed, whether rain
 * and low fog are on, and in which frame each system is switched on. Tests go through startLevel,
 * which loads the level from an empty scene with a chosen game state and optional developer tools,
 * and then step on from its first frames. Later tests cover teleporting, destroying the director
 * or boat, and the timed advertisement. Game state is a static value that outlives scenes, so it
 * must be set after the engine starts and before the level loads.
 */
#include "core/game_manager.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/rain_fx.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "frontend/debug_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// Copied field by field into a DebugManager. An empty optional is a different case from flags that
// are all false: without it no such object exists in the scene, and that alone changes placement
// and rain.
struct DebugFlags {
    bool StartFromBeginning = false;
    bool DisableRainFX = false;
    bool ForceLowFog = false;
};

class GameManagerTest : public EngineTest {
protected:
    // Loads the level as the given state left it, with or without developer
    // tools, and runs its first frame.
    void startLevel(GameState state, std::optional<DebugFlags> debug = std::nullopt,
                    std::function<void(engine::Scene&)> extra = {}) {
        scenes::registerGame(engine_);
        GlobalVariablesManager::CurrentGameState = state;
        // Captures by copy because the function runs after this call has gone on, and runs again
        // when a test reloads the level; references to the parameters would dangle by then.
        engine_.scenes().add("Level", [=](engine::Scene& s) {
            scenes::buildGame(s);
            if (debug) {
                auto& tools = s.createObject("DebugManager").addComponent<DebugManager>();
                tools.StartFromBeginning = debug->StartFromBeginning;
                tools.DisableRainFX = debug->DisableRainFX;
                tools.ForceLowFog = debug->ForceLowFog;
            }
            if (extra) extra(s);
        });
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        engine_.start("Empty");
        // Starting the engine resets the state to None, so it has to be set again here, just
        // before the level that reads it is loaded.
        GlobalVariablesManager::CurrentGameState = state;
        engine_.loadScene("Level");
        step(2);
    }

    GameManager& director() { return *GameManager::instance; }
    engine::Transform& player() { return director().Player->transform(); }
    engine::Transform& boat() { return RubberBoatController::instance->transform(); }
    bool rainOn() { return RainFX::instance->gameObject().getComponent<engine::ParticleSystem>()->isPlaying(); }
    bool canMove() { return PlayerMovement::instance->canMove; }
};

struct PlacementCase {
    const char* name;
    GameState state;
    std::optional<DebugFlags> debug;
    // True expects the two start spawns. False expects the player left in place, with the boat put
    // in front of him.
    bool fromStartPoints;
    bool rain;
    bool lowFog;
};

class PlacementTest : public GameManagerTest, public ::testing::WithParamInterface<PlacementCase> {};

// The scene pose is read before the step that does the placement, and the boat's pose right after
// it. The remaining 4.5 s let start-up finish before rain, fog and game state are checked.
TEST_P(PlacementTest, PlacesPlayerAndBoatAndDecidesRainAndFog) {
    const PlacementCase& c = GetParam();
    startLevel(c.state, c.debug);
    const glm::vec3 scenePosition = player().position();
    const glm::vec3 sceneForward = player().forward();
    step();  // the placement; the boat's water-level hold moves it afterwards
    const glm::vec3 boatPosition = boat().position();
    const glm::quat boatRotation = boat().rotation();
    const glm::vec3 boatForward = boat().forward();
    runFor(4.5);

    if (c.fromStartPoints) {
        const engine::Transform& spawn = director().StartSpawn_Player->transform();
        const engine::Transform& boatSpawn = director().StartSpawn_RubberBoat->transform();
        EXPECT_NEAR(glm::distance(player().localPosition(), spawn.position()), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(boatPosition, boatSpawn.position()), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(boatRotation, boatSpawn.rotation())), 1.0f, 1e-5f);
    } else {
        EXPECT_NEAR(glm::distance(player().position(), scenePosition), 0.0f, 1e-4f) << "left where the scene put him";
        // The boat belongs 2 units ahead and 1.5 up: a player at (1, 0, 1) facing +z gives (1,
        // 1.5, 3).
        EXPECT_NEAR(glm::distance(boatPosition, scenePosition + 2.0f * sceneForward + glm::vec3(0, 1.5f, 0)), 0.0f,
                    1e-5f);
        EXPECT_NEAR(glm::distance(boatForward, sceneForward), 0.0f, 1e-5f);
    }
    EXPECT_EQ(rainOn(), c.rain);
    const auto& render = engine_.renderSettings();
    EXPECT_FLOAT_EQ(render.fogStartDistance, c.lowFog ? director().Fog_StartDistance_Low : 15.0f);
    EXPECT_FLOAT_EQ(render.fogEndDistance, c.lowFog ? director().Fog_EndDistance_Low : 220.0f);
    // Whatever state the level was entered with, it ends as InGame, which is why playing again
    // arrives with that value.
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::InGame);
}

// Coming from the menu uses the start points with or without tools. In the other states the tools
// keep the scene's placement and turn rain on, unless StartFromBeginning or DisableRainFX says
// otherwise.
INSTANTIATE_TEST_SUITE_P(
    StatesAndFlags, PlacementTest,
    ::testing::Values(
        PlacementCase{"MenuWithoutTools", GameState::Menu, std::nullopt, true, false, false},
        PlacementCase{"MenuWithTools", GameState::Menu, DebugFlags{}, true, false, false},
        PlacementCase{"MenuForcesLowFog", GameState::Menu, DebugFlags{.ForceLowFog = true}, true, false, true},
        PlacementCase{"FirstSceneWithoutTools", GameState::None, std::nullopt, true, false, false},
        PlacementCase{"PlayAgainWithoutTools", GameState::InGame, std::nullopt, true, false, false},
        PlacementCase{"FirstSceneWithTools", GameState::None, DebugFlags{}, false, true, false},
        PlacementCase{"PlayAgainWithTools", GameState::InGame, DebugFlags{}, false, true, false},
        PlacementCase{"RainDisabled", GameState::None, DebugFlags{.DisableRainFX = true}, false, false, false},
        PlacementCase{"StartFromBeginning", GameState::InGame, DebugFlags{.StartFromBeginning = true}, true, false,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame at which the graphics switch drops the quality and the player is
// switched on, counted from the level's first frame.
struct StartTimeline {
    // A value of -1 means that the event was not seen in the frames recorded.
    int qualityDrop = -1;
    int movementOn = -1;
};

class StartTimelineTest : public GameManagerTest {
protected:
    // Reads the state before each step, so frame 0 is what startLevel left behind. Quality level 0
    // lasts only briefly, which is why it is looked for in each frame and not once at the end.
    StartTimeline record() {
        StartTimeline t;
        for (int frame = 0; frame < 6; ++frame) {
            if (engine_.quality().level() == 0 && t.qualityDrop < 0) t.qualityDrop = frame;
            if (canMove() && t.movementOn < 0) t.movementOn = frame;
            step();
        }
        return t;
    }
};

// With start points the quality drops at frame 1 and movement comes on at 2. Afterwards the level
// must be back at 2, showing that the drop was temporary.
TEST_F(StartTimelineTest, StartPointsWaitOneFrameBeforeTheGraphicsSwitchAndScenePositionTwo) {
    startLevel(GameState::Menu);
    const StartTimeline fromStart = record();
    EXPECT_EQ(fromStart.qualityDrop, 1);
    EXPECT_EQ(fromStart.movementOn, 2);
    EXPECT_EQ(engine_.quality().level(), 2);
}

TEST_F(StartTimelineTest, ScenePositionWaitsTwoFrames) {
    startLevel(GameState::None, DebugFlags{});
    const StartTimeline fromScene = record();
    EXPECT_EQ(fromScene.qualityDrop, 2);
    EXPECT_EQ(fromScene.movementOn, 1);  // switched on at the placement, before the switch
}

// After startLevel one more frame still leaves the player locked, and the next switches everything
// on together. Landing sounds stay off for 3 s from there, checked at 2.9 and 3.1 s.
TEST_F(GameManagerTest, FinalSetUpHappensInOneFrameAndLandingSoundWaitsThreeSeconds) {
    startLevel(GameState::Menu);
    step();
    EXPECT_FALSE(canMove());
    step();
    EXPECT_TRUE(canMove());
    EXPECT_TRUE(SimpleInteractManager::instance->GetInteractionIsEnabled());
    EXPECT_TRUE(PauseManager::instance->Button_Pause->activeSelf());
    EXPECT_TRUE(FadeManager::instance->FadeNoir->activeSelf());
    EXPECT_TRUE(AudioManager::instance->MusicInGame->isPlaying());
    EXPECT_TRUE(director().AreaAudio_SoftWind->source()->isPlaying());
    EXPECT_FALSE(RubberBoatController::instance->OnUseRubberBoat.empty());
    EXPECT_FALSE(PlayerMovement::instance->GetCanPlayLandingAudio());
    runFor(2.9);
    EXPECT_FALSE(PlayerMovement::instance->GetCanPlayLandingAudio());
    runFor(0.2);
    EXPECT_TRUE(PlayerMovement::instance->GetCanPlayLandingAudio());
}

TEST_F(GameManagerTest, PreparesInterfaceAndLoadsTheSavedFlagsBeforeTheFirstFrame) {
    // Saved before the level is loaded, because the director reads its flags during start-up.
    engine::SaveStore::standard().saveBool("hasAlready_FinishedTheGame_Once", true);
    startLevel(GameState::Menu);
    EXPECT_TRUE(director().Get_hasAlreadyFinishedTheGameOnce());
    EXPECT_FALSE(director().GetInAppReviewPopupAlreadyShown());
    EXPECT_TRUE(director().Get_Ads_CanShowInterstitial_Pause());
    EXPECT_TRUE(director().InGameUI->activeSelf());
    for (const auto* hidden : {&director().EndGameUI, &director().LoadingScreen, &director().ChairSittingUI})
        EXPECT_FALSE((*hidden)->activeSelf());
}

TEST_F(GameManagerTest, ShaderVariantsWarmUpOnMobileOnlyAndOnlyOnce) {
    // Has to be set before startLevel, since the warm-up has already been decided when that
    // returns.
    engine_.device().isMobilePlatform = true;
    startLevel(GameState::Menu);
    EXPECT_EQ(director().ShaderVariantCollection->warmUpCount, 1);
    engine_.loadScene("Level");
    step(2);
    EXPECT_EQ(director().ShaderVariantCollection->warmUpCount, 1);
}

TEST_F(GameManagerTest, ShaderVariantsAreLeftColdOnTheDesktop) {
    startLevel(GameState::Menu);
    EXPECT_EQ(director().ShaderVariantCollection->warmUpCount, 0);
}

// Walking is switched off first, to show that a teleport enables looking without giving movement
// back. The 300 degrees come out as a yaw of -60, the same heading in the signed form that
// MouseLook keeps.
TEST_F(GameManagerTest, TeleportSwitchesLookingOnAndLeavesWalkingAlone) {
    startLevel(GameState::Menu);
    runFor(0.1);
    PlayerManager& rig = *PlayerManager::instance;
    rig.SetPlayerMovement(false);
    const glm::quat turned = engine::quatFromEuler({0.0f, 300.0f, 0.0f});
    director().TeleportPlayerToPositionAndRotation({5.0f, 2.0f, 7.0f}, turned);
    EXPECT_EQ(player().position(), glm::vec3(5.0f, 2.0f, 7.0f));
    EXPECT_TRUE(MouseLook::instance->canLook);
    EXPECT_NEAR(MouseLook::instance->yaw, -60.0f, 1e-3f);
    EXPECT_FALSE(canMove());
    EXPECT_TRUE(director().Player->getComponent<engine::CharacterController>()->enabled());
}

// Two handlers are on the event, the director's and the listener's. Destroying the director must
// take away its own and leave the other callable.
TEST_F(GameManagerTest, DestroyingTheDirectorRemovesOnlyItsOwnBoatHandler) {
    struct Listener : engine::Component {
        int calls = 0;
        void OnUse() { ++calls; }
    };
    Listener* listener = nullptr;
    // The pointer is filled while the scene is being built, inside startLevel, and is valid once
    // that returns.
    startLevel(GameState::Menu, std::nullopt,
               [&](engine::Scene& s) { listener = &s.createObject("listener").addComponent<Listener>(); });
    runFor(0.1);
    engine::Event& onUse = RubberBoatController::instance->OnUseRubberBoat;
    onUse.add(*listener, &Listener::OnUse);
    ASSERT_EQ(onUse.handlerCount(), 2u);
    engine_.destroy(director().gameObject());
    step();
    EXPECT_EQ(onUse.handlerCount(), 1u);
    onUse.raise();
    EXPECT_EQ(listener->calls, 1);
}

// The boat goes first, so the director is destroyed when the event it subscribed to is already
// gone. The frames between let each destruction take effect, and no error may be logged at any
// point of the test.
TEST_F(GameManagerTest, TearingTheLevelDownInAnyOrderIsSafe) {
    startLevel(GameState::Menu);
    runFor(0.1);
    engine_.destroy(RubberBoatController::instance->gameObject());
    step();
    engine_.destroy(director().gameObject());
    step();
    engine_.loadScene("Empty");
    step();
    for (const auto& entry : engine::Log::entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// InGame is set beforehand so that the reset to None at engine start is visible. The level then
// moves it to InGame, and loading the scene again must not reset it.
TEST_F(GameManagerTest, ProgramLoadSetsNoStateOnceAndSceneLoadsKeepIt) {
    scenes::registerGame(engine_);
    GlobalVariablesManager::CurrentGameState = GameState::InGame;
    engine_.start("Game");
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::None);
    runFor(0.1);
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::InGame);
    engine_.loadScene("Game");
    step();
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::InGame);
}

class InterstitialTest : public GameManagerTest {
protected:
    // Two more frames complete start-up, so the tests begin with the player switched on and time
    // running.
    void SetUp() override {
        startLevel(GameState::Menu);
        step(2);
    }
};

// In 250 s the 120 s timer runs out twice. With nothing to show, it must neither stop game time
// nor withhold the pause advertisement.
TEST_F(InterstitialTest, WithoutAnAdvertisementTheCountJustRestarts) {
    runFor(250.0);
    EXPECT_EQ(engine_.advertising().interstitialsShown, 0);
    EXPECT_TRUE(director().Get_Ads_CanShowInterstitial_Pause());
    EXPECT_EQ(engine_.timeScale(), 1.0f);
}

// At 119.9 s nothing has happened; at 120.1 s game time stands still and the overlay is up. The
// advertisement follows within a second and time runs again within the next. From there the pause
// advertisement is still withheld at 19.9 s and allowed at 20.1 s.
TEST_F(InterstitialTest, ShowsOnTheTimerPausedAndWithholdsThePauseAdvertisementForTwentySeconds) {
    engine_.advertising().interstitialAvailable = true;
    runFor(119.9);
    EXPECT_EQ(engine_.advertising().interstitialsShown, 0);
    runFor(0.2);
    EXPECT_EQ(engine_.timeScale(), 0.0f);
    EXPECT_TRUE(FadeManager::instance->FadeNoir->activeSelf());
    runFor(1.0);
    EXPECT_EQ(engine_.advertising().interstitialsShown, 1);
    EXPECT_FALSE(director().Get_Ads_CanShowInterstitial_Pause());
    runFor(1.0);
    EXPECT_EQ(engine_.timeScale(), 1.0f);
    runFor(19.9);
    EXPECT_FALSE(director().Get_Ads_CanShowInterstitial_Pause());
    runFor(0.2);
    EXPECT_TRUE(director().Get_Ads_CanShowInterstitial_Pause());
}

// The 200 s at time scale 0 must not count: only 100 s of game time pass, short of the 120 needed,
// although 300 s were run.
TEST_F(InterstitialTest, PausedTimeDoesNotCount) {
    engine_.advertising().interstitialAvailable = true;
    engine_.setTimeScale(0.0f);
    runFor(200.0);
    engine_.setTimeScale(1.0f);
    runFor(100.0);
    EXPECT_EQ(engine_.advertising().interstitialsShown, 0);
}

}  // namespace
