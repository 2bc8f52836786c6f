/*
 * Takes the rubber boat through boarding, paddling, teleporting and leaving in a small harbour,
 * and reads the outcome from the player rig, the boat's body and colliders, the oars, the sounds
 * and the exit button. BoatTest builds the harbour and offers the moves that the tests and the
 * derived fixtures share. A test loads the harbour first, because the accessors dereference
 * singletons and pointers set up by the loading. Boarding and leaving are routines spread over
 * frames, so most checks depend on how many frames have been stepped.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/scheduler.h"
#include "level/fade_manager.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
#include "scenes/boat_prefab.h"
#include "scenes/prefabs.h"
#include "tests/player/movement_fixture.h"

namespace {

using engine::GameObject;

constexpr float kSea = 0.3f;
// The jetty is 1 m high and centred on y = 0, so its top, where the feet stand, is at 0.5. It
// reaches from z = -12 to -4, which also holds the landing spot at z = -6.
constexpr glm::vec3 kPlayerFeet{0.0f, 0.5f, -8.0f};
constexpr int kBoardingFrames = 46;  // 0.75 s and one frame at 60 frames a second
constexpr int kLeavingFrames = 47;   // 0.75 s and two frames

constexpr prefabs::Spot kPlayerSpot{{0.0f, 0.5f, -6.0f}, 180.0f};
// Lies inside the shore zone, which reaches 3 m from the origin along x and z, but away from the
// origin and turned, so a boat that was not moved on leaving would be noticed.
constexpr prefabs::Spot kBoatSpot{{2.0f, kSea, 1.0f}, 90.0f};

// Counts the colliders tagged "Player" that enter it.
class PlayerVolume : public engine::Component {
public:
    int entries = 0;
    engine::Handle<engine::Collider> last;

protected:
    void onTriggerEnter(engine::Collider& other) override {
        if (!other.compareTag("Player")) return;
        ++entries;
        // Kept so that a test can tell the seated collider from the player's own, as both carry
        // the tag.
        last = &other;
    }
};

// Boarding handlers that log their calls and change the handler list while
// the event is being raised.
class BoardingListener : public engine::Component {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;
    // These three switches make a handler edit the event's list from inside its own call; left
    // unset, the handler only logs.
    bool removeItself = false;
    engine::Handle<BoardingListener> removeDuringCall;
    engine::Handle<BoardingListener> addDuringCall;

    void OnUse() {
        RubberBoatController& boat = *RubberBoatController::instance;
        // The boat's state is read before the list is edited, so the log shows it as it was when
        // the handler was called. A boarding logs, for example, "A controlled moving hull".
        const bool hullOn = boat.gameObject().getComponent<engine::BoxCollider>()->enabled();
        const bool kinematic = boat.gameObject().getComponent<engine::Rigidbody>()->isKinematic();
        log->push_back(label + (boat.isControllingRubberBoat ? " controlled" : " held") +
                       (kinematic ? " kinematic" : " moving") + (hullOn ? " hull" : " no hull"));
        engine::Event& event = boat.OnUseRubberBoat;
        if (removeItself) event.remove(*this, &BoardingListener::OnUse);
        if (removeDuringCall) event.remove(*removeDuringCall, &BoardingListener::OnUse);
        if (addDuringCall) event.add(*addDuringCall, &BoardingListener::OnUse);
    }
};

// A jetty with the player rig on it and the boat on the sea beside it, a
// shore zone around the boat and the fader.
class BoatTest : public MovementTest {
protected:
    void loadHarbour(const Build& extra = {}) {
        // The callback holds its own copy of extra, so it does not depend on the caller's
        // temporary. An empty extra is skipped.
        load(
            [this, extra](engine::Scene& s) {
                prefabs::addFader(s);
                addBlock(s, "Jetty", {0.0f, 0.0f, -8.0f}, {4.0f, 1.0f, 8.0f});
                joystick_ = rig_.movement->MoveJoystick.get();
                // The button has to exist before the boat, which receives it together with the
                // Move action, the rig's joystick and the Interact action.
                exitButton_ = &prefabs::addExitBoatButton(s, *rig_.canvas);
                prefabs::addRubberBoat(s, {&action("Move"), joystick_, exitButton_, &action("Interact")}, kSea);
                prefabs::addDisembarkZone(s, "Shore", {0.0f, kSea, 0.0f}, {6.0f, 2.0f, 6.0f}, kPlayerSpot, kBoatSpot);
                // Runs last, so additions find the fader, jetty, boat and zone in place.
                if (extra) extra(s);
            },
            kPlayerFeet);
    }

    RubberBoatController& boat() { return *RubberBoatController::instance; }
    engine::Transform& boatPose() { return boat().transform(); }
    engine::Rigidbody& rb() { return *boat().gameObject().getComponent<engine::Rigidbody>(); }
    engine::BoxCollider& hull() { return *boat().gameObject().getComponent<engine::BoxCollider>(); }
    engine::CapsuleCollider& reach() { return *boat().gameObject().getComponent<engine::CapsuleCollider>(); }
    engine::Animator& oars() { return *boat().Animator_Oars; }
    engine::Transform& seat() { return boat().PlayerPositionInBoat->transform(); }
    engine::Collider& seated() { return *boat().SeatedPlayerCollider; }
    const SimpleInteractManager& interaction() { return *SimpleInteractManager::instance; }
    // Tells that the overlay is active, not how dark it is: it is already true on the frame a fade
    // to black starts.
    bool screenDarkened() { return FadeManager::instance->FadeNoir->activeSelf(); }
    bool seatedInBoat() { return body().parent() == &seat(); }
    int climbSounds() {
        // The source's list keeps earlier shots, so the count grows: 1 after a boarding, 2 once
        // the leaving has sounded as well.
        int count = 0;
        for (const auto& shot : boat().gameObject().getComponent<engine::AudioSource>()->oneShots())
            count += shot.clip == boat().Audio_ClimbInBoat;
        return count;
    }
    float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }
    float speed() { return glm::length(rb().velocity()); }
    // Ignores height, so a player falling from his spot or a boat settling on the water does not
    // affect the result.
    static float horizontalDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    void board() {
        boat().OnInteract();
        // Control comes at frame 46 and the hull returns at 47, so the extra frame ends with a
        // complete boat.
        step(kBoardingFrames + 1);
    }
    // Starts the routine directly, without the exit button, so leaving can be tested whether or
    // not the button is shown.
    engine::RoutineHandle startLeaving() { return boat().startRoutine(boat().StopUsingBoat()); }
    void leave() {
        startLeaving();
        // The routine ends at frame 47, but the boat reaches its spot and is freed at 48.
        step(kLeavingFrames + 1);
    }
    void hold(glm::vec2 value) {
        move(value);
        step();  // read into this frame's input
    }
    // Moves the paddled boat by writing its pose, as a respawn does.
    void putBoatAt(glm::vec3 position) {
        boatPose().setPosition(position);
        // The frames let the physics report the zones left and entered before a test looks at the
        // exit button.
        step(3);
    }

    engine::OnScreenJoystick* joystick_ = nullptr;
    engine::OnScreenButton* exitButton_ = nullptr;
};

// The first frame after the start at which each milestone holds.
struct Milestone {
    const char* what;
    std::function<bool()> reached;
    int expected;
    // Stays -1 if the milestone is not reached, which then fails against the expected frame.
    int seen = -1;
};

void stepThrough(std::vector<Milestone>& milestones, int frames, const std::function<void()>& step) {
    // Frame 0 is looked at before any step, so it shows what the starting call did by itself. Only
    // the first frame at which a condition holds is kept; a condition that later turns false again
    // goes unnoticed.
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) step();
        for (Milestone& m : milestones)
            if (m.seen < 0 && m.reached()) m.seen = frame;
    }
    // Compared after the run, so one late milestone does not hide the frames of the others.
    for (const Milestone& m : milestones) EXPECT_EQ(m.seen, m.expected) << m.what;
}

TEST_F(BoatTest, BoardingSeatsThePlayerAfterThreeQuartersOfASecondAndGivesControlOneFrameLater) {
    loadHarbour();
    boat().OnInteract();
    // At 60 frames a second, 15 frames are 0.25 s and 45 are 0.75 s. Control follows one frame
    // after the seating, and the hull is off for exactly the frame in which control arrives.
    std::vector<Milestone> milestones = {
        {"player frozen, ray off, screen darkening",
         [&] {
             return !movement().canMove && !rig_.look->canLook && !interaction().isInteractionEnabled &&
                    screenDarkened();
         },
         0},
        {"climbing sound", [&] { return climbSounds() == 1; }, 15},
        {"seated with the seat's collider instead of his own",
         [&] { return seatedInBoat() && !rig_.controller->enabled() && seated().enabled(); }, 45},
        {"controlled, looking, body free, reach off, hull off",
         [&] {
             return boat().isControllingRubberBoat && rig_.look->canLook && !movement().canMove &&
                    !rb().isKinematic() && !reach().enabled() && !hull().enabled();
         },
         kBoardingFrames},
        {"hull back", [&] { return boat().isControllingRubberBoat && hull().enabled(); }, kBoardingFrames + 1},
    };
    stepThrough(milestones, kBoardingFrames + 2, [&] { step(); });
    // The body hangs under the seat, so a zero local position puts it exactly on the seat.
    EXPECT_EQ(body().localPosition(), glm::vec3(0.0f));
}

TEST_F(BoatTest, LeavingPutsThePlayerAndTheBoatAtTheZonesSpotsInThreeQuartersOfASecondAndTwoFrames) {
    loadHarbour();
    board();
    runFor(1.0);
    // The handle is kept because the end of the routine is itself a milestone, one frame before
    // the boat is back.
    const engine::RoutineHandle leaving = startLeaving();
    // The player is ashore at 45 and walks at 46, while the boat arrives only at 48: the teleport
    // still has a frame to wait after the leaving routine ends. The second climbing sound counts
    // from the one played on boarding.
    std::vector<Milestone> milestones = {
        {"control taken, body held, look off, screen darkening",
         [&] {
             return !boat().isControllingRubberBoat && rb().isKinematic() && !rig_.look->canLook &&
                    !exitButton_->isButtonEnabled() && screenDarkened() && reach().enabled();
         },
         0},
        {"climbing sound", [&] { return climbSounds() == 2; }, 15},
        {"ashore at the player's spot on his own collider",
         [&] {
             return body().parent() == nullptr && rig_.controller->enabled() && !seated().enabled() &&
                    glm::length(position() - kPlayerSpot.position) < 1e-4f &&
                    glm::abs(yawOf(body()) - kPlayerSpot.yawDegrees) < 1e-3f;
         },
         45},
        {"walking and interacting", [&] { return movement().canMove && interaction().isInteractionEnabled; }, 46},
        {"leaving over", [&] { return !engine_.routines().isRunning(leaving); }, kLeavingFrames},
        {"boat at its spot, free again",
         [&] { return glm::length(boatPose().position() - kBoatSpot.position) < 1e-4f && !rb().isKinematic(); },
         kLeavingFrames + 1},
    };
    stepThrough(milestones, kLeavingFrames + 2, [&] { step(); });
    EXPECT_NEAR(yawOf(boatPose()), kBoatSpot.yawDegrees, 1e-3f);
}

TEST_F(BoatTest, ThePlayerBoardsWithTheInteractionRayFromAJettyAlongside) {
    // The top of this block is at 0.56, the height of the feet below, and it spans x from 1 to 3,
    // which puts the player within reach beside the boat.
    loadHarbour([](engine::Scene& s) { addBlock(s, "SideJetty", {2.0f, 0.28f, 0.0f}, {2.0f, 0.56f, 4.0f}); });
    const SimpleInteractManager& ray = interaction();
    teleport({1.5f, 0.56f, 0.0f});
    // He stands at x = 1.5 and the boat lies at the origin, so he has to look towards negative x.
    body().setRotation(engine::lookRotation(-engine::kWorldRight));
    step(2);
    ASSERT_EQ(ray.GetRaycastedInteractiveItem(), &boat());

    // Raises the press on the action itself, so boarding goes through the interaction manager and
    // not through a direct call to the boat.
    action("Interact").started.raise({&action("Interact"), {1.0f, 0.0f}});
    step(kBoardingFrames);
    EXPECT_TRUE(boat().isControllingRubberBoat);
    EXPECT_EQ(ray.GetRaycastedInteractiveItem(), nullptr);
}

TEST_F(BoatTest, ReadersOfThePlayersPositionGetTheSeatsWhereverTheBoatGoes) {
    loadHarbour();
    board();
    hold({0.5f, 1.0f});
    runFor(3.0);
    // Without a real journey the comparison below could pass with a position left over from the
    // start.
    ASSERT_GT(glm::length(boatPose().position()), 2.0f);
    EXPECT_LT(glm::length(PlayerManager::instance->transform().position() - seat().position()), 1e-4f);
}

TEST_F(BoatTest, ExactlyOnePlayerColliderIsLiveAtEveryFrameAndTheSeatedOneRidesWithTheBoat) {
    PlayerVolume* volume = nullptr;
    loadHarbour([&](engine::Scene& s) {
        GameObject& object = s.createObject("PlayerVolume");
        // The volume spans x from 18 to 22, far from the shore, so only a teleport brings the boat
        // into it.
        object.transform().setPosition({20.0f, kSea, 0.0f});
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(4.0f);
        volume = &object.addComponent<PlayerVolume>();
    });
    const auto livePlayerColliders = [&] {
        int live = 0;
        // Looks at all colliders in the engine rather than the two known ones, so a third one with
        // the tag would be counted too.
        for (const engine::Collider* c : engine_.findComponents<engine::Collider>())
            live += c->isActiveAndEnabled() && c->compareTag("Player");
        return live;
    };
    const auto eachFrameOne = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            // A failure returns from this lambda only, and the test goes on with its next step.
            ASSERT_EQ(livePlayerColliders(), 1) << "frame " << i;
        }
    };
    boat().OnInteract();
    eachFrameOne(kBoardingFrames + 1);

    // The constructor takes w first, so this is the identity: no turn.
    const glm::quat ahead(1.0f, 0.0f, 0.0f, 0.0f);
    boat().startRoutine(boat().TeleportRubberBoatWithRotation({20.0f, kSea, 0.0f}, ahead));
    eachFrameOne(3);
    // One entry for one arrival shows that the player's own collider did not enter alongside the
    // seated one.
    EXPECT_EQ(volume->entries, 1);
    EXPECT_EQ(volume->last.get(), &seated());

    // Back to the shore, so that the player steps out on the jetty.
    boat().startRoutine(boat().TeleportRubberBoatWithRotation({0.0f, kSea, 0.0f}, ahead));
    eachFrameOne(3);
    startLeaving();
    eachFrameOne(kLeavingFrames + 1);
    // The same trip with the player ashore: the count must stay at 1, since the empty boat carries
    // no live collider with the tag.
    boat().startRoutine(boat().TeleportRubberBoatWithRotation({20.0f, kSea, 0.0f}, ahead));
    step(3);
    EXPECT_EQ(volume->entries, 1) << "nobody aboard the idle boat";
}

TEST_F(BoatTest, OnUseRubberBoatIsRaisedOncePerBoardingAfterControlIsGivenAndBeforeTheHullGoesOff) {
    std::vector<std::string> log;
    BoardingListener* listener = nullptr;
    loadHarbour([&](engine::Scene& s) {
        listener = &s.createObject("Listener").addComponent<BoardingListener>();
        listener->label = "A";
        listener->log = &log;
    });
    boat().OnUseRubberBoat.add(*listener, &BoardingListener::OnUse);
    board();
    // The text fixes the order: control is given and the body freed before the event, and the hull
    // is switched off after it.
    EXPECT_EQ(log, std::vector<std::string>{"A controlled moving hull"});
    leave();
    board();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BoatTest, OnUseRubberBoatRunsTheHandlersAsTheyStoodWhenItWasRaised) {
    std::vector<std::string> log;
    BoardingListener* first = nullptr;
    BoardingListener* second = nullptr;
    BoardingListener* late = nullptr;
    loadHarbour([&](engine::Scene& s) {
        // Loops over the addresses of the pointers, so the objects created here end up in the
        // variables outside.
        for (BoardingListener** l : {&first, &second, &late}) {
            *l = &s.createObject("Listener").addComponent<BoardingListener>();
            (*l)->log = &log;
        }
    });
    first->label = "first";
    first->removeItself = true;
    // The second handler is removed while the first runs, yet it is still called in this round,
    // and the late one is not. Both edits show at the next boarding, where only "late" is logged.
    first->removeDuringCall = second;
    first->addDuringCall = late;
    second->label = "second";
    late->label = "late";
    engine::Event& event = boat().OnUseRubberBoat;
    event.add(*first, &BoardingListener::OnUse);
    event.add(*second, &BoardingListener::OnUse);

    board();
    EXPECT_EQ(log, (std::vector<std::string>{"first controlled moving hull", "second controlled moving hull"}));
    leave();
    log.clear();
    board();
    EXPECT_EQ(log, std::vector<std::string>{"late controlled moving hull"});
}

TEST_F(BoatTest, PaddlingSettlesAtAboutFourAndAHalfMetresASecondAndTurnsRightOnTheSpot) {
    loadHarbour();
    board();
    hold({1.0f, 0.0f});
    const glm::vec3 start = boatPose().position();
    runFor(3.0);
    EXPECT_LT(horizontalDistance(boatPose().position(), start), 1e-3f) << "turns on the spot";
    const float turned = yawOf(boatPose());
    EXPECT_GT(turned, 20.0f);
    EXPECT_LT(turned, 90.0f);
    // The dot product is the sine of the yaw, so above 0.3 means more than about 17 degrees to the
    // right; a left turn would be negative.
    EXPECT_GT(glm::dot(boatPose().forward(), engine::kWorldRight), 0.3f) << "towards its right";

    hold({0.0f, 1.0f});
    // The speed levels off where drag balances the paddling force, so the run is long enough to
    // measure the settled value and not the start.
    runFor(12.0);
    EXPECT_GT(speed(), 4.0f);
    EXPECT_LT(speed(), 5.0f);
    // A cosine of 0.999 allows about 2.6 degrees between course and bow, so no sideways drift is
    // left from the turn before.
    EXPECT_GT(glm::dot(glm::normalize(rb().velocity()), boatPose().forward()), 0.999f);
}

struct TurnCase {
    const char* name;
    float speed;
    // The expected yaw rate as a share of the rate at full strength.
    float strength;
};

class TurnStrengthTest : public BoatTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // The yaw rate that one physics step of full right turn gives from no turn at all.
    float yawRateAfterOneStepAt(float forwardSpeed) {
        // Spin from the previous measurement would add to the new one, so it is cleared before the
        // forward speed is set.
        rb().setAngularVelocity(glm::vec3(0.0f));
        rb().setVelocity(boatPose().forward() * forwardSpeed);
        engine_.stepFrame(engine::kPhysicsStep);
        return rb().angularVelocity().y;
    }
};

TEST_P(TurnStrengthTest, GrowsWithSpeedFromAFifthAtRestToFullAtTheThreshold) {
    loadHarbour();
    board();
    hold({1.0f, 0.0f});
    // 20 is well above the threshold of 8, so this rate stands for full strength. Dividing by it
    // cancels the torque, the inertia and the step length.
    const float full = yawRateAfterOneStepAt(20.0f);
    ASSERT_GT(full, 0.0f);
    EXPECT_NEAR(yawRateAfterOneStepAt(GetParam().speed) / full, GetParam().strength, 1e-3f);
}

// The strength is speed / 8 held between 0.2 and 1: 4 / 8 gives 0.5 and 6 / 8 gives 0.75, while 1
// / 8 is raised to 0.2 and 12 / 8 cut to 1.
INSTANTIATE_TEST_SUITE_P(Speeds, TurnStrengthTest,
                         ::testing::Values(TurnCase{"AtRest", 0.0f, 0.2f}, TurnCase{"BelowAFifth", 1.0f, 0.2f},
                                           TurnCase{"AtAFifth", 1.6f, 0.2f}, TurnCase{"Half", 4.0f, 0.5f},
                                           TurnCase{"ThreeQuarters", 6.0f, 0.75f}, TurnCase{"AtThreshold", 8.0f, 1.0f},
                                           TurnCase{"Beyond", 12.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TiltCase {
    const char* name;
    bool joystick;
    // Expected local yaw of the visual in degrees, apart from the yaw of the boat itself.
    float visualYaw;
};

class VisualTiltTest : public BoatTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(VisualTiltTest, FollowsTheMoveActionButNotTheJoystickWhileTheBoatTurnsWithBoth) {
    loadHarbour();
    boat().UseMobileInput = GetParam().joystick;
    board();
    if (GetParam().joystick)
        joystick_->setAxes({1.0f, 0.0f});
    else
        hold({1.0f, 0.0f});
    runFor(2.0);
    EXPECT_NEAR(boat().boatVisual->transform().localEulerAngles().y, GetParam().visualYaw, 0.01f);
    // The boat has to turn in both cases, so a joystick case with zero tilt is not simply one
    // without input.
    EXPECT_GT(yawOf(boatPose()), 5.0f);

    leave();
    runFor(1.0);
    EXPECT_NEAR(boat().boatVisual->transform().localEulerAngles().y, GetParam().visualYaw, 0.01f)
        << "the idle boat keeps its visual's turn";
}

INSTANTIATE_TEST_SUITE_P(Inputs, VisualTiltTest,
                         ::testing::Values(TiltCase{"MoveAction", false, 15.0f}, TiltCase{"Joystick", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoatTest, TheOarsFollowTheInputAndEachStrokeSoundsAtARandomPitch) {
    loadHarbour();
    board();
    hold({0.6f, -0.3f});
    // The input's y goes to SpeedZ and its x to SpeedX; the two differ in size and sign, so a swap
    // would show.
    EXPECT_FLOAT_EQ(oars().getFloat(RubberBoatController::SpeedZ), -0.3f);
    EXPECT_FLOAT_EQ(oars().getFloat(RubberBoatController::SpeedX), 0.6f);
    runFor(1.5);
    engine::AudioSource& source = *boat().gameObject().getComponent<engine::AudioSource>();
    int foley = 0;
    int splash = 0;
    // The list also holds the climbing sound from the boarding, so the shots are told apart by
    // clip.
    for (const auto& shot : source.oneShots()) {
        foley += shot.clip == boat().Audio_RowingFoley;
        splash += shot.clip == boat().Audio_RowingWaterSplash;
    }
    EXPECT_GE(foley, 1);
    EXPECT_GE(splash, 1);
    EXPECT_GE(source.pitch(), 0.85f);
    EXPECT_LE(source.pitch(), 0.95f);

    leave();
    // Compared exactly: leaving sets the parameters to zero and does not let them fade out.
    EXPECT_EQ(oars().getFloat(RubberBoatController::SpeedZ), 0.0f);
    EXPECT_EQ(oars().getFloat(RubberBoatController::SpeedX), 0.0f);
}

struct SpeedModeCase {
    const char* name;
    bool superFast;
    float forceFactor;
    float drag;
    float angularDrag;
};

class SpeedModeTest : public BoatTest, public ::testing::WithParamInterface<SpeedModeCase> {};

TEST_P(SpeedModeTest, SetsTheForceFactorAndTheDamping) {
    const SpeedModeCase& c = GetParam();
    loadHarbour();
    board();
    // Switching on first makes the second call a return to normal in one case and a repeat in the
    // other. The repeat must not multiply the force again: the factor stays 120.
    boat().Debug_SetIsSuperFast(true);
    boat().Debug_SetIsSuperFast(c.superFast);
    hold({0.0f, 1.0f});
    // From rest, the speed after one step is the gain from the force alone.
    rb().setVelocity(glm::vec3(0.0f));
    engine_.stepFrame(engine::kPhysicsStep);
    // Force over mass times the step is the gain without a factor. The tolerance below grows with
    // the factor: 0.12 for 120 and 0.001 for 1.
    const float plainGain = boat().speed / rb().mass * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(speed() / plainGain, c.forceFactor, 1e-3f * c.forceFactor);
    EXPECT_EQ(rb().drag, c.drag);
    EXPECT_EQ(rb().angularDrag, c.angularDrag);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpeedModeTest,
                         ::testing::Values(SpeedModeCase{"SuperFast", true, 120.0f, 5.0f, 25.0f},
                                           SpeedModeCase{"BackToNormal", false, 1.0f, 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class TeleportTest : public BoatTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TeleportTest, PlacesTheBoatAFrameLaterAndLeavesItFreeWhateverItWas) {
    loadHarbour();
    rb().setKinematic(GetParam());
    const glm::vec3 from = boatPose().position();
    const glm::vec3 to{5.0f, kSea, 6.0f};
    boat().startRoutine(boat().TeleportRubberBoatWithRotation(to, engine::quatFromEuler({0.0f, 45.0f, 0.0f})));
    // The routine's first part runs within the start call: it holds the body but leaves the pose
    // alone until the next frame.
    EXPECT_TRUE(rb().isKinematic());
    EXPECT_EQ(boatPose().position(), from);
    step();
    EXPECT_LT(glm::length(boatPose().position() - to), 1e-5f);
    EXPECT_NEAR(yawOf(boatPose()), 45.0f, 1e-3f);
    // Free in both cases, so the routine does not restore the earlier state: a body that was
    // kinematic before is freed too.
    EXPECT_FALSE(rb().isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Bodies, TeleportTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Kinematic" : "Free"); });

// ---------------------------------------------------------------- zones and the exit button

class ExitButtonTest : public BoatTest {
protected:
    // The zone covers z from 27 to 33, so the player's spot at 34 and the boat's at 40 both lie
    // beyond it.
    static constexpr glm::vec3 kFarZone{0.0f, kSea, 30.0f};
    static constexpr prefabs::Spot kFarPlayerSpot{{0.0f, 0.5f, 34.0f}, 0.0f};
    // Outside the far zone: the teleport carries the boat out of it.
    static constexpr prefabs::Spot kFarBoatSpot{{0.0f, kSea, 40.0f}, 0.0f};

    void loadTwoShores() {
        loadHarbour([](engine::Scene& s) {
            prefabs::addDisembarkZone(s, "FarShore", kFarZone, {6.0f, 2.0f, 6.0f}, kFarPlayerSpot, kFarBoatSpot);
        });
    }
    bool exitShown() const { return exitButton_->isButtonEnabled(); }
};

TEST_F(ExitButtonTest, ShowsOnlyWhileControlledInsideAZoneAndAgainWhenTheHullComesBack) {
    loadTwoShores();
    EXPECT_FALSE(exitShown()) << "idle inside a zone";

    boat().OnInteract();
    step(kBoardingFrames);
    EXPECT_FALSE(exitShown()) << "controlled, hull still off";
    // The hull comes back at frame 47, and that is what makes it enter a zone it has been lying in
    // all along.
    step(3);
    EXPECT_TRUE(exitShown()) << "the hull entered the zone anew";

    // z = 15 lies between the shore, which ends at 3, and the far zone, which begins at 27.
    putBoatAt({0.0f, kSea, 15.0f});
    EXPECT_FALSE(exitShown()) << "out at sea";
    putBoatAt(kFarZone);
    EXPECT_TRUE(exitShown()) << "at the far shore";

    exitButton_->press();
    step(kLeavingFrames + 2);
    EXPECT_LT(horizontalDistance(position(), kFarPlayerSpot.position), 1e-4f) << "falling from his spot";
    EXPECT_LT(glm::length(boatPose().position() - kFarBoatSpot.position), 1e-4f);

    board();
    step(3);
    EXPECT_FALSE(exitShown()) << "the boat lies outside any zone after the teleport";
}

TEST_F(ExitButtonTest, TakingControlAwayHidesTheButtonAndTheLeavingWaitsForControl) {
    loadTwoShores();
    board();
    step(3);
    ASSERT_TRUE(exitShown());

    boat().SetIsControllingRubberBoat(false);
    EXPECT_FALSE(exitShown());
    exitButton_->press();
    const engine::RoutineHandle leaving = startLeaving();
    // Without control the routine ends within its start call. It does not stay waiting, so giving
    // control back later does not set off an old request.
    EXPECT_FALSE(engine_.routines().isRunning(leaving));
    runFor(1.0);
    EXPECT_TRUE(seatedInBoat());

    boat().SetIsControllingRubberBoat(true);
    leave();
    EXPECT_FALSE(seatedInBoat());
    board();
    EXPECT_TRUE(boat().isControllingRubberBoat) << "the boat can be boarded again";
}

// ---------------------------------------------------------------- the idle boat

TEST_F(BoatTest, AKeyHeldWhenLeavingDoesNotDriveTheNextBoarding) {
    loadHarbour();
    board();
    hold({0.0f, 1.0f});
    runFor(1.0);
    // Makes sure the key really drove the boat, otherwise the standstill after the next boarding
    // would prove nothing.
    ASSERT_GT(speed(), 1.0f);
    leave();
    move({0.0f, 0.0f});  // the release, after the boat stopped listening

    board();
    runFor(1.0);
    // The boat missed the release, so a remembered input would have paddled it for this whole
    // second.
    EXPECT_LT(speed(), 1e-3f);
    EXPECT_EQ(oars().getFloat(RubberBoatController::SpeedZ), 0.0f);
}

TEST_F(BoatTest, AfterLeavingTheIdleBoatCanNeitherBeTippedNorPushed) {
    loadHarbour();
    board();
    leave();
    // The body is not kinematic, so the stillness checked below has to come from something else
    // that holds it.
    ASSERT_FALSE(rb().isKinematic());
    const glm::vec3 at = boatPose().position();
    rb().setAngularVelocity({3.0f, 0.0f, 3.0f});
    rb().setVelocity({2.0f, 0.0f, 2.0f});
    runFor(1.0);
    // Allows a tilt of less than one degree, since the cosine of 0.81 degrees is 0.9999.
    EXPECT_GT(glm::dot(boatPose().up(), engine::kWorldUp), 0.9999f);
    EXPECT_LT(glm::length(boatPose().position() - at), 1e-4f);
}

}  // namespace
