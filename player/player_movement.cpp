/*
 * Moves the player on each frame in which canMove is set. Input callbacks store values, and the
 * frame step turns them into controller moves, then into head bob and footsteps. Movement has to
 * come first, because it sets the isGrounded and isMoving that the bob reads in the same frame.
 * Sprint and crouch values are derived once from the walking ones at the start; slow zones later
 * scale the walking speed and the sprint multiplier, and go back to the stored originals.
 */
#include "player/player_movement.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/time/time.h"

void PlayerMovement::whenCreated() {
    instance = this;
    if (MovementAction) MovementAction->performed.add(*this, &PlayerMovement::OnMove);
    if (CrouchAction) CrouchAction->performed.add(*this, &PlayerMovement::OnCrouch);
    if (SprintAction) {
        SprintAction->started.add(*this, &PlayerMovement::OnSprintStart);
        SprintAction->canceled.add(*this, &PlayerMovement::OnSprintStop);
    }
    characterController = gameObject().getComponent<engine::CharacterController>();
    if (engine::Engine::current().device().isMobilePlatform) UseMobileInput = true;
}

// Mirrors the subscriptions made at creation, one removal for each handler added.
void PlayerMovement::whenDestroyed() {
    if (MovementAction) MovementAction->performed.remove(*this, &PlayerMovement::OnMove);
    if (CrouchAction) CrouchAction->performed.remove(*this, &PlayerMovement::OnCrouch);
    if (SprintAction) {
        SprintAction->started.remove(*this, &PlayerMovement::OnSprintStart);
        SprintAction->canceled.remove(*this, &PlayerMovement::OnSprintStop);
    }
}

void PlayerMovement::beforeFirstFrame() {
    if (const engine::GameObject* bob = HeadBobGo.get()) {
        // The resting pose has to be taken before the first bob, since every later offset is
        // measured from it.
        DefaultYPos = bob->transform().localPosition().y;
        DefaultZRot_Euler = bob->transform().localEulerAngles().z;
    }
    if (useFootsteps) StoreFootstepsSourceSettings();
    isSprinting = false;
    canCrouch = true;
    canSprint = true;
    hasPlayedFootstepsOnStopMoving = true;
    DeriveGaitsFromWalking();
    footstepTimer = NextStepCountdown();
    CurrentStamina = MaxStamina;
    if (UseStamina) SetStaminaBarShown(false);
    SetIsInBoat(false);
    // SetIsInBoat(false) leaves the button untouched for a player who cannot crouch, so it is
    // turned off here.
    if (!hasAbilityToCrouch) SetCrouchButtonEnabled(false);
}

void PlayerMovement::DeriveGaitsFromWalking() {
    SprintBobSpeed = WalkBobSpeed * 1.5f;
    SprintBobAmount = WalkBobAmount * 1.5f;
    CrouchBobSpeed = WalkBobSpeed * 0.5f;
    CrouchBobAmount = WalkBobAmount * 0.5f;
    // Derived once: later changes of WalkSpeed (surfaces, slow zones) leave them be.
    CrouchSpeed = WalkSpeed / 1.5f;
    OriginalSpeed = WalkSpeed;
    // With a WalkSpeed of 3, crouching gets 2 and sprinting gets 6.
    SprintSpeed = WalkSpeed * 2.0f;
}

void PlayerMovement::everyFrame() {
    // Gravity and the grounding check stop as well, so a player frozen in mid-air hangs there.
    if (!canMove) return;
    HandleMovementInput();
    HandleHeadbob();
    if (useFootsteps) HandleFootsteps();
}

void PlayerMovement::OnMove(const engine::InputContext& context) {
    Input_MoveX = context.value.x;
    // The second input axis is forward and back, which is Z in the body's frame.
    Input_MoveZ = context.value.y;
}

void PlayerMovement::HandleMovementInput() {
    const float deltaTime = engine::Time::deltaTime();
    UpdateGrounding(deltaTime);
    ReadMoveInput();
    if (isClimbing) {
        Climb(deltaTime);
        return;
    }
    Walk(deltaTime);
}

void PlayerMovement::UpdateGrounding(float deltaTime) {
    isGrounded = characterController->isGrounded();
    if (!isGrounded) {
        wasFalling = true;
        // Summed over short drops so that a flight of stairs sounds once it adds up.
        TimerBetweenLandingAudio_ForStairs += deltaTime;
        return;
    }
    // A small downward speed is kept instead of zero, so that the controller goes on pressing
    // against the ground; without the reset, gravity would add up while standing.
    if (velocity.y < 0.0f) velocity.y = -2.0f;
    if (!wasFalling) return;
    // The sum is cleared only when a landing sounds: two drops of 0.06 s are silent at the first
    // and sound at the second, at 0.12.
    if (CanPlayLandingAudio && TimerBetweenLandingAudio_ForStairs > 0.1f) {
        PlayFootstep();
        TimerBetweenLandingAudio_ForStairs = 0.0f;
    }
    wasFalling = false;
}

