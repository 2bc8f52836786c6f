/*
 * Checks how walking, sprinting, crouching, stamina and the boat act on one another, by feeding
 * keys or button calls to a player rig and measuring the result. loadRig builds the scene and
 * stores the pointers to the stamina bar that barShown and fill read, so it has to run first.
 * After that a test alternates input with stepped frames and reads speed over a span, the
 * capsule's height, the icon's colour and the bar. The bar's rates tie the timings together:
 * sprinting drains 0.16 of it per second and rest returns 0.14.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/input/touch_controls.h"
#include "engine/ui/image.h"
#include "tests/player/movement_fixture.h"

namespace {

using engine::Key;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The rig with crouching, its on-screen button and icon, and a stamina bar.
class SprintCrouchTest : public MovementTest {
protected:
    // The callback runs inside the scene builder after the switches are set, so a test can
    // overrule them there while the scene is still being built. It replaces the default, so a test
    // that passes its own has to add the floor itself.
    void loadRig(const Build& more = [](engine::Scene& s) { addFloor(s); }) {
        load([&](engine::Scene& s) {
            PlayerMovement& m = *rig_.movement;
            m.hasAbilityToCrouch = true;
            m.UseStamina = true;
            barGroup_ = m.StaminaBarGrp.get();
            barFill_ = m.StaminaBar_Fill.get();
            more(s);
        });
    }

    float capsuleHeight() const { return rig_.controller->height; }
    glm::vec4 icon() const { return rig_.movement->CrouchImageIcon->color(); }
    bool barShown() const { return barGroup_->activeSelf(); }
    float fill() const { return barFill_->fillAmount; }
    // A crouch or stand request, and the time the change takes.
    void toggleCrouch() {
        press(Key::C);
        release(Key::C);
        // 0.3 s outlasts the 0.25 s change, in which another press would be ignored, so calls can
        // follow one another.
        runFor(0.3);
    }
    // Bounded: a body stopped by a wall gives up after 20 s.
    void walkForwardTo(float z) {
        move({0.0f, 1.0f});
        for (int frame = 0; frame < 1200 && position().z < z; ++frame) step();
        move({0.0f, 0.0f});
    }
    void tapSprint() {
        press(Key::LeftShift);
        release(Key::LeftShift);
    }

    engine::GameObject* barGroup_ = nullptr;
    engine::Image* barFill_ = nullptr;
};

TEST_F(SprintCrouchTest, GaitsAndPosturesSetTheSpeedAndTheCapsule) {
    loadRig();
    EXPECT_EQ(capsuleHeight(), 1.8f);
    engine_.input().keyDown(Key::W);
    step();
    EXPECT_NEAR(speedOver(0.5), 1.5f, 0.01f);
    press(Key::LeftShift);
    EXPECT_NEAR(speedOver(0.5), 3.0f, 0.01f);

    press(Key::C);  // ends the sprint, then crouches over 0.25 s
    release(Key::C);
    step(5);
    EXPECT_GT(capsuleHeight(), 0.8f);
    EXPECT_LT(capsuleHeight(), 1.8f);
    press(Key::C);  // ignored during the change
    release(Key::C);
    // Had the second press been queued or taken as a request to stand, the capsule would no longer
    // be at 0.8 m.
    runFor(0.5);
    EXPECT_EQ(capsuleHeight(), 0.8f);
    EXPECT_EQ(rig_.controller->center, glm::vec3(0.0f, 1.2f, 0.0f));
    EXPECT_EQ(icon(), kGrey);
    EXPECT_NEAR(speedOver(0.5), 1.0f, 0.01f) << "the held sprint key ended with the crouch";

    // A new press is needed to test the refusal, since the crouch already ended the one that was
    // held.
    release(Key::LeftShift);
    press(Key::LeftShift);
    EXPECT_NEAR(speedOver(0.5), 1.0f, 0.01f) << "no sprint while crouched";
    release(Key::LeftShift);

    toggleCrouch();
    EXPECT_EQ(capsuleHeight(), 1.8f);
    EXPECT_EQ(rig_.controller->center, glm::vec3(0.0f, 0.9f, 0.0f));
    EXPECT_EQ(icon(), kWhite);
    EXPECT_NEAR(speedOver(0.5), 1.5f, 0.01f);
}

TEST_F(SprintCrouchTest, StandingUpUnderALowCeilingIsRefusedCrouchingNeverIs) {
    loadRig([](engine::Scene& s) {
        addFloor(s);
        // Just above a standing head at the start; a crawl space ahead along +z.
        addBlock(s, "Ceiling", {0.0f, 2.35f, 0.0f}, {4.0f, 0.5f, 4.0f});
        // The underside is at 1.65 - 0.25 = 1.40 m, too low for the 1.8 m capsule but not for the
        // 0.8 m one, and the block covers z from 4 to 8.
        addBlock(s, "Crawl space", {0.0f, 1.65f, 6.0f}, {4.0f, 0.5f, 4.0f});
    });
    toggleCrouch();
    EXPECT_EQ(capsuleHeight(), 0.8f) << "crouching is never refused for headroom";

    walkForwardTo(6.0f);
    toggleCrouch();
    EXPECT_EQ(capsuleHeight(), 0.8f);
    EXPECT_EQ(icon(), kGrey);

    walkForwardTo(10.0f);
    // The body is now 2 m past the block. A refusal that had flipped the posture anyway would make
    // this toggle a crouch.
    toggleCrouch();
    EXPECT_EQ(capsuleHeight(), 1.8f);
}

TEST_F(SprintCrouchTest, SprintStartsOnlyOnAPressWhileMovingAndGoesOnAfterAStop) {
    loadRig();
    press(Key::LeftShift);
    engine_.input().keyDown(Key::W);
    step();
    EXPECT_NEAR(speedOver(0.5), 1.5f, 0.01f) << "held before walking: no sprint";
    release(Key::LeftShift);

    press(Key::LeftShift);
    EXPECT_NEAR(speedOver(1.0), 3.0f, 0.01f);
    release(Key::W);
    const float beforeStop = fill();
    runFor(1.0);
    // One second at a drain of 1 / 6.25 s = 0.16 of the bar.
    EXPECT_NEAR(fill(), beforeStop - 0.16f, 0.01f) << "a held sprint drains on after the body stops";
}

TEST_F(SprintCrouchTest, AFullBarLastsSixAndAQuarterSecondsThenSprintWaitsForTheThreshold) {
    loadRig();
    engine_.input().keyDown(Key::W);
    step();
    press(Key::LeftShift);
    const int startedAt = engine_.frameCount();
    EXPECT_TRUE(barShown());
    while (fill() > 0.0f && engine_.frameCount() - startedAt < 1000) step();
    // The loop's bound of 1000 frames is about 16.7 s, so a bar that never empties fails the 6.25
    // s check instead of hanging the test.
    const int emptiedAt = engine_.frameCount();
    EXPECT_NEAR((emptiedAt - startedAt) * kFrame, 6.25f, 2.0f * kFrame);
    EXPECT_NEAR(speedOver(0.1), 1.5f, 0.01f) << "the held key no longer sprints";
    release(Key::LeftShift);

    // A fresh press every few frames until one sprints.
    const auto pressSprints = [&] {
        press(Key::LeftShift);
        const float speed = speedOver(kFrame);
        release(Key::LeftShift);
        // 2 m/s lies between walking at 1.5 and sprinting at 3.0, so one frame's speed tells them
        // apart.
        return speed > 2.0f;
    };
    int acceptedAt = emptiedAt;
    while (engine_.frameCount() - emptiedAt < 120) {
        // Noted before the press, so that on success it gives the frame of the press and not that
        // of the speed measurement after it.
        acceptedAt = engine_.frameCount() + 1;
        if (pressSprints()) break;
    }
    // 5/14 s is the time to regain 0.05 of the bar at 0.14 per second, about 21 frames. The
    // tolerance of three frames allows for the spacing of the tries; if none succeeds, the last
    // one is near 2 s and fails here.
    EXPECT_NEAR((acceptedAt - emptiedAt) * kFrame, 5.0f / 14.0f, 3.0f * kFrame);
}

TEST_F(SprintCrouchTest, TheBarRegrowsToFullAndHides) {
    loadRig();
    engine_.input().keyDown(Key::W);
    step();
    press(Key::LeftShift);
    runFor(2.0);
    release(Key::LeftShift);
    const float drained = fill();
    runFor(1.0);
    // Two seconds of sprint leave about 1 - 0.32 = 0.68, and one second of rest brings 0.82. The
    // last 0.18 takes some 1.3 s, well within the 3 s that follow.
    EXPECT_NEAR(fill(), drained + 0.14f, 0.01f);
    EXPECT_TRUE(barShown());
    runFor(3.0);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_FALSE(barShown());
}

TEST_F(SprintCrouchTest, TheBarWorksOnEveryPress) {
    loadRig();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        tapSprint();  // standing still with a full bar: shown and hidden in one step
        EXPECT_FALSE(barShown());
        EXPECT_EQ(fill(), 1.0f);

        engine_.input().keyDown(Key::W);
        step();
        press(Key::LeftShift);
        runFor(1.0);
        EXPECT_TRUE(barShown());
        EXPECT_NEAR(fill(), 0.84f, 0.01f);
        release(Key::LeftShift);
        release(Key::W);
        runFor(2.0);
        EXPECT_FALSE(barShown());
    }
}

TEST_F(SprintCrouchTest, RequestsWaitForABodyThatMayMoveAndIsNotInTheBoat) {
    loadRig();
    struct Case {
        const char* name;
        // The setter and the value that hold the body back; the opposite value lets it go.
        void (PlayerMovement::*hold)(bool);
        bool held;
    };
    const std::vector<Case> cases = {
        {"frozen", &PlayerMovement::SetPlayerBodyMovement, false},
        {"in the boat", &PlayerMovement::SetIsInBoat, true},
    };
    engine_.input().keyDown(Key::W);
    step(5);  // grounded and moving
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (movement().*c.hold)(c.held);
        press(Key::C);
        release(Key::C);
        press(Key::LeftShift);
        runFor(0.5);
        (movement().*c.hold)(!c.held);
        runFor(0.1);
        // What was asked during the hold is dropped, not kept for later: no crouch follows, and
        // the sprint key, still down, needs a new press to count.
        EXPECT_EQ(capsuleHeight(), 1.8f);
        EXPECT_NEAR(speedOver(0.5), 1.5f, 0.01f);
        EXPECT_FALSE(barShown());
        release(Key::LeftShift);
    }
}

TEST_F(SprintCrouchTest, TheCrouchButtonFollowsTheAbilityAndTheBoat) {
    for (const bool ability : {false, true}) {
        SCOPED_TRACE(ability ? "can crouch" : "cannot crouch");
        loadRig([ability, this](engine::Scene& s) {
            addFloor(s);
            rig_.movement->hasAbilityToCrouch = ability;
        });
        const engine::OnScreenButton& button = *movement().Button_Crouch;
        EXPECT_EQ(button.isButtonEnabled(), ability);
        movement().SetIsInBoat(true);
        EXPECT_FALSE(button.isButtonEnabled());
        // Leaving the boat returns the button to what the ability allows, so it stays off for a
        // player who cannot crouch.
        movement().SetIsInBoat(false);
        EXPECT_EQ(button.isButtonEnabled(), ability);
    }
}

TEST_F(SprintCrouchTest, TheHeldMobileSprintButtonRunsForwardWithoutStamina) {
    engine_.device().isMobilePlatform = true;
    loadRig();
    PlayerMovement& m = movement();
    m.OnButtonHoverStart_Sprint();
    EXPECT_NEAR(speedOver(1.0), 3.0f, 0.01f) << "forward with the stick at rest";
    EXPECT_FALSE(barShown());
    EXPECT_EQ(fill(), 1.0f);

    // The sprint button stays held through the crouch, so its forward push goes on while the speed
    // falls to the crouching one.
    m.OnButtonCrouch();
    runFor(0.5);
    EXPECT_EQ(capsuleHeight(), 0.8f);
    EXPECT_NEAR(speedOver(0.5), 1.0f, 0.01f) << "still forced forward, at crouching speed";

    m.OnButtonCrouch();
    runFor(0.5);
    EXPECT_NEAR(speedOver(0.5), 3.0f, 0.01f) << "standing up with the button held runs again";

    m.OnButtonHoverStop_Sprint();
    step();
    EXPECT_NEAR(speedOver(0.5), 0.0f, 1e-4f);
}

}  // namespace
