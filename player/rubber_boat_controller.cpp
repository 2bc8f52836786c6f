/*
 * Takes a boat through boarding, paddling and leaving. OnInteract starts a timed routine that
 * freezes the player, fades out, seats him and gives the move input to the boat; the exit button
 * starts the reverse, which also sends the boat to its stored spot. In between, callbacks keep the
 * input values, everyFrame turns them into MoveX, MoveZ and oar animation, and everyPhysicsStep
 * turns them into force, torque and tilt. isControllingRubberBoat gates the paddling and the
 * leaving. SetCanDisembark stores the landing spots and switches the exit button.
 */
#include "player/rubber_boat_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "level/fade_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/simple_interact_manager.h"
#include "player/water/boat_at_water_level.h"

namespace {

// The two waits below add up to this fade, 0.25 + 0.5 = 0.75, so the player changes place when the
// screen has gone black. Change them together.
constexpr float kFadeToBlackSeconds = 0.75f;
constexpr float kFadeToWhiteSeconds = 0.5f;
constexpr float kWaitBeforeClimbSound = 0.25f;
constexpr float kWaitAfterClimbSound = 0.5f;
// A metre below the boat's origin, under the hull.
constexpr glm::vec3 kCenterOfMass{0.0f, -1.0f, 0.0f};
// Keeps some turning force at rest; scaled by speed alone, a still boat could not turn at all.
constexpr float kSlowestTurnStrength = 0.2f;

struct Tuning {
    float speedMultiplier;
    float drag;
    float angularDrag;
};
// The drag rises with the force: 120 times the push meets ten times the default water drag.
constexpr Tuning kSuperFast{120.0f, 5.0f, 25.0f};

constexpr float kRowingPitchMin = 0.85f;
constexpr float kRowingPitchMax = 0.95f;

}  // namespace

void RubberBoatController::whenCreated() {
    instance = this;
    engine::GameObject& self = gameObject();
    rb = self.getComponent<engine::Rigidbody>();
    AudioSource = self.getComponent<engine::AudioSource>();
    BoatAtWaterLevel = self.getComponent<::BoatAtWaterLevel>();
    CapsuleTriggerForInteraction = self.getComponent<engine::CapsuleCollider>();
    BoxCollider = self.getComponent<engine::BoxCollider>();
    // Taken before anything changes them. Boarding restores this value, and leaving adds its
    // freezes on top of it.
    if (rb) OriginalConstraints = rb->constraints;
    if (ExitBoat_Action) ExitBoat_Action->performed.add(*this, &RubberBoatController::OnExitBoatKey);
}

void RubberBoatController::beforeFirstFrame() {
    if (rb) {
        rb->setCenterOfMass(kCenterOfMass);
        rb->drag = waterDrag;
        rb->angularDrag = angularDrag;
    }
    // Turns the flag on but not off, so a value set in the scene survives on other platforms.
    if (engine::Engine::current().device().isMobilePlatform) UseMobileInput = true;
    SetExitButtonEnabled(false);
    // The idle state, which leaving restores: water level component on, boarding trigger on,
    // seated collider off.
    if (BoatAtWaterLevel) BoatAtWaterLevel->SetIsEnabled(true);
    if (CapsuleTriggerForInteraction) CapsuleTriggerForInteraction->setEnabled(true);
    if (SeatedPlayerCollider) SeatedPlayerCollider->setEnabled(false);
    // The seat takes the player on boarding.
    if (PlayerPositionInBoat) PlayerPositionInBoat->transform().reserveChildren(1);
}

void RubberBoatController::whenDestroyed() {
    // The boat may be destroyed with the player aboard, while its move handlers are still
    // registered.
    UnsubscribeMoveInput();
    if (ExitBoat_Action) ExitBoat_Action->performed.remove(*this, &RubberBoatController::OnExitBoatKey);
}

void RubberBoatController::OnExitBoatKey(const engine::InputContext& context) {
    if (context.isPressed() && Button_ExitBoat) Button_ExitBoat->press();
}

// ---------------------------------------------------------------- operations

void RubberBoatController::OnInteract() { startRoutine(StartUsingRubberBoat()); }

void RubberBoatController::OnClickButton_ExitBoat() { startRoutine(StopUsingBoat()); }

