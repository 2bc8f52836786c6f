/*
 * Drives MouseLook through a small hand-built rig and compares the angles it stores with those it
 * writes to the scene. Input enters as a raised "Look" action or as values set on a touch pad;
 * step() then runs frames, and yaw is read back from the body, pitch from the camera.
 * SetPlayerHeadMovement takes the stored angles from the transforms, so a known pose has to be set
 * before that call. The last tests use the level's own player instead, or add an InputManager so
 * that mouse motion travels through the action map.
 */
#include "player/mouse_look.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_controls.h"
#include "player/input_manager.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "support/engine_fixture.h"
#include "tests/player/movement_fixture.h"

namespace {

using engine::CursorLock;

// Euler angles read back in [0, 360); the tests compare them signed.
float signedDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

// The player body with its camera, the two look pads and the look action.
class MouseLookTest : public EngineTest {
protected:
    // The references are assigned inside the scene builder, before the first frame runs. `extra`
    // is called last, with the body already wired, so a test can add further objects to the same
    // scene.
    void buildRig(std::function<void(engine::Scene&, engine::GameObject&)> extra = {}) {
        loadScene("Look", [this, extra](engine::Scene& s) {
            engine::GameObject& body = s.createObject("Player");
            camera_ = &s.createObject("PlayerCamera", &body);
            camera_->transform().setLocalPosition({0.0f, 0.7f, 0.0f});
            pad_ = &s.createObject("LookTouchpad").addComponent<engine::OnScreenTouchpad>();
            chairPad_ = &s.createObject("TouchPadLook_InChair").addComponent<engine::OnScreenTouchpad>();
            look_ = &body.addComponent<MouseLook>();
            look_->VirtualCamera = camera_;
            look_->LookTouchpad = pad_;
            look_->TouchPadLook_InChair = chairPad_;
            look_->LookAction = lookAction();
            if (extra) extra(s, body);
        });
        // One frame runs before the test poses the rig or sends input, so those act on components
        // that have already been through a frame.
        step();
    }

    // Looked up in the shared standard asset, the same one the rig's LookAction comes from.
    // Raising `performed` on it therefore reaches the component directly, without a key binding or
    // an enabled action map.
    static engine::InputAction* lookAction() {
        return engine::InputActionAsset::standard()->findActionMap("InGame")->findAction("Look");
    }
    // What the look action reports when the pointer moves.
    void pointerLook(glm::vec2 value) { lookAction()->performed.raise({lookAction(), value}); }

    // Pitch is written to the camera alone and yaw to the body alone, the same split the read-back
    // helpers use. Values up to 360 may be passed, as the re-read cases do.
    void setPose(float cameraPitch, float bodyYaw) {
        camera_->transform().setLocalEulerAngles({cameraPitch, 0.0f, 0.0f});
        look_->transform().setLocalEulerAngles({0.0f, bodyYaw, 0.0f});
    }
    // Signed, so a body turned to 300 reads as -60 and one turned to 200 reads as -160. An
    // expected value above 180 must go through signedDegrees too.
    float bodyYaw() const { return signedDegrees(look_->transform().localEulerAngles().y); }
    float cameraPitch() const { return signedDegrees(camera_->transform().localEulerAngles().x); }

    // Looking on from a level view.
    void startLooking() {
        // The pose comes first because the next call copies the transforms into the stored pitch
        // and yaw. The other way round, the look would go on from the old angles.
        setPose(0.0f, 0.0f);
        look_->SetPlayerHeadMovement(true);
    }

