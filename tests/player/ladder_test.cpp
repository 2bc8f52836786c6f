/*
 * Starts the game's level with one ladder ahead of the player and checks which exit he is taken
 * to, on which frame each stage happens and what is held back meanwhile. A press goes through
 * SimpleInteractManager to the Ladder, which fades the screen, plays its sound, moves the player
 * and then returns control. Time passes only through stepped frames, so stages can be checked to
 * the frame. start has to come first in a test, because the helpers reach the managers through
 * their instance members and use ladder_ and spy_.
 */
#include "player/ladder.h"

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input_action.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "level/fade_manager.h"
#include "level/i_interactable.h"
#include "player/climbing_manager.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"
#include "player/simple_interact_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

constexpr float kEyeHeight = 1.6f;
constexpr float kReach = 0.6f;  // within the interaction ray
// Both ends on the shore, 8 m apart along x.
constexpr glm::vec3 kTop{-14.0f, 0.0f, -24.0f};
// The ends differ only in x, so the halfway point is x = -10, which one of the exit cases uses.
constexpr glm::vec3 kBottom{-6.0f, 0.0f, -24.0f};
constexpr float kTopYaw = 90.0f;
constexpr float kBottomYaw = 270.0f;

// Counts the presses that reach it.
class Spy : public engine::Component, public I_Interactable {
public:
    int presses = 0;
    void OnInteract() override { ++presses; }
};

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
// Maps 0..360 to -180..180, so 270 becomes -90. A yaw just below 360 then compares as close to 0
// rather than a full turn away.
float signedYaw(const engine::Transform& t) {
    const float yaw = t.eulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// A thin panel tagged for the ray, `kReach` ahead of a player standing at
// `feet` and facing `forward`.
GameObject& addPanel(Scene& s, const std::string& name, glm::vec3 feet, glm::vec3 forward) {
    GameObject& panel = s.createObject(name);
    panel.setTag("Interactables");
    panel.transform().setPosition(feet + glm::vec3(0.0f, kEyeHeight, 0.0f) + forward * kReach);
    panel.transform().setRotation(engine::lookRotation(forward));
    panel.addComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 0.02f};
    return panel;
}

GameObject& addExit(Scene& s, const std::string& name, glm::vec3 at, float yaw) {
    GameObject& exit = s.createObject(name);
    exit.transform().setPosition(at);
    exit.transform().setEulerAngles({0.0f, yaw, 0.0f});
    return exit;
}

// The level with one ladder in front of the player, and a spy item right in
// front of the top exit.
class LadderTest : public EngineTest {
protected:
    void start(glm::vec3 feet) {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [this, feet](Scene& s) {
            scenes::buildGame(s);
            GameObject& object = addPanel(s, "Ladder", feet, engine::kWorldForward);
            auto& sound = object.addComponent<engine::AudioSource>();
            sound.clip = engine::makeClip("LadderClimb", 1.2f);
            ladder_ = &object.addComponent<Ladder>();
            ladder_->TopExit = &addExit(s, "TopExit", kTop, kTopYaw);
            ladder_->BottomExit = &addExit(s, "BottomExit", kBottom, kBottomYaw);
            // A yaw of 90 turns +z into +x, so the spy panel stands at x = -14 + 0.6 = -13.4,
            // right ahead of a player who arrives at the top.
            const glm::vec3 topForward = engine::quatFromEuler({0.0f, kTopYaw, 0.0f}) * engine::kWorldForward;
            spy_ = &addPanel(s, "AtTheTop", kTop, topForward).addComponent<Spy>();
            s.createObject("ClimbingManager").addComponent<ClimbingManager>();
        });
        engine_.start("Level");
        runFor(3.5);  // past the start-up and its fade-in
        // Puts the player back at the chosen spot whatever the start-up did with him. glm::quat
        // takes w first, so this is the identity: he faces +z, where the ladder panel stands.
        GameManager::instance->TeleportPlayerToPositionAndRotation(feet, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        step(2);  // the ray finds the ladder
    }

