/*
 * Exercises the DebugManager's teleports, tab-out, speed mode, test buttons and save deletion, and
 * then the scenes that do or do not carry developer tools. The DebugManagerTest cases build the
 * game level, add the tools and their teleport list in code, and wait until the player has
 * control. DevScenesTest loads the registered scenes as they are and works them by clicks and
 * keys. Managers are reached through their static instances, so a level has to be running before
 * the accessors are called. Leaving the boat takes time, hence the frame counts around the
 * teleports.
 */
#include "frontend/debug_manager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/preference_store.h"
#include "engine/save/save_store.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "frontend/test_robo.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/water/trigger_disembark_zone.h"
#include "scenes/boat_prefab.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// The height at which the boat floats, shared by the boat prefab and the boat positions below.
constexpr float kSea = 0.3f;
// At 60 frames a second 0.75 s is 45 frames, so boarding counts 46 and leaving 47.
constexpr int kBoardingFrames = 46;  // 0.75 s and one frame
constexpr int kLeavingFrames = 47;   // 0.75 s and two frames
constexpr glm::vec3 kBoatAtSea{0.0f, kSea, 9.0f};
// Where leaving the boat puts the player. It is 11 units from kBoatAtSea along z, so a player left
// ashore cannot be mistaken for one still at the boat.
constexpr prefabs::Spot kAshoreSpot{{0.0f, 0.6f, -2.0f}, 180.0f};
constexpr prefabs::Spot kBoatSpot{{3.0f, kSea, 9.0f}, 90.0f};

// Destinations on the level's ground, taken from its places.
constexpr const char* kSpotNames[] = {"StartSpawn_Player", "Hole_Respawn_SideB", "Hole_Respawn_SideC"};

// destinationsActive may be shorter than three entries but not longer, because addTools uses the
// entry's index to read kSpotNames.
struct Level {
    // One entry per child of the teleport list: whether it is active at the first frame.
    std::vector<bool> destinationsActive{true, true, true};
    // A boat with all its parts at sea, in a shore zone, instead of the level's stand-in.
    bool paddleableBoat = false;
};

// The level started from its scene position with the developer tools, past
// its start-up, the player on foot on the jetty.
class DebugManagerTest : public EngineTest {
protected:
    void startLevel(const Level& level = {}) {
        scenes::registerGame(engine_);
        // The scene registry keeps this builder after startLevel has returned, so level is
        // captured by value: the default argument is a temporary that is gone by then.
        engine_.scenes().add("Level", [this, level](engine::Scene& s) {
            // Has to run before addTools, which looks up the level's places by name to position
            // the teleport spots.
            scenes::buildGame(s);
            if (level.paddleableBoat) addPaddleableBoat(s);
            addTools(s, level.destinationsActive);
        });
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        // The engine starts on an empty scene so that the state can be InGame before the level's
        // objects exist.
        engine_.start("Empty");
        GlobalVariablesManager::CurrentGameState = GameState::InGame;
        engine_.loadScene("Level");
        runFor(1.0);
        // Like other fatal assertions in helpers, this ends only startLevel and not the test that
        // called it.
        ASSERT_TRUE(movement().canMove && look().canLook) << "the start-up has handed the player control";
        // The boat goes to the point at which its shore zone was created, so that leaving it there
        // finds the zone. The two frames after it let the new position take effect.
        if (level.paddleableBoat) boat().transform().setPosition(kBoatAtSea);
        step(2);
    }