    // buildRig overwrites all four, so a loop that rebuilds the rig works on the newest one.
    // PlayerRigTest fills in just the look and the camera, which leaves both pads null there.
    MouseLook* look_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    engine::OnScreenTouchpad* pad_ = nullptr;
    engine::OnScreenTouchpad* chairPad_ = nullptr;
};

// A positive vertical look value lowers the pitch, so looking up has the negative bound. The two
// bounds differ in size, 80 down and 85 up.
struct PitchBoundCase {
    const char* name;
    float push;  // look action's vertical value that drives into the bound
    float bound;
    float reverse;  // one frame back the other way
};

class PitchBoundTest : public MouseLookTest, public ::testing::WithParamInterface<PitchBoundCase> {};

TEST_P(PitchBoundTest, PitchStopsAtTheBoundAndReversingLeavesItAtOnce) {
    const PitchBoundCase& c = GetParam();
    buildRig();
    startLooking();
    pointerLook({0.0f, c.push});
    // At half a degree per unit, 400 asks for 200 degrees a frame, so the bound is reached in the
    // first frame. The other four would pile up an excess if the stored pitch were not clamped.
    step(5);
    EXPECT_FLOAT_EQ(look_->pitch, c.bound);
    EXPECT_NEAR(cameraPitch(), c.bound, 1e-3f);
    pointerLook({0.0f, c.reverse});
    step();
    // The sign flips because pitch runs against the vertical input. For "Down" this is -1 * 5 *
    // 0.1 = -0.5, so the pitch must read 79.5 after a single frame; any stored excess would hold
    // it at 80.
    const float oneFrame = -c.reverse * look_->Sensitivity * 0.1f;
    EXPECT_FLOAT_EQ(look_->pitch, c.bound + oneFrame);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PitchBoundTest,
                         ::testing::Values(PitchBoundCase{"Down", -400.0f, 80.0f, 1.0f},
                                           PitchBoundCase{"Up", 400.0f, -85.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first pair is the pose given to the transforms, the second what the component should store
// for it.
struct ReReadCase {
    float cameraPitch, bodyYaw;
    float pitch, yaw;
};

class ReReadTest : public MouseLookTest, public ::testing::WithParamInterface<ReReadCase> {};

TEST_P(ReReadTest, AnglesAbove270ReadAsNegativeAndTheViewDoesNotJump) {
    const ReReadCase& c = GetParam();
    buildRig();
    // Transforms report angles in [0, 360), while the pitch bounds are signed. Without the
    // conversion a camera at 350, ten degrees above level, would be clamped to 80 and swing down.
    setPose(c.cameraPitch, c.bodyYaw);
    look_->SetPlayerHeadMovement(true);
    EXPECT_NEAR(look_->pitch, c.pitch, 1e-3f);
    EXPECT_NEAR(look_->yaw, c.yaw, 1e-3f);
    // Both the smoothed and the target rotation have to start at the new pose. If one kept an
    // older value, a view with smoothing on would drift from there.
    EXPECT_NEAR(glm::distance(look_->currentRotation, glm::vec3(c.pitch, c.yaw, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(look_->targetRotation, glm::vec3(c.pitch, c.yaw, 0.0f)), 0.0f, 1e-3f);
    // No input was sent, so this frame writes back what was just read and the view must stay put.
    step();
    EXPECT_NEAR(cameraPitch(), signedDegrees(c.cameraPitch), 1e-3f);
    EXPECT_NEAR(bodyYaw(), signedDegrees(c.bodyYaw), 1e-3f);
}

// 350 and 300 lie above 270 and lose a full turn, giving -10 and -60. A yaw of 200 lies below it
// and stays 200, though the body's signed read-back is -160.
INSTANTIATE_TEST_SUITE_P(Angles, ReReadTest,
                         ::testing::Values(ReReadCase{350.0f, 300.0f, -10.0f, -60.0f},
                                           ReReadCase{10.0f, 90.0f, 10.0f, 90.0f},
                                           ReReadCase{280.0f, 200.0f, -80.0f, 200.0f}));

// Either switch is enough to freeze the view: looking turned off, or the debug stop set while
// looking is on. Both are tried with pointer and with touch input.
TEST_F(MouseLookTest, AFrozenViewIgnoresPointerAndTouchInput) {
    struct Case {
        bool canLook, debugStop, mobile;
    };
    for (const Case c :
         {Case{false, false, false}, Case{false, false, true}, Case{true, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "canLook " << c.canLook << " stop " << c.debugStop << " mobile " << c.mobile);
        buildRig();
        setPose(20.0f, 40.0f);
        look_->SetPlayerHeadMovement(c.canLook);
        look_->DebugForceStopMouseLook = c.debugStop;
        look_->UseMobileInput = c.mobile;
        // Kept as quaternions and compared exactly, so even a tiny turn or a rounding change from
        // rewriting the angles would show.
        const glm::quat body = look_->transform().localRotation();
        const glm::quat camera = camera_->transform().localRotation();
        // Both sources get a value on every pass, so the frozen view is tested against the source
        // that is selected as well as the idle one.
        pointerLook({30.0f, 30.0f});
        pad_->setValues({30.0f, 30.0f});
        step(3);
        EXPECT_EQ(look_->transform().localRotation(), body);
        EXPECT_EQ(camera_->transform().localRotation(), camera);
    }
}

TEST_F(MouseLookTest, PointerLookTurnsByTheLatestStoredValueUntilANewOne) {
    buildRig();
    pointerLook({4.0f, 0.0f});  // stored while looking is still off
    startLooking();
    step(3);
    // A pointer value of 4 turns 4 * 5 * 0.1 = 2 degrees a frame. It was raised once but counts in
    // all three frames, since the last value is kept until the action reports another.
    EXPECT_NEAR(bodyYaw(), 3.0f * 2.0f, 1e-3f);
    pointerLook({-2.0f, 0.0f});
    step();
    EXPECT_NEAR(bodyYaw(), 6.0f - 1.0f, 1e-3f);
    // Zero has to arrive as a value of its own to stop the turn; merely sending nothing would let
    // the -2 go on.
    pointerLook({0.0f, 0.0f});
    step(3);
    EXPECT_NEAR(bodyYaw(), 5.0f, 1e-3f);
}

// `yawPerFrame` is the expected turn in degrees. The expected pitch is half of it, because each
// input's vertical part is half its horizontal part with the opposite sign.
struct SpeedCase {
    const char* name;
    bool mobile;
    bool chair;
    float zoom, options, timeScale;
    float yawPerFrame;
};

class LookSpeedTest : public MouseLookTest, public ::testing::WithParamInterface<SpeedCase> {};

// Pointer value and main pad (2, -1), chair pad (-4, 2), Sensitivity 5.
TEST_P(LookSpeedTest, TurnsByItsFactors) {
    const SpeedCase& c = GetParam();
    buildRig();
    startLooking();
    look_->UseMobileInput = c.mobile;
    look_->SetUseLookSittingInChair(c.chair);
    look_->SetZoomSensitivityMultiplier(c.zoom);
    look_->SetOptionsSensitivity_Multiplier(c.options);
    pointerLook({2.0f, -1.0f});
    pad_->setValues({2.0f, -1.0f});
    // The chair pad differs from the main pad in size and sign, so reading the wrong pad gives a
    // wrong angle instead of passing by chance.
    chairPad_->setValues({-4.0f, 2.0f});
    engine_.setTimeScale(c.timeScale);
    step(6);
    EXPECT_NEAR(bodyYaw(), 6.0f * c.yawPerFrame, 1e-3f);
    EXPECT_NEAR(cameraPitch(), 6.0f * c.yawPerFrame / 2.0f, 1e-3f);
}

// The main pad's horizontal value times Sensitivity times one frame at 60 per second: 1/6 degree,
// or one degree over the six frames of the test.
constexpr float kTouchFrame = 2.0f * 5.0f / 60.0f;

// Pointer values already stand for a distance moved, so frame time, zoom and options leave them at
// one degree a frame, even at time scale 0. Touch is a rate and takes all three: options 3 gives
// half a degree a frame, and a paused game gives none.
INSTANTIATE_TEST_SUITE_P(
    Factors, LookSpeedTest,
    ::testing::Values(SpeedCase{"Pointer", false, false, 1.0f, 1.0f, 1.0f, 1.0f},
                      SpeedCase{"PointerIgnoresZoomAndOptions", false, false, 0.5f, 3.0f, 1.0f, 1.0f},
                      SpeedCase{"PointerIgnoresFrameTime", false, false, 1.0f, 1.0f, 0.0f, 1.0f},
                      SpeedCase{"Touch", true, false, 1.0f, 1.0f, 1.0f, kTouchFrame},
                      SpeedCase{"TouchZoomed", true, false, 0.5f, 1.0f, 1.0f, kTouchFrame / 2.0f},
                      SpeedCase{"TouchOptions", true, false, 1.0f, 3.0f, 1.0f, kTouchFrame * 3.0f},
                      SpeedCase{"TouchPaused", true, false, 1.0f, 1.0f, 0.0f, 0.0f},
                      SpeedCase{"TouchInChair", true, true, 1.0f, 1.0f, 1.0f, -2.0f * kTouchFrame}),
    [](const auto& info) { return std::string(info.param.name); });

// `yaw` and targetRotation move by the full input at once, while currentRotation and the
// transforms close half the gap each frame. Frame one goes from 0 to 0.5 towards 1; frame two goes
// from 0.5 to 1.25 towards 2.
TEST_F(MouseLookTest, SmoothedLookMovesHalfTheWayEachFrameAt60) {
    buildRig();
    look_->UseCameraLagSmooth = true;
    startLooking();
    pointerLook({2.0f, -2.0f});  // one degree a frame each way
    step();
    EXPECT_FLOAT_EQ(look_->yaw, 1.0f);
    EXPECT_NEAR(bodyYaw(), 0.5f, 1e-4f);
    EXPECT_NEAR(cameraPitch(), 0.5f, 1e-4f);
    step();
    EXPECT_NEAR(bodyYaw(), 1.25f, 1e-4f);
    EXPECT_NEAR(look_->currentRotation.x, 1.25f, 1e-4f);
    EXPECT_EQ(look_->targetRotation, glm::vec3(2.0f, 2.0f, 0.0f));
}

struct LimitCase {
    float bodyYaw;
    float lookX;  // pointer value; the turn per frame is half of it
    float yaw;    // the target after one frame
};

class LookLimitTest : public MouseLookTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LookLimitTest, LimitedYawRestartsFromZeroWithinLimitsAroundTheBody) {
    const LimitCase& c = GetParam();
    buildRig();
    look_->UseCameraLagSmooth = true;
    setPose(0.0f, c.bodyYaw);
    look_->SetPlayerHeadMovement(true);
    // Called after looking is on, so it replaces the yaw just read from the body: the target
    // restarts at 0, while the limits lie 90 degrees either side of the body.
    look_->SetLookIsLimited(true);
    EXPECT_FLOAT_EQ(look_->maxLookAngleLeft, c.bodyYaw - 90.0f);
    EXPECT_FLOAT_EQ(look_->maxLookAngleRight, c.bodyYaw + 90.0f);
    pointerLook({c.lookX, 0.0f});
    step();
    EXPECT_NEAR(look_->yaw, c.yaw, 1e-3f);
    // The body covers half the way to the target in one frame. For 120 the limits are 30 and 210,
    // the target 0 + 1 is raised to 30, and the body goes to 120 - 45 = 75.
    EXPECT_NEAR(bodyYaw(), c.bodyYaw + (c.yaw - c.bodyYaw) / 2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Limits, LookLimitTest,
                         ::testing::Values(LimitCase{30.0f, 2.0f, 1.0f},         // 0 inside: turns towards it
                                           LimitCase{120.0f, 2.0f, 30.0f},       // 0 outside: the nearer limit
                                           LimitCase{30.0f, 1000.0f, 120.0f}));  // stored clamped

// The yaw limit acts on the smoothed path. With smoothing off, 40 units turn the body 20 degrees,
// past the right limit of 10.
TEST_F(MouseLookTest, DirectLookIgnoresTheYawLimit) {
    buildRig();
    startLooking();
    look_->SetLookIsLimited(true);
    look_->maxLookAngleRight = 10.0f;
    pointerLook({40.0f, 0.0f});
    step();
    EXPECT_NEAR(bodyYaw(), 20.0f, 1e-3f);
}

struct PointerCase {
    bool argument, mobile, editor;
    CursorLock lock;
    bool visible;
};

// A freed pointer is visible, and confined to the window except in the editor, where it is not
// held at all. Mobile input frees it even when the argument asks for a lock, because touch needs
// no captured pointer.
TEST_F(MouseLookTest, EnableCursorForUIFreesOrLocksThePointer) {
    for (const PointerCase c : {PointerCase{true, false, true, CursorLock::None, true},
                                PointerCase{true, false, false, CursorLock::Confined, true},
                                PointerCase{false, false, true, CursorLock::Locked, false},
                                PointerCase{false, false, false, CursorLock::Locked, false},
                                PointerCase{false, true, false, CursorLock::Confined, true},
                                PointerCase{false, true, true, CursorLock::None, true}}) {
        SCOPED_TRACE(::testing::Message() << "free " << c.argument << " mobile " << c.mobile << " editor " << c.editor);
        buildRig();
        engine_.device().isEditor = c.editor;
        look_->UseMobileInput = c.mobile;
        look_->EnableCursorForUI(c.argument);
        EXPECT_EQ(engine_.device().cursorLock, c.lock);
        EXPECT_EQ(engine_.device().cursorVisible, c.visible);
    }
}

// The level's whole player: the switch, the look and the body movement.
class PlayerRigTest : public MouseLookTest {
protected:
    void buildPlayer() {
        loadScene("Level", [this](engine::Scene& s) {
            const PlayerRig rig = addPlayerRig(s);
            look_ = rig.look;
            camera_ = rig.camera;
        });
        step();
    }
};

TEST_F(PlayerRigTest, ThePlayerStartsFrozenWithThePointerLeftAlone) {
    // Set before the build to a known value, so a start-up step that locked or released the
    // pointer would show.
    engine_.device().cursorLock = CursorLock::Confined;
    buildPlayer();
    EXPECT_FALSE(look_->canLook);
    EXPECT_FALSE(PlayerMovement::instance->canMove);
    EXPECT_EQ(engine_.device().cursorLock, CursorLock::Confined);
    EXPECT_FLOAT_EQ(look_->pitch, 0.0f);  // re-read from the camera, not the 45 default
}

TEST_F(PlayerRigTest, SetPlayerMovementSwitchesLookWalkAndPointerTogether) {
    struct Case {
        bool isEnabled, mobilePlatform;
        CursorLock lock;
        bool visible;
    };
    for (const Case c :
         {Case{true, false, CursorLock::Locked, false}, Case{true, true, CursorLock::Confined, true},
          Case{false, false, CursorLock::Confined, true}, Case{false, true, CursorLock::Confined, true}}) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.isEnabled << " mobile " << c.mobilePlatform);
        // The platform is chosen before the player is built, because UseMobileInput is expected to
        // follow it right after the build.
        engine_.device().isMobilePlatform = c.mobilePlatform;
        buildPlayer();
        EXPECT_EQ(look_->UseMobileInput, c.mobilePlatform);
        // 300 reads as -60 once converted. The check at the end holds for disabling as well as
        // enabling, so both directions re-read the camera.
        setPose(300.0f, 0.0f);
        PlayerManager::instance->SetPlayerMovement(c.isEnabled);
        EXPECT_EQ(look_->canLook, c.isEnabled);
        EXPECT_EQ(PlayerMovement::instance->canMove, c.isEnabled);
        EXPECT_EQ(engine_.device().cursorLock, c.lock);
        EXPECT_EQ(engine_.device().cursorVisible, c.visible);
        EXPECT_NEAR(look_->pitch, -60.0f, 1e-3f);
    }
}

TEST_F(MouseLookTest, TheInputManagerEnablesTheInGameMapSoThePointerTurnsTheView) {
    InputManager* input = nullptr;
    // `input` is captured by reference because the component does not exist until the builder
    // runs. FPSActions is set there too, ahead of the first frame.
    buildRig([&input](engine::Scene& s, engine::GameObject&) {
        input = &s.createObject("InputManager").addComponent<InputManager>();
        input->FPSActions = engine::InputActionAsset::standard();
    });
    ASSERT_NE(input->InGame_ActionMap, nullptr);
    EXPECT_EQ(input->InGame_ActionMap->name(), "InGame");
    EXPECT_TRUE(input->InGame_ActionMap->enabled());
    startLooking();
    // Real mouse motion, not a raised action: it turns the view only if the map was enabled and
    // its binding works. Eight units give 8 * 0.5 = 4 degrees.
    engine_.input().mouseMotion({8.0f, 0.0f});
    step();
    EXPECT_NEAR(bodyYaw(), 4.0f, 1e-3f);
    step();  // the pointer stopped: the action's return to rest stops the view
    EXPECT_NEAR(bodyYaw(), 4.0f, 1e-3f);
}

TEST_F(MouseLookTest, AnAssetWithoutTheInGameMapLeavesTheActionsSilentWithoutAnError) {
    auto asset = std::make_shared<engine::InputActionAsset>();
    // The asset has a map, just not the expected one, so this covers a failed lookup rather than
    // an empty asset. The unrelated map must stay disabled.
    asset->addMap("Debug").addAction("Tab", engine::ActionType::Button, {});
    InputManager* input = nullptr;
    buildRig([&input, asset](engine::Scene& s, engine::GameObject&) {
        input = &s.createObject("InputManager").addComponent<InputManager>();
        input->FPSActions = asset;
    });
    EXPECT_EQ(input->InGame_ActionMap, nullptr);
    EXPECT_FALSE(asset->findActionMap("Debug")->enabled());
    for (const auto& entry : engine::Log::entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