    // Goes through the manager and so obeys the interaction switch, unlike calling
    // ladder_->OnInteract() directly.
    void press() { SimpleInteractManager::instance->OnInteraction(); }
    PlayerMovement& movement() { return *PlayerMovement::instance; }
    engine::Transform& body() { return movement().transform(); }
    // Compares on the ground plane only, so the height at which the body stands does not matter.
    bool bodyAt(glm::vec3 point) { return glm::distance(flat(body().position()), flat(point)) < 1e-3f; }
    bool controlOn() { return movement().canMove && MouseLook::instance->canLook; }
    bool interactionOn() { return SimpleInteractManager::instance->GetInteractionIsEnabled(); }
    engine::AudioSource& footsteps() { return *movement().AudioSource_Footsteps; }
    engine::AudioSource& ladderSound() { return *ladder_->AudioSource_Ladder; }
    engine::GameObject& overlay() { return *FadeManager::instance->FadeNoir; }
    float overlayOpacity() { return overlay().getComponent<engine::Image>()->color().a; }

    Ladder* ladder_ = nullptr;
    Spy* spy_ = nullptr;
};

struct ExitCase {
    const char* name;
    glm::vec3 feet;
    glm::vec3 exit;
    float exitYaw;
};

class LadderExitTest : public LadderTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LadderExitTest, TakesThePlayerToTheFartherExitFacingItsWay) {
    const ExitCase& c = GetParam();
    start(c.feet);
    press();
    // 108 frames, a little more than the 103 that a full climb takes.
    runFor(1.8);
    EXPECT_TRUE(bodyAt(c.exit));
    EXPECT_NEAR(signedYaw(body()), c.exitYaw > 180.0f ? c.exitYaw - 360.0f : c.exitYaw, 1e-3f);
}