void RubberBoatController::SetIsControllingRubberBoat(bool isControlling) {
    isControllingRubberBoat = isControlling;
    // The boarding trigger is off while the boat is controlled, so it cannot be boarded twice.
    if (CapsuleTriggerForInteraction) CapsuleTriggerForInteraction->setEnabled(!isControlling);
    // A click while control is away would start the leaving in the middle of
    // whatever took it (a respawn).
    if (!isControlling) SetExitButtonEnabled(false);
}

void RubberBoatController::SetCanDisembark(bool canDisembark, engine::Handle<engine::GameObject> playerSpot,
                                           engine::Handle<engine::GameObject> boatSpot) {
    // Stored in either case: a call with false and the default arguments empties both spots.
    CurrentPlayerSpawnPositionOnDisembark = playerSpot;
    CurrentRubberBoatSpawnPositionOnDisembark = boatSpot;
    if (!canDisembark)
        SetExitButtonEnabled(false);
    else if (isControllingRubberBoat)
        SetExitButtonEnabled(true);
}

void RubberBoatController::SetReflectionProbeIntensity(float intensity) {
    // The probe must be set before this call. The callbacks hold it by plain reference, so its
    // handle goes along with the tween.
    engine::ReflectionProbe& probe = *ReflectionProbe;
    engine::tween::value([&probe] { return probe.intensity; }, [&probe](float v) { probe.intensity = v; }, intensity,
                         kReflectionTweenSeconds, engine::Handle<engine::Object>(probe));
}

void RubberBoatController::Debug_SetIsSuperFast(bool isSuperFast) {
    // Going back to normal reads the drags from the public fields and sets the multiplier to 1,
    // whatever SetSpeedMultiplier had set.
    const Tuning tuning = isSuperFast ? kSuperFast : Tuning{1.0f, waterDrag, angularDrag};
    SpeedMultiplier = tuning.speedMultiplier;
    if (!rb) return;
    rb->drag = tuning.drag;
    rb->angularDrag = tuning.angularDrag;
}

void RubberBoatController::AnimEvent_PlayAudioRowingFoley() { PlayWithRandomPitch(Audio_RowingFoley); }

void RubberBoatController::AnimEvent_PlayAudioRowingWater() { PlayWithRandomPitch(Audio_RowingWaterSplash); }

bool RubberBoatController::callMethod(std::string_view methodName) {
    if (methodName == "AnimEvent_PlayAudioRowingFoley") {
        AnimEvent_PlayAudioRowingFoley();
        return true;
    }
    if (methodName == "AnimEvent_PlayAudioRowingWater") {
        AnimEvent_PlayAudioRowingWater();
        return true;
    }
    // Names other than the two oar events go on to the base class.
    return Component::callMethod(methodName);
}

// The pitch stays where the stroke left it, for the sounds that follow.
void RubberBoatController::PlayWithRandomPitch(const engine::AudioClipRef& clip) {
    if (!AudioSource) return;
    AudioSource->setPitch(engine::Engine::current().random().range(kRowingPitchMin, kRowingPitchMax));
    AudioSource->playOneShot(clip);
}

// Plays on each collision reported, however light, and whether or not the boat is controlled.
void RubberBoatController::onCollision(const engine::Collision&) {
    if (AudioSource) AudioSource->playOneShot(Audio_ImpactCollision);
}

// ---------------------------------------------------------------- boarding and leaving

engine::Routine RubberBoatController::StartUsingRubberBoat() {
    // The player is stopped before the first wait, so he cannot walk off or interact again during
    // the fade.
    PlayerMovement::instance->SetIsInBoat(true);
    PlayerManager::instance->SetPlayerMovement(false);
    SimpleInteractManager::instance->SetInteractionIsEnabled(false);
    FadeManager::instance->FadeToBlack(kFadeToBlackSeconds);
    co_await engine::waitForSeconds(kWaitBeforeClimbSound);

    AudioSource->playOneShot(Audio_ClimbInBoat);
    co_await engine::waitForSeconds(kWaitAfterClimbSound);

    // On while the boat lies idle and off while it is paddled; StopUsingBoat turns it on again as
    // its last act.
    BoatAtWaterLevel->SetIsEnabled(false);
    SeatPlayer();
    co_await engine::nextFrame();

    FadeManager::instance->FadeToWhite(kFadeToWhiteSeconds);
    MouseLook::instance->SetPlayerHeadMovement(true);
    // Lifts the X and Z freezes that an earlier leaving added.
    rb->constraints = OriginalConstraints;
    SetIsControllingRubberBoat(true);
    // Subscribed after the fade, so keys pressed during it do not count as paddling.
    SubscribeMoveInput();
    // A kinematic body ignores forces, so paddling has no effect until this call.
    SetKinematic(false);
    if (!OnUseRubberBoat.empty()) OnUseRubberBoat.raise();
    // Switched off and on, the box enters anew a disembark zone that the
    // boat lies in, and the zone enables the exit button now that it is controlled.
    BoxCollider->setEnabled(false);
    co_await engine::nextFrame();

    BoxCollider->setEnabled(true);
}

