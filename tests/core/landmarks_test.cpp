/*
 * Drives the end-door buttons, the GameManager calls behind them and the landmark markers in
 * scenes stepped frame by frame. LandmarksTest extends the game scene with doors, markers, buttons
 * and a MonsterManager; its tests press a button or call ActivationButton, then read back
 * animators, active flags, materials, boarding handlers and the log. The integer value of a colour
 * ties this together, as it indexes the doors, the buttons and the names alike. The marker and
 * light tests build small scenes of their own. Sixty frames make a second, and some expectations
 * hold on one exact frame.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_manager.h"
#include "core/landmarks/button_door_end.h"
#include "core/landmarks/door_end.h"
#include "core/landmarks/particle_light_landmark.h"
#include "core/landmarks/stay_at_player_radius.h"
#include "core/monster_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "level/button_color.h"
#include "level/global_variables_manager.h"
#include "level/i_interactable.h"
#include "player/rubber_boat_controller.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using Landmark = engine::Handle<GameObject> GameManager::*;

// Valid colour values run from 0 to 5, so -1 and 6 are the nearest ones outside.
constexpr int kColours = 6;
// Has to match the logged text to the letter, or the counts taken with it stay at zero.
constexpr const char* kEndAreaCall = "ActivateTriggerEvent_Monster_Appear_Far1()";

// Ordered by the integer value of the colour, because colour and indexOf are plain casts. Member
// pointers let one table serve both to wire the doors in addLandmarks and to read them in isOpen.
constexpr std::array<engine::Handle<DoorEnd> GameManager::*, kColours> kDoors{
    &GameManager::Door_Red,  &GameManager::Door_Yellow, &GameManager::Door_Green,
    &GameManager::Door_Blue, &GameManager::Door_Purple, &GameManager::Door_White};
// Checked in full after an activation, so a landmark switched off by mistake is noticed too. Red
// is listed although no colour case expects it to go off.
constexpr std::array<Landmark, 5> kSwitchable{&GameManager::Landmark_Red, &GameManager::Landmark_Yellow,
                                              &GameManager::Landmark_Green, &GameManager::Landmark_Blue,
                                              &GameManager::Landmark_Button_Blue_Cave};

Button_Color colour(int index) { return static_cast<Button_Color>(index); }
int indexOf(Button_Color c) { return static_cast<int>(c); }
// Also supplies the suffixes of test names, so the strings must stay unique and alphanumeric. The
// index is not range-checked: the argument has to be one of the six colours.
std::string colourName(Button_Color c) {
    static constexpr std::array<const char*, 6> kNames{"Red", "Yellow", "Green", "Blue", "Purple", "White"};
    return kNames[static_cast<std::size_t>(indexOf(c))];
}

// The level with its end doors, landmark markers, buttons and the sea monster's manager.
class LandmarksTest : public EngineTest {
protected:
    void SetUp() override {
        scenes::registerGame(engine_);
        // buildGame has to run first: addLandmarks needs the GameManager it creates and reads that
        // manager's Player.
        engine_.scenes().add("Level", [this](engine::Scene& s) {
            scenes::buildGame(s);
            addLandmarks(s, *s.find("GameManager")->getComponent<GameManager>());
        });
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        // Starting in an empty scene lets the game state be set to Menu before the level is built.
        engine_.start("Empty");
        GlobalVariablesManager::CurrentGameState = GameState::Menu;
        engine_.loadScene("Level");
        // Past the start-up, which adds the first-boarding handler.
        runFor(0.1);
    }

    GameManager& director() { return *GameManager::instance; }
    engine::Event& onUseRubberBoat() { return RubberBoatController::instance->OnUseRubberBoat; }
    // Reads the flag on the animator of the door's own object, so it tells what the door was told
    // to do, not how far it has swung.
    bool isOpen(Button_Color c) {
        return (director().*kDoors[indexOf(c)])->gameObject().getComponent<engine::Animator>()->getBool("isOpen");
    }
    // Counts log lines instead of reading the zone's active flag, because a second arming would
    // leave that flag unchanged.
    int endAreaCalls() const { return engine::Log::count(kEndAreaCall); }
    bool roarArmed() const { return MonsterManager::instance->Event_Monster_Audio_RoarOnly->activeSelf(); }
    engine::AudioSource& doorsSound() { return *director().AudioSource_DoorsEnd; }
    // Looks the button up by its interface, so the press does not depend on the concrete type.
    static void press(const Button_DoorEnd& button) {
        button.gameObject().getComponent<I_Interactable>()->OnInteract();
    }
    // Fetches the material afresh at each call. A pressed button no longer shares the material it
    // was built with, so a reference kept from before the press would show the old look.
    static engine::Material& materialOf(const Button_DoorEnd& button) {
        return *button.gameObject().getComponent<engine::Renderer>()->material;
    }

    // Indexed by colour and filled while the level is built. The scene owns the buttons, so the
    // pointers are good only as long as that level is loaded.
    std::array<Button_DoorEnd*, kColours> buttons_{};

private:
    void addLandmarks(engine::Scene& s, GameManager& director) {
        for (int i = 0; i < kColours; ++i) {
            GameObject& door = s.createObject("Door" + std::to_string(i));
            door.addComponent<engine::Animator>();
            director.*kDoors[static_cast<std::size_t>(i)] = &door.addComponent<DoorEnd>();
        }
        director.AudioSource_DoorsEnd = &s.createObject("DoorsEnd").addComponent<engine::AudioSource>();

        // Purple and White get no marker, and the blue cave landmark below is a bare object
        // without particles, so only these four can be asked for a ParticleSystem.
        for (Landmark landmark : {&GameManager::Landmark_Red, &GameManager::Landmark_Yellow,
                                  &GameManager::Landmark_Green, &GameManager::Landmark_Blue}) {
            GameObject& marker = s.createObject("Marker");
            marker.addComponent<engine::ParticleSystem>();
            auto& follow = marker.addComponent<StayAtPlayerRadius>();
            follow.PlayerTransform = director.Player;
            follow.TargetObjectTransform = &s.createObject("Landmark");
            director.*landmark = &marker;
        }
        director.Landmark_Button_Blue_Cave = &s.createObject("Button_Blue_Cave");

        // One material for all six buttons: if a press changed it in place, the other five would
        // light up as well, which the glow test checks on the white one.
        const auto shared = std::make_shared<engine::Material>();
        for (int i = 0; i < kColours; ++i) {
            GameObject& object = s.createObject("Button" + std::to_string(i));
            object.setTag("Interactables");
            object.addComponent<engine::Animator>();
            object.addComponent<engine::AudioSource>();
            object.addComponent<engine::Renderer>().material = shared;
            Button_DoorEnd& button = object.addComponent<Button_DoorEnd>();
            button.ButtonColor = colour(i);
            // The first channel differs by colour: index 1 gives 0.1 and index 5 gives 0.5. None
            // equals the plain white (1, 1, 1, 1) of an untouched material, so lit and unlit can
            // be told apart.
            button.EmissionColor_Activated = {0.1f * static_cast<float>(i), 0.5f, 0.2f, 1.0f};
            buttons_[static_cast<std::size_t>(i)] = &button;
        }

        // Gets the two event zones and the root but no sounds, animators or meshes: the tests here
        // arm events and never start an appearance.
        auto& monster = s.createObject("MonsterManager").addComponent<MonsterManager>();
        monster.Event_Monster_Audio_RoarOnly = &s.createObject("Event_Monster_Audio_RoarOnly");
        monster.Event_Monster_Far_EndArea = &s.createObject("Event_Monster_Far_EndArea");
        monster.Parent_Monster = &s.createObject("Parent_Monster");
    }
};

TEST_F(LandmarksTest, ButtonSoundsAtEveryPressAndReachesTheDirectorOnce) {
    const Button_DoorEnd& red = *buttons_[indexOf(Button_Color::Red)];
    press(red);
    // Thirty frames are half a second, so the second press falls inside the one-second wait of the
    // first. The third comes after the door has opened. Both must sound, yet neither may reach the
    // director again.
    step(30);
    press(red);
    runFor(2.0);
    press(red);
    runFor(2.0);
    EXPECT_EQ(red.gameObject().getComponent<engine::AudioSource>()->playCount(), 3);
    EXPECT_TRUE(red.gameObject().getComponent<engine::Animator>()->getBool("isPressed"));
    EXPECT_EQ(doorsSound().playCount(), 1);
    EXPECT_TRUE(isOpen(Button_Color::Red));
}

TEST_F(LandmarksTest, PressedButtonGlowsAtOnceAndTakesItsBaseColourWithTheDoorOneSecondLater) {
    const Button_DoorEnd& yellow = *buttons_[indexOf(Button_Color::Yellow)];
    const glm::vec4 lit = yellow.EmissionColor_Activated;
    press(yellow);
    EXPECT_EQ(materialOf(yellow).color("_EmissionColor"), lit);
    EXPECT_NE(materialOf(yellow).color("_BaseColor"), lit);

    // Frame 59 is the last one before the full second. The single step after it must bring the
    // base colour and the door together, so a delay wrong by one frame fails on one side or the
    // other.
    step(59);
    EXPECT_NE(materialOf(yellow).color("_BaseColor"), lit);
    EXPECT_FALSE(isOpen(Button_Color::Yellow));
    step();
    EXPECT_EQ(materialOf(yellow).color("_BaseColor"), lit);
    EXPECT_TRUE(isOpen(Button_Color::Yellow));

    // The buttons shared one material in the scene; the others keep their look.
    const Button_DoorEnd& white = *buttons_[indexOf(Button_Color::White)];
    EXPECT_EQ(materialOf(white).color("_EmissionColor"), glm::vec4(1.0f));
    EXPECT_EQ(materialOf(white).color("_BaseColor"), glm::vec4(1.0f));
}

// Expected effects of one colour besides its door. A landmark absent from switchedOff is expected
// to stay active.
struct ColourCase {
    Button_Color colour;
    std::vector<Landmark> switchedOff;
    bool armsLabyrinthExit;
    bool armsRoar;
};

// GoogleTest finds this by argument-dependent lookup and prints the colour's name in place of raw
// bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << colourName(c.colour); }

class ActivationTest : public LandmarksTest, public ::testing::WithParamInterface<ColourCase> {};

// Calls the director directly, without the button's one-second wait, and steps no frame before the
// checks: the effects must be in place when the call returns.
TEST_P(ActivationTest, OpensOnlyItsDoorAndAppliesItsColoursEffects) {
    const ColourCase& c = GetParam();
    director().ActivationButton(c.colour);

    EXPECT_EQ(doorsSound().playCount(), 1);
    for (int i = 0; i < kColours; ++i) EXPECT_EQ(isOpen(colour(i)), colour(i) == c.colour) << i;
    for (Landmark landmark : kSwitchable) {
        const bool off = std::find(c.switchedOff.begin(), c.switchedOff.end(), landmark) != c.switchedOff.end();
        EXPECT_EQ((director().*landmark)->activeSelf(), !off) << (director().*landmark)->name();
    }
    // Zones are created active, so false here also relies on the start-up frames in SetUp, in
    // which MonsterManager disarms them.
    EXPECT_EQ(roarArmed(), c.armsRoar);
    EXPECT_EQ(endAreaCalls(), 0);
    // One handler is there from the start-up; the colour that arms the labyrinth exit adds a
    // second.
    EXPECT_EQ(onUseRubberBoat().handlerCount(), c.armsLabyrinthExit ? 2u : 1u);

    // Both boarding handlers remove themselves when they run.
    onUseRubberBoat().raise();
    EXPECT_TRUE(onUseRubberBoat().empty());
}

// Blue is the one colour with two landmarks and the roar, and Green the one that adds a boarding
// handler. Red, Purple and White are expected to do nothing beyond their door.
INSTANTIATE_TEST_SUITE_P(
    Colours, ActivationTest,
    ::testing::Values(
        ColourCase{Button_Color::Red, {}, false, false},
        ColourCase{Button_Color::Yellow, {&GameManager::Landmark_Yellow}, false, false},
        ColourCase{Button_Color::Green, {&GameManager::Landmark_Green}, true, false},
        ColourCase{
            Button_Color::Blue, {&GameManager::Landmark_Blue, &GameManager::Landmark_Button_Blue_Cave}, false, true},
        ColourCase{Button_Color::Purple, {}, false, false}, ColourCase{Button_Color::White, {}, false, false}),
    [](const auto& info) { return colourName(info.param.colour); });

class ThirdActivationTest : public LandmarksTest, public ::testing::WithParamInterface<std::vector<Button_Color>> {};

TEST_P(ThirdActivationTest, ArmsTheEndAreaOnceWhateverTheColours) {
    // The count is noted after each call, so arming at the second or fourth activation shows up,
    // which a single total at the end would hide.
    std::vector<int> callsAfterEach;
    for (Button_Color c : GetParam()) {
        director().ActivationButton(c);
        callsAfterEach.push_back(endAreaCalls());
    }
    EXPECT_EQ(callsAfterEach, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(MonsterManager::instance->Event_Monster_Far_EndArea->activeSelf());
}

// The last sequence repeats one colour four times: activations are counted, not distinct colours.
// The second starts with Blue, whose roar must not pass for the end area.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ThirdActivationTest,
    ::testing::Values(std::vector{Button_Color::Red, Button_Color::Purple, Button_Color::White, Button_Color::Yellow},
                      std::vector{Button_Color::Blue, Button_Color::Green, Button_Color::Yellow, Button_Color::Red},
                      std::vector{Button_Color::White, Button_Color::White, Button_Color::White, Button_Color::White}));

TEST_F(LandmarksTest, ColourOutsideTheRangeIsRefusedBeforeItIsCounted) {
    for (const int bad : {-1, kColours}) {
        // Caught by hand rather than with EXPECT_THROW, so that the message can be compared as
        // well as the type.
        try {
            director().ActivationButton(colour(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "ActivatedButtonColor");
        }
    }
    // From a button the error reaches the log, and the frame goes on.
    Button_DoorEnd& misconfigured = *buttons_[indexOf(Button_Color::White)];
    misconfigured.ButtonColor = colour(kColours + 1);
    press(misconfigured);
    // The button calls the director one second after the press, so 1.1 s is enough for the error
    // to arise and be logged.
    runFor(1.1);
    const auto& log = engine::Log::entries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const engine::LogEntry& e) {
                                return e.level == engine::LogLevel::Error &&
                                       e.text.find("ActivatedButtonColor") != std::string::npos;
                            }),
              1);
    for (int i = 0; i < kColours; ++i) EXPECT_FALSE(isOpen(colour(i)));

    // Three refused calls came before: -1, 6 and the button's 7. Had they been counted, the third
    // activation would lie behind already. Red and Purple therefore make two, and Yellow is the
    // true third.
    director().ActivationButton(Button_Color::Red);
    director().ActivationButton(Button_Color::Purple);
    EXPECT_EQ(endAreaCalls(), 0);
    director().ActivationButton(Button_Color::Yellow);
    EXPECT_EQ(endAreaCalls(), 1);
}

TEST_F(LandmarksTest, MarkersStartAtTheFirstBoardingAndAHiddenOneStaysHidden) {
    // Yellow's marker is hidden before the boarding, so the start of the others must not bring it
    // back.
    director().ActivationButton(Button_Color::Yellow);
    onUseRubberBoat().raise();
    for (Landmark landmark : {&GameManager::Landmark_Red, &GameManager::Landmark_Green, &GameManager::Landmark_Blue})
        EXPECT_TRUE((director().*landmark)->getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(director().Landmark_Yellow->activeSelf());

    // A later boarding does not start them again.
    engine::ParticleSystem& red = *director().Landmark_Red->getComponent<engine::ParticleSystem>();
    // Stopped by hand, so that a handler still registered would show itself by starting the
    // particles again.
    red.stop();
    onUseRubberBoat().raise();
    EXPECT_FALSE(red.isPlaying());
}

// --- markers on their own

constexpr float kSceneSize = 7.0f;

class MarkerTest : public EngineTest {
protected:
    // The player at the origin and the landmark `distance` metres along x.
    StayAtPlayerRadius& loadMarker(float distance, const std::function<void(StayAtPlayerRadius&)>& set = {}) {
        StayAtPlayerRadius* marker = nullptr;
        loadScene("Game", [&](engine::Scene& s) {
            player_ = &s.createObject("Player");
            landmark_ = &s.createObject("Landmark");
            landmark_->transform().setPosition({distance, 0.0f, 0.0f});
            GameObject& object = s.createObject("Marker");
            object.transform().setPosition({1.0f, 2.0f, 3.0f});
            // The scene size of 7 matches none of the sizes that distance gives (0, 1.5, 2.5, 5
            // and 10), so reading 7 proves that the marker left it alone.
            object.addComponent<engine::ParticleSystem>().startSize = kSceneSize;
            marker = &object.addComponent<StayAtPlayerRadius>();
            marker->PlayerTransform = player_;
            marker->TargetObjectTransform = landmark_;
            marker->ChangeSizeBasedOnDistance = true;
            // Runs last, so a test can override the defaults set above.
            if (set) set(*marker);
        });
        // One frame lets the marker start up before a test calls StartUpdating or reads its
        // position.
        step();
        return *marker;
    }

    static float sizeOf(const StayAtPlayerRadius& marker) {
        return marker.gameObject().getComponent<engine::ParticleSystem>()->startSize;
    }
    // Player and landmark both lie on the x axis, so their distance is the plain difference: a
    // landmark at 250 and a player at 180 are 70 m apart.
    void movePlayerTo(float x) { player_->transform().setPosition({x, 0.0f, 0.0f}); }

    GameObject* player_ = nullptr;
    GameObject* landmark_ = nullptr;
};

struct SizeCase {
    float distance;
    float size;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.distance << " m"; }

class MarkerSizeTest : public MarkerTest, public ::testing::WithParamInterface<SizeCase> {};

// No frame is stepped after StartUpdating, so the first size has to be set within that call.
TEST_P(MarkerSizeTest, GrowsAsThePlayerComesNearerAndVanishesClose) {
    StayAtPlayerRadius& marker = loadMarker(GetParam().distance);
    marker.StartUpdating();
    EXPECT_EQ(sizeOf(marker), GetParam().size);
}

// Every bound is strict: the bound itself takes the size of the band below it.
INSTANTIATE_TEST_SUITE_P(Distances, MarkerSizeTest,
                         ::testing::Values(SizeCase{301.0f, 1.5f}, SizeCase{300.0f, 2.5f}, SizeCase{250.0f, 2.5f},
                                           SizeCase{200.0f, 5.0f}, SizeCase{100.0f, 5.0f}, SizeCase{90.0f, 10.0f},
                                           SizeCase{70.0f, 10.0f}, SizeCase{50.0f, 10.0f}, SizeCase{49.0f, 0.0f}));

TEST_F(MarkerTest, SizeFollowsThePlayerFromTheFirstRefreshOnEverySecond) {
    StayAtPlayerRadius& marker = loadMarker(250.0f);
    marker.StartUpdating();
    EXPECT_TRUE(marker.gameObject().getComponent<engine::ParticleSystem>()->isPlaying());
    movePlayerTo(180.0f);
    // The first refresh comes after a random 1 to 1.2 s and one more second.
    runFor(1.95);
    EXPECT_EQ(sizeOf(marker), 2.5f);
    runFor(0.3);
    EXPECT_EQ(sizeOf(marker), 10.0f);
    movePlayerTo(201.0f);
    // Refreshes are one second apart, so 1.05 s contains one whatever the random start was. At 201
    // the player is 49 m away, where the marker vanishes.
    runFor(1.05);
    EXPECT_EQ(sizeOf(marker), 0.0f);
}

TEST_F(MarkerTest, WithoutSizeFollowingTheMarkerPlaysAtItsSceneSize) {
    // At 70 m a following marker would take size 10, and five seconds span several refreshes, so
    // an unchanged size is no matter of timing.
    StayAtPlayerRadius& marker = loadMarker(70.0f, [](StayAtPlayerRadius& m) { m.ChangeSizeBasedOnDistance = false; });
    marker.StartUpdating();
    runFor(5.0);
    EXPECT_TRUE(marker.gameObject().getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(sizeOf(marker), kSceneSize);
}

TEST_F(MarkerTest, HoversTowardsTheLandmarkOfTheMomentWhileItsSizeKeepsTheFirstPosition) {
    StayAtPlayerRadius& marker = loadMarker(100.0f, [](StayAtPlayerRadius& m) {
        m.isEnabled = true;
        m.OffsetY = 2.0f;
    });
    // The marker sits 5 m from the player towards the landmark, raised by OffsetY: (5, 0, 0)
    // becomes (5, 2, 0).
    EXPECT_EQ(marker.transform().position(), glm::vec3(5.0f, 2.0f, 0.0f));

    landmark_->transform().setPosition({0.0f, 0.0f, -40.0f});
    step();
    EXPECT_EQ(marker.transform().position(), glm::vec3(0.0f, 2.0f, -5.0f));
    marker.StartUpdating();
    // Size 5 belongs to the first distance of 100 m. The landmark now stands 40 m away, which
    // would give 0.
    EXPECT_EQ(sizeOf(marker), 5.0f);

    // On the landmark itself there is no direction to hover in.
    player_->transform().setPosition(landmark_->transform().position());
    step();
    // The marker falls back to the player's position plus OffsetY; normalising the zero vector
    // would have yielded NaN coordinates.
    EXPECT_EQ(marker.transform().position(), glm::vec3(0.0f, 2.0f, -40.0f));
}

TEST_F(MarkerTest, DisabledMarkerStaysWhereTheScenePutIt) {
    StayAtPlayerRadius& marker = loadMarker(100.0f);
    marker.StartUpdating();
    runFor(1.0);
    EXPECT_EQ(marker.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// --- landmark lights

using LandmarkLightTest = EngineTest;

TEST_F(LandmarkLightTest, GoesOutWhileThePlayerStandsInItsVolume) {
    GameObject* player = nullptr;
    engine::ParticleSystem* light = nullptr;
    loadScene("Game", [&](engine::Scene& s) {
        player = &addPlayerCapsule(s, {-100.0f, 0.0f, 0.0f});
        GameObject& volume = s.createObject("Light");
        auto& box = volume.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // The box is centred on the origin and reaches 2 m to each side, so a player at x = -100
        // is well outside.
        box.size = glm::vec3(4.0f);
        light = &volume.addComponent<engine::ParticleSystem>();
        light->playOnAwake = true;
        volume.addComponent<ParticleLightLandmark>();
    });
    const auto walkTo = [&](glm::vec3 at) {
        player->transform().setPosition(at);
        // Trigger contacts come from physics steps, and a frame need not contain one. Stepping
        // until the count moves ensures that the new position has been seen.
        for (const int before = engine_.physics().stepCount(); engine_.physics().stepCount() == before;) step();
    };
    ASSERT_TRUE(light->isPlaying());
    walkTo({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(light->isPlaying());
    walkTo({-100.0f, 0.0f, 0.0f});
    EXPECT_TRUE(light->isPlaying());
}

}  // namespace
