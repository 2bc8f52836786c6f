/*
 * Drives the cave lever, the office doors and the door and drawer mechanisms inside an engine
 * scene and checks what shows from outside: animator triggers and bools, sounds, colliders and
 * positions. Each fixture builds its props inside load(), which then runs one frame, so a test
 * begins with the props past their first frame. Lever and office doors are used through the
 * interactable interface, while the mechanisms answer the E key and the presence of the player's
 * capsule. Tests advance time themselves, in frames or simulated seconds, so delays can be checked
 * to the frame.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/props/door_cave_lever.h"
#include "core/props/door_mech.h"
#include "core/props/door_office.h"
#include "core/props/drawer_mech.h"
#include "core/props/main_door_office.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "level/i_interactable.h"
#include "support/engine_fixture.h"

namespace {

// The trigger cubes below reach 1 m from the origin, so a capsule parked 100 m away cannot overlap
// one by accident.
constexpr glm::vec3 kAway{-100.0f, 0.0f, 0.0f};

class PropsTest : public EngineTest {
protected:
    // The player's capsule, away from everything, beside what `build` adds.
    void load(const std::function<void(engine::Scene&)>& build) {
        // The capsule is created before build runs, so player_ is already set inside the callback.
        // Callbacks hand their objects back through captured pointers, which do not own them.
        loadScene("Game", [&](engine::Scene& s) {
            player_ = &addPlayerCapsule(s, kAway);
            build(s);
        });
        step();
    }

    // The ray reaches a prop only through the interface on the object it hits.
    static void use(const engine::Component& prop) { prop.gameObject().getComponent<I_Interactable>()->OnInteract(); }

    // Null until load() has run, so helpers that move the player need a loaded scene first.
    engine::GameObject* player_ = nullptr;
};

// --- cave lever

TEST_F(PropsTest, LeverOpensTheGateOneSecondLaterAndHidesFromTheRay) {
    DoorCave_Lever* lever = nullptr;
    engine::Animator* gate = nullptr;
    engine::AudioSource* gateSound = nullptr;
    load([&](engine::Scene& s) {
        engine::GameObject& gateObject = s.createObject("Metal_Gate");
        gate = &gateObject.addComponent<engine::Animator>();
        gateSound = &gateObject.addComponent<engine::AudioSource>();
        engine::GameObject& leverObject = s.createObject("Lever");
        leverObject.setTag("Interactables");
        leverObject.addComponent<engine::BoxCollider>();
        leverObject.addComponent<engine::Animator>();
        leverObject.addComponent<engine::AudioSource>();
        lever = &leverObject.addComponent<DoorCave_Lever>();
        // The gate's animator and sound sit on another object than the lever's own, which lets the
        // test tell the lever's immediate reaction from the gate's delayed one.
        lever->Animator_Metal_Gate = gate;
        lever->AudioSource_Metal_Gate = gateSound;
    });
    use(*lever);
    const engine::GameObject& leverObject = lever->gameObject();
    // The ray needs an enabled collider to hit, so switching it off is what keeps the lever from
    // being used again.
    EXPECT_FALSE(leverObject.getComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(leverObject.getComponent<engine::Animator>()->isTriggerSet("Activate"));
    EXPECT_EQ(leverObject.getComponent<engine::AudioSource>()->playCount(), 1);

    // At 60 frames per second, 59 frames are 59/60 s, just short of the delay. The single frame
    // after them completes the second.
    step(59);
    EXPECT_EQ(gateSound->playCount(), 0);
    EXPECT_FALSE(gate->isTriggerSet("Open"));
    step();
    EXPECT_EQ(gateSound->playCount(), 1);
    EXPECT_TRUE(gate->isTriggerSet("Open"));
    // Three more seconds show that the delayed call happens once and does not repeat.
    runFor(3.0);
    EXPECT_EQ(gateSound->playCount(), 1);
}

// --- office doors

class OfficeDoorTest : public PropsTest {
protected:
    // A door whose closing clip calls back by name, as the scene's clip does.
    static engine::AnimatorControllerRef doorController() {
        using Test = engine::AnimatorController::Test;
        auto controller = std::make_shared<engine::AnimatorController>();
        // The event sits at 0.205 in a clip of length 1, so the door's callback arrives well
        // within the half second that the sound test waits for it.
        controller->states = {{"Closed", 1.0f, true, {}},
                              {"Opened", 1.0f, true, {}},
                              {"Closing", 1.0f, false, {{0.205f, "Anim_EventCloseDoor"}}}};
        // No transition leads back to Closed. After a close the controller stays in Closing until
        // isOpen is true again, and then goes to Opened.
        controller->transitions = {{"Closed", "Opened", {{"isOpen", Test::IsTrue}}},
                                   {"Opened", "Closing", {{"isOpen", Test::IsFalse}}},
                                   {"Closing", "Opened", {{"isOpen", Test::IsTrue}}}};
        return controller;
    }

    // Door can be Door_Office or a class derived from it, since isOpen() and sounds() take a
    // Door_Office. Source and clips are assigned during the build, so they are in place before the
    // first frame.
    template <class Door>
    Door& loadDoor() {
        Door* door = nullptr;
        load([&](engine::Scene& s) {
            engine::GameObject& object = s.createObject("Door_Office");
            object.addComponent<engine::Animator>().controller = doorController();
            door = &object.addComponent<Door>();
            door->AudioSource = &object.addComponent<engine::AudioSource>();
            door->Audio_Open = open_;
            door->Audio_Close = close_;
            door->Audio_TryLockedDoor = locked_;
        });
        return *door;
    }

    // Reads the bool that drives the transitions, not the state the animator is in, so the answer
    // changes with the use itself and waits for no clip.
    static bool isOpen(const Door_Office& door) {
        return door.gameObject().getComponent<engine::Animator>()->getBool("isOpen");
    }

    // The clips played one-shot on the door's source, in order.
    static std::vector<std::string> sounds(const Door_Office& door) {
        std::vector<std::string> names;
        for (const auto& shot : door.AudioSource->oneShots()) names.push_back(shot.clip->name);
        return names;
    }

    // The clip names must differ, because sounds() reports names and the tests tell an opening, a
    // closing and a refusal apart by them.
    const engine::AudioClipRef open_ = engine::makeClip("open", 1.0f);
    const engine::AudioClipRef close_ = engine::makeClip("close", 1.0f);
    const engine::AudioClipRef locked_ = engine::makeClip("locked", 1.0f);
};

using Sounds = std::vector<std::string>;

// The uses come at 0, 0.3 and 0.6 s. The second falls inside the half second and is dropped; the
// third is 0.6 s after the toggle and closes the door. It is only 0.3 s after the dropped use, so
// a dropped use must not restart the half second.
TEST_F(OfficeDoorTest, UsesWithinHalfASecondOfAToggleAreDropped) {
    MainDoor_Office& door = loadDoor<MainDoor_Office>();
    // The door has registered itself as the shared instance by the time load() returns.
    ASSERT_EQ(MainDoor_Office::instance.get(), &door);
    use(door);
    EXPECT_TRUE(isOpen(door));
    EXPECT_EQ(sounds(door), Sounds{"open"});

    runFor(0.3);
    use(door);
    EXPECT_TRUE(isOpen(door));

    runFor(0.3);
    use(door);
    EXPECT_FALSE(isOpen(door));
    // The closing sound comes from the clip, not from the use.
    EXPECT_EQ(sounds(door), Sounds{"open"});
    // Half a second is enough for the Closing state to start and reach its event at 0.205.
    runFor(0.5);
    EXPECT_EQ(sounds(door), (Sounds{"open", "close"}));
}

// Two refusals with no time between them both play the locked sound, which shows that a refused
// use does not begin the half second in which further uses are dropped.
TEST_F(OfficeDoorTest, LockedDoorRefusesEveryUseWithoutStartingTheLock) {
    Door_Office& door = loadDoor<Door_Office>();
    door.SetIsLocked(true);
    use(door);
    use(door);
    EXPECT_FALSE(isOpen(door));
    EXPECT_EQ(sounds(door), (Sounds{"locked", "locked"}));

    // No lock runs, so the door answers at once when unlocked.
    door.SetIsLocked(false);
    use(door);
    EXPECT_TRUE(isOpen(door));

    // Locked while open, it stays open.
    runFor(0.6);
    // The 0.6 s just run outlast the half second begun by the opening. Without them the next use
    // would be dropped silently and the fourth sound would be absent.
    door.SetIsLocked(true);
    use(door);
    EXPECT_TRUE(isOpen(door));
    EXPECT_EQ(sounds(door), (Sounds{"locked", "locked", "open", "locked"}));
}

// --- door and drawer mechanisms

struct Mechanism {
    // Goes into the generated test names, so it may hold only letters, digits and underscores.
    const char* name;
    // Returns the new component as its base type, so one test body can run on both mechanisms,
    // whose flags have different names.
    std::function<engine::Component&(engine::GameObject&)> add;
    // Reports the side the mechanism is heading for, not where it stands: the flag flips in the
    // frame of the press, long before the travel ends.
    std::function<bool(const engine::Component&)> wantsOpen;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Mechanism. Without it a failing case would be printed as raw bytes.
void PrintTo(const Mechanism& m, std::ostream* os) { *os << m.name; }

// The cast to a reference throws std::bad_cast if the component is of another type, so pairing the
// wrong add and wantsOpen fails loudly.
const Mechanism kDoorMech{"DoorMech",
                          [](engine::GameObject& o) -> engine::Component& { return o.addComponent<DoorMech>(); },
                          [](const engine::Component& c) { return dynamic_cast<const DoorMech&>(c).doorBool; }};
const Mechanism kDrawerMech{"DrawerMech",
                            [](engine::GameObject& o) -> engine::Component& { return o.addComponent<DrawerMech>(); },
                            [](const engine::Component& c) { return dynamic_cast<const DrawerMech&>(c).drawerBool; }};

// Shorter than a physics step, so a frame of this length can pass without one.
constexpr engine::Ticks kFrameAt240 = engine::kTicksPerSecond / 240;

class MechanismTest : public PropsTest {
protected:
    // The mechanism on a 2 m trigger cube at the origin.
    template <class Mech>
    Mech& loadMechanism(const std::function<void(Mech&)>& set = {}) {
        Mech* mech = nullptr;
        // The set callback runs during the build, so its values are in place before the
        // mechanism's first frame. An empty one is skipped because calling an empty std::function
        // throws.
        load([&](engine::Scene& s) {
            mech = &addTriggerCube(s).addComponent<Mech>();
            if (set) set(*mech);
        });
        return *mech;
    }

    // Overload for the parameterised tests, which know the mechanism only through its Mechanism
    // entry. It leaves the component's fields at their defaults.
    engine::Component& loadMechanism(const Mechanism& kind) {
        engine::Component* mech = nullptr;
        load([&](engine::Scene& s) { mech = &kind.add(addTriggerCube(s)); });
        return *mech;
    }

    void walkIn() {
        // Setting the position alone reports nothing. The physics step that follows lets the
        // trigger notice the player before a key is pressed.
        player_->transform().setPosition({0.0f, 0.0f, 0.0f});
        physicsStep();
    }

    // Steps short frames until one runs a physics step: the next short frame then runs none.
    void alignToPhysicsStep() {
        int before = 0;
        // The count is taken afresh before each frame, so the loop ends right after the first
        // frame that raised it. Less than one short frame of time is then left over towards the
        // next physics step.
        do {
            before = engine_.physics().stepCount();
            engine_.stepFrame(kFrameAt240);
        } while (engine_.physics().stepCount() == before);
    }

    // E goes down and up again around one frame of the given length; returns
    // the physics steps that frame ran.
    int pressEInFrame(engine::Ticks frame = engine::kFrameAt60) {
        const int before = engine_.physics().stepCount();
        // The key goes down before the frame and up after it, so exactly one frame sees it pressed
        // and the next call counts as a new press. That frame also moves the mechanism, so tests
        // that count frames must include it.
        engine_.input().keyDown(engine::Key::E);
        engine_.stepFrame(frame);
        engine_.input().keyUp(engine::Key::E);
        return engine_.physics().stepCount() - before;
    }

private:
    static engine::GameObject& addTriggerCube(engine::Scene& s) {
        engine::GameObject& object = s.createObject("mechanism");
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(2.0f);
        return object;
    }
};

struct FrameCase {
    const char* name;
    engine::Ticks frame;
    // Expected number of physics steps in the frame. It is asserted, so a case cannot pass while
    // exercising another situation than its name says.
    int physicsSteps;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class KeyPerFrameTest : public MechanismTest, public ::testing::WithParamInterface<std::tuple<Mechanism, FrameCase>> {};

// A mechanism that read the key in its physics step would miss the press in a frame with no step
// and toggle twice, back to closed, in a frame with two. The flag must be true after the first
// press in each case and false after the second.
TEST_P(KeyPerFrameTest, OnePressTogglesOnceWhateverThePhysicsStepsOfItsFrame) {
    const auto& [kind, frame] = GetParam();
    const engine::Component& mech = loadMechanism(kind);
    walkIn();
    alignToPhysicsStep();
    // This line also performs the press. It relies on the alignment just before: time left over
    // from earlier frames could otherwise add a physics step to the frame.
    ASSERT_EQ(pressEInFrame(frame.frame), frame.physicsSteps);
    EXPECT_TRUE(kind.wantsOpen(mech));
    // Five more frames without a key show that the press is not handled again later.
    step(5);
    EXPECT_TRUE(kind.wantsOpen(mech));
    pressEInFrame();
    EXPECT_FALSE(kind.wantsOpen(mech));
}

// Combine crosses two mechanisms with three frame lengths into six tests, with names such as
// DoorMech_NoPhysicsStep.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeyPerFrameTest,
    ::testing::Combine(::testing::Values(kDoorMech, kDrawerMech),
                       ::testing::Values(FrameCase{"NoPhysicsStep", kFrameAt240, 0},
                                         FrameCase{"OnePhysicsStep", engine::kPhysicsStep, 1},
                                         FrameCase{"TwoPhysicsSteps", engine::kTicksPerSecond / 25, 2})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

struct IgnoredPressCase {
    const char* name;
    // Brings the player into the situation to be tested, after the scene is loaded and before E is
    // pressed.
    std::function<void(engine::GameObject& player)> stand;
};

void PrintTo(const IgnoredPressCase& c, std::ostream* os) { *os << c.name; }

class IgnoredPressTest : public MechanismTest,
                         public ::testing::WithParamInterface<std::tuple<Mechanism, IgnoredPressCase>> {};

// The first physics step lets the trigger take in where the player now stands, and the one after
// the press gives a late toggle the chance to show. The mechanism starts closed, so a single
// accepted press would turn the flag true.
TEST_P(IgnoredPressTest, ChangesNothing) {
    const auto& [kind, where] = GetParam();
    const engine::Component& mech = loadMechanism(kind);
    where.stand(*player_);
    physicsStep();
    pressEInFrame();
    physicsStep();
    EXPECT_FALSE(kind.wantsOpen(mech));
}

// Two mechanisms and four situations give eight tests.
INSTANTIATE_TEST_SUITE_P(
    Situations, IgnoredPressTest,
    ::testing::
        Combine(
            ::testing::Values(kDoorMech, kDrawerMech), ::testing::Values(
                                                           IgnoredPressCase{"PlayerOutside",
                                                                            [](engine::GameObject&) {}},
                                                           IgnoredPressCase{
                                                               "UntaggedColliderInside",
                                                               [](engine::GameObject& p) {
                                                                   // The capsule still overlaps the volume, so only the
                                                                   // tag can make the mechanism ignore it.
                                                                   p.setTag("Untagged");
                                                                   p.transform().setPosition({0.0f, 0.0f, 0.0f});
                                                               }},
                                                           IgnoredPressCase{"PlayerLeftAgain",
                                                                            [](engine::GameObject& p) {
                                                                                p.transform().setPosition(
                                                                                    {0.0f, 0.0f, 0.0f});
                                                                                // The frames let the mechanism register the player
                                                                                // first. Without them he would never have been
                                                                                // inside, and the case would equal PlayerOutside. A
                                                                                // lambda outside the fixture has no step(), hence
                                                                                // the call through the current engine.
                                                                                engine::Engine::current().stepFrames(3);
                                                                                p.transform().setPosition(kAway);
                                                                            }},
                                                           // Sitting in the boat switches the capsule off, which leaves
                                                           // the volume without an exit.
                                                           IgnoredPressCase{
                                                               "PlayerCapsuleSwitchedOffInside",
                                                               [](engine::GameObject& p) {
                                                                   p.transform().setPosition({0.0f, 0.0f, 0.0f});
                                                                   engine::Engine::current().stepFrames(3);
                                                                   // The object keeps its tag and stays at the origin,
                                                                   // so the press can be ignored only because the
                                                                   // capsule is off.
                                                                   p.getComponent<engine::CharacterController>()
                                                                       ->setEnabled(false);
                                                               }})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

TEST_F(MechanismTest, DrawerStandsClosedFromItsFirstFrameAndTravelsInOneSecond) {
    constexpr glm::vec3 kClosed{0.0f, 0.5f, 0.0f};
    constexpr glm::vec3 kOpen{0.0f, 0.5f, 0.6f};
    DrawerMech& drawer = loadMechanism<DrawerMech>([&](DrawerMech& d) {
        // Differs from both end positions, so finding the drawer at kClosed after load() proves
        // that it moved itself there.
        d.transform().setLocalPosition({3.0f, 3.0f, 3.0f});
        d.ClosePosition = kClosed;
        d.OpenPosition = kOpen;
    });
    const engine::Transform& at = drawer.transform();
    EXPECT_EQ(at.localPosition(), kClosed);

    walkIn();
    pressEInFrame();
    // The pressing frame counts too: 1 + 29 = 30 frames, half of the one-second travel, which puts
    // the drawer at z = 0.3.
    step(29);
    EXPECT_NEAR(glm::distance(at.localPosition(), (kClosed + kOpen) * 0.5f), 0.0f, 1e-4f);
    // Now 60 frames have passed and the drawer is open up to rounding. The 30 after that must
    // leave it exactly on OpenPosition, with no drift or overshoot.
    step(30);
    EXPECT_NEAR(glm::distance(at.localPosition(), kOpen), 0.0f, 1e-5f);
    step(30);
    EXPECT_EQ(at.localPosition(), kOpen);

    pressEInFrame();
    // 1 + 58 = 59 frames leave the drawer just short of closed. The two after them pass the full
    // second, with one frame to spare for rounding.
    step(58);
    EXPECT_GT(glm::distance(at.localPosition(), kClosed), 0.0f);
    step(2);
    EXPECT_EQ(at.localPosition(), kClosed);
}

TEST_F(MechanismTest, DoorTurnsAFractionOfTheRemainingTurnEachFrame) {
    DoorMech& door = loadMechanism<DoorMech>([](DoorMech& d) {
        d.CloseRotation = {0.0f, 0.0f, 0.0f};
        d.OpenRotation = {0.0f, 90.0f, 0.0f};
        d.rotSpeed = 2.0f;
    });
    walkIn();
    pressEInFrame();
    // A frame covers about rotSpeed / 60 of the remaining turn, so each frame turns a little less.
    const float first = door.transform().eulerAngles().y;
    step();
    const float second = door.transform().eulerAngles().y - first;
    // 90 * 2 / 60 gives 3 degrees for the first frame, accepted from 2.5 to 3.5. The second frame
    // works on the remaining 87 degrees and turns about 2.9.
    EXPECT_NEAR(first, 90.0f * 2.0f / 60.0f, 0.5f);
    EXPECT_LT(second, first);
    // The turn only approaches its target. After 360 more frames about 0.0005 degrees remain, well
    // inside the tolerance.
    runFor(6.0);
    EXPECT_NEAR(door.transform().eulerAngles().y, 90.0f, 0.01f);

    pressEInFrame();
    runFor(6.0);
    // Compared as quaternions because an angle just below zero may read as nearly 360. A dot
    // product of 1 or -1 with the identity means the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(door.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-6f);
}

}  // namespace