    // Wires the tools by hand: the three actions come from the standard asset's "Debug" map,
    // through which pressKey reaches them. The spots become children of one list object in index
    // order, the order in which the teleports walk them.
    void addTools(engine::Scene& s, const std::vector<bool>& destinationsActive) {
        auto& tools = s.createObject("DebugManager").addComponent<DebugManager>();
        engine::InputActionMap& actions = *engine::InputActionAsset::standard()->findActionMap("Debug");
        tools.Tab_Action = actions.findAction("Tab");
        tools.BackQuote_Action = actions.findAction("BackQuote");
        tools.E_Action = actions.findAction("E");
        actions.enable();
        GameObject& list = s.createObject("TeleportList");
        for (std::size_t i = 0; i < destinationsActive.size(); ++i) {
            GameObject& spot = s.createObject("Spot" + std::to_string(i), &list);
            // Recorded under the same index as the child, so the tests can compare a landing with
            // spotPositions_ by spot number.
            spotPositions_.push_back(s.find(kSpotNames[i])->transform().position());
            spot.transform().setPosition(spotPositions_[i]);
            // Spot i faces 90 * i degrees, so 0, 90 and 180. The yaw alone then tells which spot
            // the player was sent to.
            spot.transform().setEulerAngles({0.0f, 90.0f * static_cast<float>(i), 0.0f});
            // Set while the scene is being built, because activity at the first frame decides
            // which children become destinations.
            spot.setActive(destinationsActive[i]);
            spots_.emplace_back(spot);
        }
        tools.TeleportList_Parent = &list;
    }

    // The joystick and the exit button are there to complete the boat's controls; the tests board
    // through OnInteract.
    void addPaddleableBoat(engine::Scene& s) {
        engine::InputActionMap& inGame = *engine::InputActionAsset::standard()->findActionMap("InGame");
        auto& joystick = s.createObject("BoatJoystick").addComponent<engine::OnScreenJoystick>();
        auto& exitButton = s.createObject("BoatExit").addComponent<engine::OnScreenButton>();
        prefabs::addRubberBoat(s, {inGame.findAction("Move"), &joystick, &exitButton}, kSea);
        prefabs::addDisembarkZone(s, "Harbour", kBoatAtSea, {20.0f, 4.0f, 20.0f}, kAshoreSpot, kBoatSpot);
    }

    // Interacts with the boat and waits out the boarding plus one spare frame. It needs a level
    // started with paddleableBoat.
    void board() {
        boat().OnInteract();
        step(kBoardingFrames + 1);
        ASSERT_TRUE(boat().isControllingRubberBoat);
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press
    // and not as the same key still held.
    void pressKey(engine::Key key) {
        engine_.input().keyDown(key);
        step();
        engine_.input().keyUp(key);
        step();
    }

    DebugManager& tools() { return *DebugManager::instance; }
    RubberBoatController& boat() { return *RubberBoatController::instance; }
    PlayerMovement& movement() { return *PlayerMovement::instance; }
    MouseLook& look() { return *MouseLook::instance; }
    engine::Transform& player() { return GameManager::instance->Player->transform(); }
    // Being seated is judged by parenting: aboard, the player hangs under the boat's seat object.
    bool seated() { return player().parent() == &boat().PlayerPositionInBoat->transform(); }
    engine::Device& device() { return engine_.device(); }

    std::vector<engine::Handle<GameObject>> spots_;
    std::vector<glm::vec3> spotPositions_;

    // The default tolerance suits checks made straight after a teleport. Checks made after more
    // frames pass 0.05, since the player's own movement has run in between.
    static bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::length(a - b) <= tolerance; }
};

// ------------------------------------------------------------ teleports

enum class Press { Next, Previous };

// presses and spots run in parallel and must have the same length, as the test reads both with one
// index.
struct WalkCase {
    const char* name;
    std::vector<Press> presses;
    std::vector<int> spots;  // where each press lands
};

class TeleportWalkTest : public DebugManagerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TeleportWalkTest, EachPressMovesOneDestinationAndWrapsAtTheEnds) {
    startLevel();
    const WalkCase& c = GetParam();
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        if (c.presses[i] == Press::Next)
            tools().TeleportNextDestination();
        else
            tools().TeleportPreviousDestination();
        const int spot = c.spots[i];
        // Checked before any frame is stepped: on foot the teleport has to happen within the call.
        EXPECT_TRUE(near(player().position(), spotPositions_[spot]))
            << "press " << i << " should land on spot " << spot;
        EXPECT_NEAR(player().eulerAngles().y, 90.0f * static_cast<float>(spot), 0.01f) << "press " << i;
        step();
    }
}