engine::Routine RubberBoatController::StopUsingBoat() {
    // While control is away (a respawn's hold) a leaving would tear the
    // player out of the moving boat and leave it unboardable.
    if (!isControllingRubberBoat) co_return;
    // Comes before the first wait, as does the loss of control below, so a second click finds the
    // button disabled and a second routine returns at once.
    SetExitButtonEnabled(false);
    SetKinematic(true);
    // The scene's rotation freezes stay, so that the idle boat cannot be tipped.
    rb->constraints = OriginalConstraints | engine::FreezePositionX | engine::FreezePositionZ;
    SetIsControllingRubberBoat(false);
    // everyFrame stops feeding the oars once control is gone, so they would keep their last
    // stroke.
    SetOarSpeeds(0.0f, 0.0f);
    PlayerMovement::instance->SetIsInBoat(false);
    MouseLook::instance->SetPlayerHeadMovement(false);
    FadeManager::instance->FadeToBlack(kFadeToBlackSeconds);
    co_await engine::waitForSeconds(kWaitBeforeClimbSound);

    AudioSource->playOneShot(Audio_ClimbInBoat);
    co_await engine::waitForSeconds(kWaitAfterClimbSound);

    // The screen is black by now, which hides the jump from seat to shore.
    PutPlayerAshore();
    co_await engine::nextFrame();

    FadeManager::instance->FadeToWhite(kFadeToWhiteSeconds);
    PlayerManager::instance->SetPlayerMovement(true);
    SimpleInteractManager::instance->SetInteractionIsEnabled(true);
    UnsubscribeMoveInput();
    co_await engine::nextFrame();

    // With no spot the boat stays where it was left, still kinematic. With one, the teleport ends
    // with a dynamic body, which the constraints set above still hold in X and Z.
    if (const engine::GameObject* spot = CurrentRubberBoatSpawnPositionOnDisembark.get())
        startRoutine(TeleportRubberBoatWithRotation(spot->transform().position(), spot->transform().rotation()));
    // The teleport is started but not awaited: it pauses for a frame first, so this runs before
    // the boat has moved.
    BoatAtWaterLevel->SetIsEnabled(true);
}

// Forces do not act on the boat while it is being placed. It ends dynamic, whatever it was before
// the call.
engine::Routine RubberBoatController::TeleportRubberBoatWithRotation(glm::vec3 position, glm::quat rotation) {
    SetKinematic(true);
    co_await engine::nextFrame();
    transform().setPositionAndRotation(position, rotation);
    SetKinematic(false);
}

void RubberBoatController::SeatPlayer() {
    engine::Transform& player = PlayerManager::instance->transform();
    player.setParent(&PlayerPositionInBoat->transform(), false);
    player.setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation: the player faces the way the seat does.
    player.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetPlayerController(false);
}

void RubberBoatController::PutPlayerAshore() {
    engine::Transform& player = PlayerManager::instance->transform();
    // Detached before he is placed, so that the spot's pose applies in the world and he no longer
    // moves with the boat. Without a spot he is only detached.
    player.setParent(nullptr, true);
    if (const engine::GameObject* spot = CurrentPlayerSpawnPositionOnDisembark.get())
        player.setPositionAndRotation(spot->transform().position(), engine::lookRotation(spot->transform().forward()));
    // Switched on after the move, so that his capsule does not come alive inside the boat.
    SetPlayerController(true);
}

// The player's own capsule and the seated one are never on together.
void RubberBoatController::SetPlayerController(bool isEnabled) {
    if (auto* controller = PlayerManager::instance->gameObject().getComponent<engine::CharacterController>())
        controller->setEnabled(isEnabled);
    if (SeatedPlayerCollider) SeatedPlayerCollider->setEnabled(!isEnabled);
}