void PlayerMovement::ReadMoveInput() {
    if (UseMobileInput) {
        // A level without the on-screen stick reads it at rest.
        const engine::OnScreenJoystick* stick = MoveJoystick.get();
        const glm::vec2 axes = stick != nullptr ? stick->axes() : glm::vec2(0.0f);
        MoveX = axes.x;
        // A forced sprint pins forward at full, while the stick still steers sideways.
        MoveZ = isForcingSprint ? 1.0f : axes.y;
    } else {
        MoveX = Input_MoveX;
        MoveZ = Input_MoveZ;
    }
}

void PlayerMovement::Climb(float deltaTime) {
    // Moves the transform directly, without controller or gravity, at one unit per second for full
    // input.
    transform().setPosition(transform().position() + engine::kWorldUp * (MoveZ * deltaTime));
}

void PlayerMovement::Walk(float deltaTime) {
    const engine::Transform& body = transform();
    glm::vec3 direction = body.right() * MoveX + body.forward() * MoveZ;
    // Only longer vectors are shortened: a full diagonal of length 1.41 becomes 1, while a
    // half-tilted stick keeps its half speed. The test also keeps a zero vector away from
    // normalize, which would divide by zero.
    if (glm::dot(direction, direction) > 1.0f) direction = glm::normalize(direction);
    motion = direction * (CurrentSpeed() * deltaTime);
    // Walking backward is a quarter slower, at whichever gait applies.
    if (MoveZ < -0.1f) motion *= 0.75f;
    characterController->Move(motion);

    // Frame time enters twice: once to turn acceleration into speed, and once below to turn speed
    // into distance.
    velocity.y += gravity * deltaTime;
    characterController->Move(velocity * deltaTime);

    // Tests the distance asked for in this frame, not the distance covered, so pushing against a
    // wall still counts as moving; falling does not.
    isMoving = std::abs(motion.x) > 0.001f || std::abs(motion.z) > 0.001f;
    if (isMoving) hasPlayedFootstepsOnStopMoving = false;
}

float PlayerMovement::CurrentSpeed() const {
    // Sprinting wins if both flags are set.
    if (isSprinting) return SprintSpeed * SprintSpeedMultiplier;
    if (isCrouching) return CrouchSpeed;
    return WalkSpeed;
}

void PlayerMovement::HandleHeadbob() {
    engine::GameObject* bob = HeadBobGo.get();
    if (!isGrounded || bob == nullptr) return;
    const bool crouchBob = isCrouching;
    const bool sprintBob = !crouchBob && isSprinting;
    const float rate = crouchBob ? CrouchBobSpeed : sprintBob ? SprintBobSpeed : WalkBobSpeed;
    const float amount = crouchBob ? CrouchBobAmount : sprintBob ? SprintBobAmount : WalkBobAmount;

    // At rest the head keeps a slow sway.
    timerHeadBob += engine::Time::deltaTime() * rate * (isMoving ? 1.0f : 0.1f);

    engine::Transform& head = bob->transform();
    glm::vec3 position = head.localPosition();
    // Set from the resting height each time rather than added to the present one, so the head
    // cannot drift.
    position.y = DefaultYPos + std::sin(timerHeadBob) * amount;
    head.setLocalPosition(position);

    // Half the rate makes one sway from side to side span two vertical bobs; it reaches 0.2
    // degrees each way and drops to the resting roll once the player stops.
    const float roll = isMoving ? DefaultZRot_Euler + std::sin(timerHeadBob * 0.5f) * 0.2f : DefaultZRot_Euler;
    const glm::vec3 angles = head.localEulerAngles();
    head.setLocalEulerAngles({angles.x, angles.y, roll});
}

void PlayerMovement::SetIsInBoat(bool _isInBoat) {
    isInBoat = _isInBoat;
    if (isInBoat)
        SetCrouchButtonEnabled(false);
    else if (hasAbilityToCrouch)
        SetCrouchButtonEnabled(true);
}

void PlayerMovement::SetCrouchButtonEnabled(bool isEnabled) {
    engine::OnScreenButton* button = Button_Crouch.get();
    if (button == nullptr) return;  // the desktop interface has no crouch button
    if (isEnabled)
        button->enableButton();
    else
        button->disableButton();
}

void PlayerMovement::SetMovementSpeedToSlow(bool isSlow) {
    if (isSlow) {
        // Adjacent slow zones slow once: a second entry must not divide again.
        if (isSlowed) return;
        isSlowed = true;
        SprintSpeedMultiplier *= 0.5f;
        // From a WalkSpeed of 3 this gives 2, and the halved multiplier takes a sprint of 6 down
        // to 3.
        WalkSpeed /= 1.5f;
        return;
    }
    isSlowed = false;
    SprintSpeedMultiplier = 1.0f;
    // Restores the stored speed instead of multiplying back, so leaving without having entered
    // changes nothing and no rounding builds up.
    WalkSpeed = OriginalSpeed;
    ResumeAutoRunIfHeld();
}