// The starts share the same z offset to both ends, so x decides. From x = -7 the top is 7 m away
// along x and the bottom 1 m, so the player goes up. From x = -10 both are 4 m away, and the tie
// goes to the bottom.
INSTANTIATE_TEST_SUITE_P(Ends, LadderExitTest,
                         ::testing::Values(ExitCase{"NearTheBottomGoesUp", {-7.0f, 0.0f, -22.0f}, kTop, kTopYaw},
                                           ExitCase{"NearTheTopGoesDown", {-13.0f, 0.0f, -22.0f}, kBottom, kBottomYaw},
                                           ExitCase{"HalfwayGoesDown", {-10.0f, 0.0f, -22.0f}, kBottom, kBottomYaw}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LadderTest, ClimbsBehindTheFadeOnExactFramesWithInteractionOffUntilControlIsBack) {
    start({-7.0f, 0.0f, -22.0f});
    MouseLook::instance->pitch = 20.0f;
    step();
    struct Milestone {
        const char* what;
        std::function<bool()> reached;
        int expected;
        // Keeps the first frame in which the condition held; -1 means not reached, and the
        // comparison after the loop then fails.
        int seen = -1;
    };
    // At 60 frames a second the expected frames are 0.3 s for the sound, 1.6 s for the arrival and
    // 1.7 s for control. The ladder is free one frame after that.
    const std::size_t stepsBefore = footsteps().oneShots().size();
    std::vector<Milestone> milestones{
        {"climbing sound", [&] { return ladderSound().playCount() == 1; }, 18},
        {"at the top", [&] { return bodyAt(kTop); }, 96},
        {"control back", [&] { return controlOn() && interactionOn(); }, 102},
        {"footstep, ladder free", [&] { return !ladder_->isClimbing && footsteps().oneShots().size() > stepsBefore; },
         103},
    };
    press();
    EXPECT_TRUE(ladder_->isClimbing);
    EXPECT_FALSE(controlOn());
    EXPECT_FALSE(interactionOn());
    EXPECT_TRUE(overlay().activeSelf());
    // Conditions are checked before the step, so frame n shows the state after n steps. The loop
    // runs one frame beyond the last milestone.
    for (int frame = 0; frame <= 104; ++frame) {
        for (Milestone& m : milestones)
            if (m.seen < 0 && m.reached()) m.seen = frame;
        // Bypasses the manager, so here the ladder itself has to refuse; a restart would show as a
        // second climbing sound.
        if (frame == 50) ladder_->OnInteract();  // a second use of the same ladder
        // On frame 102 interaction is already on while isClimbing is still true, so even this last
        // press must not activate the item at the top.
        if (ladder_->isClimbing) press();        // on whatever is ahead: the ladder, then the item at the top
        step();
    }
    EXPECT_EQ(spy_->presses, 0) << "no press gets through while the ladder holds the player";
    // The first press after the climb. It has to reach the spy, which shows that the zero above
    // did not come from an item out of reach.
    press();
    for (const Milestone& m : milestones) EXPECT_EQ(m.seen, m.expected) << m.what;
    EXPECT_EQ(ladderSound().playCount(), 1);
    EXPECT_NEAR(signedYaw(body()), kTopYaw, 1e-3f);
    EXPECT_NEAR(MouseLook::instance->pitch, 20.0f, 1e-3f) << "the camera keeps its pitch";
    EXPECT_EQ(spy_->presses, 1) << "the item was within reach";

    ladder_->OnInteract();
    EXPECT_TRUE(ladder_->isClimbing) << "usable again at once";
}

TEST_F(LadderTest, NoFootstepIsAddedWhileTheFootstepSourceStillPlays) {
    start({-7.0f, 0.0f, -22.0f});
    press();
    // Frame 99, between the arrival on frame 96 and the footstep due on frame 103. The long clip
    // started here is still playing when that footstep would be added.
    runFor(1.65);
    footsteps().clip = engine::makeClip("LongStep", 5.0f);
    footsteps().play();
    const std::size_t stepsBefore = footsteps().oneShots().size();
    runFor(0.1);
    EXPECT_FALSE(ladder_->isClimbing);
    EXPECT_EQ(footsteps().oneShots().size(), stepsBefore);
}

TEST_F(LadderTest, PauseHoldsTheClimbWhileBothFadesFinish) {
    start({-7.0f, 0.0f, -22.0f});
    press();
    // Six frames in, well before the climbing sound on frame 18. A time scale of 0 then stops the
    // climb but not the fade, which goes fully dark.
    runFor(0.1);
    engine_.setTimeScale(0.0f);
    runFor(2.0);
    EXPECT_GT(overlayOpacity(), 0.999f);
    EXPECT_EQ(ladderSound().playCount(), 0);
    engine_.setTimeScale(1.0f);
    runFor(1.5);  // 1.6 s into the climb: just at the top, the screen clearing
    ASSERT_TRUE(bodyAt(kTop));
    engine_.setTimeScale(0.0f);
    // The fade back finishes during this second pause, but control stays off because the climb's
    // own clock stands still.
    runFor(1.0);
    EXPECT_FALSE(overlay().activeSelf()) << "the fade back ran out";
    EXPECT_FALSE(controlOn());
    engine_.setTimeScale(1.0f);
    // Another 6 frames of climbing time, from 96 to 102, which is where control is due.
    runFor(0.1);
    EXPECT_TRUE(controlOn());
}

TEST_F(LadderTest, GrabbingALadderHoldsThePlayerInTheClimbingMode) {
    start({-7.0f, 0.0f, -22.0f});
    ClimbingManager::instance->GrabLadder(*ladder_);
    EXPECT_FALSE(controlOn());
    // With the character controller off, the climbing mode moves the body instead of the usual
    // walk.
    EXPECT_FALSE(body().gameObject().getComponent<engine::CharacterController>()->enabled());

    // Grabbing took body movement away, so it is switched on again here before the input is given.
    movement().SetPlayerBodyMovement(true);
    engine::InputAction& move = *movement().MovementAction;
    move.performed.raise(engine::InputContext{&move, {0.0f, 1.0f}});
    const glm::vec3 from = body().position();
    runFor(0.5);
    // Half a metre in half a second means a climbing speed of 1 m/s. The unchanged z below shows
    // that the forward input is not also used for walking.
    EXPECT_NEAR(body().position().y - from.y, 0.5f, 0.02f) << "forward is up the ladder";
    EXPECT_NEAR(body().position().z, from.z, 1e-4f);
}

}  // namespace