// The walk starts at index 0 with three destinations, so Next gives 1, 2, 0 and Previous gives 2,
// 1, 0. The last case crosses the wrap in both directions: 0 to 2, back to 0, then on to 1.
INSTANTIATE_TEST_SUITE_P(
    Destinations, TeleportWalkTest,
    ::testing::Values(WalkCase{"NextFromTheStart", {Press::Next, Press::Next, Press::Next}, {1, 2, 0}},
                      WalkCase{"PreviousFromTheStart", {Press::Previous, Press::Previous, Press::Previous}, {2, 1, 0}},
                      WalkCase{"BackAndForthAcrossTheWrap", {Press::Previous, Press::Next, Press::Next}, {2, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugManagerTest, AChildInactiveAtTheFirstFrameNeverBecomesADestination) {
    startLevel({.destinationsActive = {true, false, true}});
    // Activated after the manager has collected its destinations, so it would turn up only if the
    // list were read again.
    spots_[1]->setActive(true);
    step();

    tools().TeleportNextDestination();
    EXPECT_TRUE(near(player().position(), spotPositions_[2])) << "the second destination is the third child";
    step();
    tools().TeleportNextDestination();
    EXPECT_TRUE(near(player().position(), spotPositions_[0])) << "two destinations: the next wraps to the first";
}

TEST_F(DebugManagerTest, ATeleportWhilePaddlingFollowsTheEndOfTheLeaving) {
    startLevel({.paddleableBoat = true});
    board();

    tools().TeleportNextDestination();
    // 42 frames are 0.7 s, still inside the 0.75 s of leaving. The six below make 48, one past
    // kLeavingFrames, when both the leaving and the teleport must be done.
    step(kLeavingFrames - 5);
    EXPECT_TRUE(seated()) << "the leaving's fades and waits come first";
    EXPECT_FALSE(near(player().position(), spotPositions_[1], 0.5f));

    step(6);
    EXPECT_FALSE(boat().isControllingRubberBoat);
    EXPECT_FALSE(seated());
    EXPECT_TRUE(near(player().position(), spotPositions_[1], 0.05f))
        << "the teleport wins over the shore spot the leaving put the player at";
    EXPECT_TRUE(movement().canMove && look().canLook);
}

// With nothing to go to, the teleport has no index to use: the boat is still
// left, then nothing more happens.
struct EmptyCase {
    const char* name;
    bool paddling;
    Press press;
};

class EmptyDestinationsTest : public DebugManagerTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyDestinationsTest, LeavesTheBoatLogsAndStaysPut) {
    const EmptyCase& c = GetParam();
    // The list has two children, both inactive, so it is the count of usable destinations that is
    // zero and not the count of children.
    startLevel({.destinationsActive = {false, false}, .paddleableBoat = c.paddling});
    if (c.paddling) board();
    const glm::vec3 before = player().position();

    if (c.press == Press::Next)
        tools().TeleportNextDestination();
    else
        tools().TeleportPreviousDestination();
    // The wait applies on foot too, so that a teleport that came late would still be noticed.
    step(kLeavingFrames + 1);

    EXPECT_EQ(tools().GetTeleportDestinationCount(), 0u);
    EXPECT_TRUE(engine::Log::contains("DebugManager: no teleport destination, the teleport does nothing"));
    if (c.paddling) {
        EXPECT_FALSE(boat().isControllingRubberBoat);
        EXPECT_TRUE(near(player().position(), kAshoreSpot.position, 0.05f)) << "left at the shore spot, not moved on";
    } else {
        EXPECT_TRUE(near(player().position(), before, 0.05f));
    }
}

INSTANTIATE_TEST_SUITE_P(NoDestinations, EmptyDestinationsTest,
                         ::testing::Values(EmptyCase{"NextOnFoot", false, Press::Next},
                                           EmptyCase{"PreviousOnFoot", false, Press::Previous},
                                           EmptyCase{"NextWhilePaddling", true, Press::Next}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ tab-out

struct TabCase {
    const char* name;
    engine::Key key;
    bool paddling;
    bool editor;
};

class TabOutTest : public DebugManagerTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOutTest, SwitchesLookingAndOnFootWalkingAndFreesThePointer) {
    const TabCase& c = GetParam();
    startLevel({.paddleableBoat = c.paddling});
    if (c.paddling) board();
    // Changed after the level has started, so it bears on the tab-out alone.
    device().isEditor = c.editor;
    // Read after boarding. In the boat canMove has to keep whatever value boarding gave it, while
    // on foot it must go to false and then back to true.
    const bool walkingBefore = movement().canMove;

    pressKey(c.key);
    EXPECT_FALSE(look().canLook);
    EXPECT_EQ(movement().canMove, c.paddling ? walkingBefore : false) << "in the boat only looking is switched";
    EXPECT_EQ(device().cursorLock, c.editor ? engine::CursorLock::None : engine::CursorLock::Confined);
    EXPECT_TRUE(device().cursorVisible);

    // The second press has to undo the first completely: looking, walking, pointer lock and
    // visibility.
    pressKey(c.key);
    EXPECT_TRUE(look().canLook);
    EXPECT_EQ(movement().canMove, c.paddling ? walkingBefore : true);
    EXPECT_EQ(device().cursorLock, engine::CursorLock::Locked);
    EXPECT_FALSE(device().cursorVisible);
}

// Tab and back quote must act alike, and so both are tried on foot and in the boat. The editor
// case is the one that expects an unconfined pointer.
INSTANTIATE_TEST_SUITE_P(Keys, TabOutTest,
                         ::testing::Values(TabCase{"TabOnFoot", engine::Key::Tab, false, false},
                                           TabCase{"BackQuoteOnFootInTheEditor", engine::Key::Backquote, false, true},
                                           TabCase{"TabWhilePaddling", engine::Key::Tab, true, false},
                                           TabCase{"BackQuoteWhilePaddling", engine::Key::Backquote, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugManagerTest, TheMobilePointerRuleDoesNotHoldBackTheTabOut) {
    startLevel();
    // Turns on the look component's flag alone, then toggles by calling ShowTable directly instead
    // of through a key.
    look().UseMobileInput = true;
    tools().ShowTable();
    EXPECT_FALSE(look().canLook);
    tools().ShowTable();
    EXPECT_EQ(device().cursorLock, engine::CursorLock::Locked) << "locked on every platform";
    EXPECT_FALSE(device().cursorVisible);
}

// ------------------------------------------------------------ speed mode

TEST_F(DebugManagerTest, SpeedModeMultipliesTheWalkingSpeedThatHoldsAndFootstepsResetIt) {
    startLevel({.paddleableBoat = true});
    const float walk = movement().WalkSpeed;
    const auto& body = *boat().gameObject().getComponent<engine::Rigidbody>();
    // Kept because switching off must bring back this very value, whereas the walking speed is
    // scaled.
    const float drag = body.drag;

    pressKey(engine::Key::E);
    EXPECT_FLOAT_EQ(movement().WalkSpeed, walk * 4.0f);
    EXPECT_FLOAT_EQ(body.drag, 5.0f);
    EXPECT_FLOAT_EQ(body.angularDrag, 25.0f);

    movement().PlayFootstep();
    EXPECT_FLOAT_EQ(movement().WalkSpeed, walk) << "a footstep sets the surface's speed anew";
    EXPECT_FLOAT_EQ(body.drag, 5.0f) << "the boat keeps its super-fast setting";

    // Switching off multiplies the speed that holds by a quarter. Without the footstep that would
    // undo the factor of 4; after it, a walking speed of 3 goes 3, 12, 3, 0.75, and the next
    // footstep makes it 3 again.
    tools().ToggleSpeed();
    EXPECT_FLOAT_EQ(movement().WalkSpeed, walk * 0.25f) << "off after a footstep: a quarter of the normal speed";
    EXPECT_FLOAT_EQ(body.drag, drag);

    movement().PlayFootstep();
    EXPECT_FLOAT_EQ(movement().WalkSpeed, walk);
}

// ------------------------------------------------------------ test buttons and save deletion

TEST_F(DebugManagerTest, Test2PutsTheBoatAheadOfThePlayerLookingHisWay) {
    startLevel();
    // Turned to face +x, so that 2 ahead and 1.5 up is the offset (2, 1.5, 0). An offset fixed
    // along the world's z would not pass.
    player().setEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec3 feet = player().position();

    tools().OnClick_Button_Test2();
    const engine::Transform& pose = boat().transform();
    EXPECT_TRUE(near(pose.position(), feet + glm::vec3(2.0f, 1.5f, 0.0f)));
    EXPECT_TRUE(near(pose.forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(near(pose.up(), engine::kWorldUp));
}

TEST_F(DebugManagerTest, Test1FlipsEachListedObjectByItsActivityInTheHierarchy) {
    startLevel();
    engine::Scene& s = GameManager::instance->Player->scene();
    GameObject& shown = s.createObject("Shown");
    GameObject& hidden = s.createObject("Hidden");
    hidden.setActive(false);
    GameObject& parent = s.createObject("HiddenParent");
    // This child is active itself but hidden by its parent. Flipping by its own flag would switch
    // it off; going by the hierarchy it counts as inactive and is set active.
    GameObject& underHidden = s.createObject("UnderHidden", &parent);
    parent.setActive(false);
    tools().ListObjectsToDisable = {&shown, &hidden, &underHidden};

    tools().OnClick_Button_Test1();
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_TRUE(underHidden.activeSelf()) << "inactive in the hierarchy counts as inactive";
}

TEST_F(DebugManagerTest, DeleteSaveFileClearsSaveAndPreferencesButNotTheConsent) {
    engine::SaveStore& save = engine::SaveStore::standard();
    engine::PreferenceStore& prefs = engine::PreferenceStore::standard();
    // Saved before the level starts so that the GameManager loads it. The last check shows that
    // deleting the file leaves the loaded value alone.
    save.saveBool("hasAlready_FinishedTheGame_Once", true);
    startLevel();
    save.saveInt("QualityLevelIndex", 1);
    // This preference has to go with the others. It is separate from the consent service's own
    // file, which has to stay.
    prefs.saveString("privacy.consent", "yes");
    const std::filesystem::path consentFile = engine_.services().consent.file();
    std::filesystem::create_directories(consentFile.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the deletion runs.
    std::ofstream(consentFile) << "{}";

    tools().DeleteSaveFile();

    EXPECT_TRUE(engine::Log::contains("SaveFile and PlayersPrefs Deleted!"));
    EXPECT_FALSE(std::filesystem::exists(save.file()));
    EXPECT_FALSE(save.keyExists("hasAlready_FinishedTheGame_Once"));
    EXPECT_FALSE(save.keyExists("QualityLevelIndex"));
    EXPECT_FALSE(prefs.keyExists("privacy.consent"));
    EXPECT_FALSE(std::filesystem::exists(prefs.file()));
    EXPECT_TRUE(std::filesystem::exists(consentFile)) << "the consent service keeps its own file";
    EXPECT_TRUE(GameManager::instance->Get_hasAlreadyFinishedTheGameOnce()) << "the running level keeps what it loaded";
}

TEST_F(DebugManagerTest, ToggleDebugMenuShowsTheMenuFirst) {
    startLevel();
    GameObject& menu = GameManager::instance->Player->scene().createObject("Menu");
    // Hidden before it is handed to the tools, so the first toggle has to show it and the second
    // has to hide it.
    menu.setActive(false);
    tools().DebugMenu = &menu;

    tools().ToggleDebugMenu();
    EXPECT_TRUE(menu.activeSelf());
    tools().ToggleDebugMenu();
    EXPECT_FALSE(menu.activeSelf());
}

// ------------------------------------------------------------ the scenes

class DevScenesTest : public EngineTest {
protected:
    // Takes the same route as startLevel, with the state set between the empty scene and the real
    // one, but adds nothing to the scene it loads.
    void open(const char* name) {
        scenes::registerGame(engine_);
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        engine_.start("Empty");
        GlobalVariablesManager::CurrentGameState = GameState::InGame;
        engine_.loadScene(name);
        runFor(1.0);
    }
    // Gives false both when the active scene has no object of that name and when the interface
    // does not take the click. An object that is found must carry an Image.
    bool click(const char* name) {
        const GameObject* object = engine_.activeScene().find(name);
        if (object == nullptr) return false;
        const engine::ScreenRect rect = engine::placedRect(*object->getComponent<engine::Image>());
        return engine_.interface().click(rect.centre());
    }
};

TEST_F(DevScenesTest, TheNormalLevelHoldsNoDeveloperTools) {
    open("Game");
    EXPECT_EQ(engine_.findFirstComponent<DebugManager>(), nullptr);
    EXPECT_EQ(engine_.findFirstComponent<TestRobo>(), nullptr);
}

TEST_F(DevScenesTest, TheDeveloperLevelStartsWhereTheSceneIsWithItsMenuAndKeys) {
    open("GameDev");
    ASSERT_NE(engine_.findFirstComponent<DebugManager>(), nullptr);
    DebugManager& tools = *DebugManager::instance;
    // Adds one for each object with a disembark zone, the comparison counting as 0 or 1. With
    // three landings the tools must report four destinations.
    std::size_t landings = 0;
    for (const auto& object : engine_.activeScene().objects())
        landings += object->getComponent<Trigger_DisembarkZone>() != nullptr;
    EXPECT_EQ(tools.GetTeleportDestinationCount(), 1 + landings) << "the start and every landing";
    EXPECT_FALSE(tools.DebugMenu->activeSelf());
    EXPECT_TRUE(PlayerMovement::instance->canMove) << "the start-up let the player go where the scene put him";

    EXPECT_TRUE(click("Button_Debug"));
    EXPECT_TRUE(tools.DebugMenu->activeSelf());
    EXPECT_TRUE(click("Button_Next"));
    const engine::Transform& player = GameManager::instance->Player->transform();
    // The walk starts at index 0, so one Next leads to the child at index 1.
    const engine::Transform& second = *tools.TeleportList_Parent->transform().children()[1];
    EXPECT_LT(glm::length(player.position() - second.position()), 1e-3f);

    // The key stays down, since a single change is wanted here. The debug menu is still open when
    // the pause button is clicked, so the two must not overlap.
    engine_.input().keyDown(engine::Key::Tab);
    step();
    EXPECT_FALSE(MouseLook::instance->canLook) << "the Tab key reaches the tools";
    EXPECT_TRUE(click("Button_Pause")) << "the open menu leaves the pause button clear";
    EXPECT_EQ(engine_.timeScale(), 0.0f);
}

TEST_F(DevScenesTest, TheTestRunLevelDrivesItsPlayerByTouchAndSwitchesQuality) {
    open("GameTestRun");
    const TestRobo* robo = engine_.findFirstComponent<TestRobo>();
    ASSERT_NE(robo, nullptr);
    // The driver has to steer the level's own player object, not another one.
    EXPECT_EQ(robo->Player.get(), GameManager::instance->Player.get());
    EXPECT_TRUE(PlayerMovement::instance->UseMobileInput && MouseLook::instance->UseMobileInput);
    EXPECT_EQ(engine_.findFirstComponent<DebugManager>(), nullptr);

    runFor(2.5);
    EXPECT_EQ(engine_.activeScene().find("Button_Eye"), nullptr) << "the in-game interface and its controls are hidden";
    // open has already run 1 s, so the in-game controls must be gone by 3.5 s and the quality
    // switched to level 1 by 8 s, with the label showing that level's name.
    runFor(4.5);
    EXPECT_EQ(engine_.quality().level(), 1);
    EXPECT_EQ(robo->QualityText->text(), engine_.quality().names()[1]);
}

}  // namespace