void RubberBoatController::SetExitButtonEnabled(bool isEnabled) {
    if (!Button_ExitBoat) return;
    if (isEnabled)
        Button_ExitBoat->enableButton();
    else
        Button_ExitBoat->disableButton();
}

void RubberBoatController::SetKinematic(bool isKinematic) {
    if (rb) rb->setKinematic(isKinematic);
}

// ---------------------------------------------------------------- paddling

// A value reported before the previous leaving must not drive the boat at the
// next boarding: the handler starts and ends with nothing held.
void RubberBoatController::ClearMoveInput() {
    moveInput = turnInput = 0.0f;
    MoveX = MoveZ = 0.0f;
}

void RubberBoatController::SubscribeMoveInput() {
    ClearMoveInput();
    if (!Movement_Action) return;
    Movement_Action->performed.add(*this, &RubberBoatController::OnMove);
    // The release comes as canceled. Without this handler the last value would stay and the boat
    // would row on by itself.
    Movement_Action->canceled.add(*this, &RubberBoatController::OnMove);
}

void RubberBoatController::UnsubscribeMoveInput() {
    ClearMoveInput();
    if (!Movement_Action) return;
    Movement_Action->performed.remove(*this, &RubberBoatController::OnMove);
    Movement_Action->canceled.remove(*this, &RubberBoatController::OnMove);
}

// The action's y drives forward and back, its x turns.
void RubberBoatController::OnMove(const engine::InputContext& context) {
    const glm::vec2 value = context.readVector2();
    moveInput = value.y;
    turnInput = value.x;
}

void RubberBoatController::everyFrame() {
    if (!isControllingRubberBoat) return;
    ReadMoveInput();
    SetOarSpeeds(MoveZ, MoveX);
}

// On mobile without a joystick both values stay as they were, which is zero after ClearMoveInput.
void RubberBoatController::ReadMoveInput() {
    if (!UseMobileInput) {
        MoveZ = moveInput;
        MoveX = turnInput;
    } else if (MoveJoystick) {
        MoveX = MoveJoystick->horizontal();
        MoveZ = MoveJoystick->vertical();
    }
}

void RubberBoatController::SetOarSpeeds(float forward, float turn) {
    if (!Animator_Oars) return;
    Animator_Oars->setFloat(SpeedZ, forward);
    Animator_Oars->setFloat(SpeedX, turn);
}

// Forces belong in the physics step; they use the MoveX and MoveZ that everyFrame read last.
void RubberBoatController::everyPhysicsStep() {
    if (!isControllingRubberBoat || !rb) return;
    Paddle();
    TiltVisual();
}

void RubberBoatController::Paddle() {
    // Backward input gives a negative factor, so the boat reverses with the same strength.
    rb->addForce(transform().forward() * (MoveZ * speed * SpeedMultiplier));
    rb->addTorque({0.0f, MoveX * turnSpeed * SpeedMultiplier * TurnStrength(), 0.0f});
}

// Weak at rest, full from TurnSpeedThreshold on.
float RubberBoatController::TurnStrength() const {
    // With a threshold of 8, a speed of 4 gives 0.5 and a turning torque of 5 * 0.5 = 2.5; at rest
    // the floor of 0.2 gives 1. The threshold must not be zero.
    return std::clamp(glm::length(rb->velocity()) / TurnSpeedThreshold, kSlowestTurnStrength, 1.0f);
}

// Follows the move action's own x, not the joystick: on the joystick alone
// the visual turns back to straight.
void RubberBoatController::TiltVisual() {
    if (!boatVisual) return;
    engine::Transform& visual = boatVisual->transform();
    // Turns the visual object about its own y axis, up to maxTiltAngle at full input. The body and
    // its colliders do not follow.
    const glm::quat target = engine::quatFromEuler({0.0f, maxTiltAngle * turnInput, 0.0f});
    // A step of 0.02 seconds gives 0.02 * 5 = 0.1, so each step covers a tenth of the remaining
    // turn and the motion eases out. The clamp keeps a large tiltSpeed from overshooting.
    const float t = std::clamp(engine::Time::fixedDeltaTime() * tiltSpeed, 0.0f, 1.0f);
    visual.setLocalRotation(glm::slerp(visual.localRotation(), target, t));
}
