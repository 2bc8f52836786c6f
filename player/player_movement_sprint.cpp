/*
 * Decides when the player may sprint or crouch, and carries both out over time. Sprint input goes
 * through HandleSprint, which keeps one StaminaUpdate routine running to drain or regrow stamina
 * frame by frame. Crouch input goes through HandleCrouch to CrouchStand, which blends the capsule
 * and flips isCrouching at the end. The held mobile button sets isSprinting directly, without
 * HandleSprint.
 */
#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "player/player_movement.h"

namespace {
constexpr glm::vec4 kIconStanding{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kIconCrouching{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kHeadroom = 1.0f;
}  // namespace

// The grounded and moving flags go stale while the body is frozen or seated.
bool PlayerMovement::BodyMayAct() const { return canMove && !isInBoat; }

void PlayerMovement::OnSprintStart(const engine::InputContext&) {
    if (canSprint && !isCrouching && !isSlowed && BodyMayAct()) HandleSprint(true);
}

// Has no conditions, so a release ends the sprint even if sprinting was forbidden meanwhile.
void PlayerMovement::OnSprintStop(const engine::InputContext&) { HandleSprint(false); }

void PlayerMovement::OnCrouch(const engine::InputContext&) {
    if (hasAbilityToCrouch) HandleCrouch();
}

void PlayerMovement::OnButtonCrouch() {
    if (hasAbilityToCrouch) HandleCrouch();
}

void PlayerMovement::OnButtonHoverStart_Sprint() {
    // Remembered even when the run cannot start now, so that CrouchStand can take it up after
    // standing.
    isHoveringButtonSprint = true;
    ResumeAutoRunIfHeld();
}

void PlayerMovement::OnButtonHoverStop_Sprint() {
    isHoveringButtonSprint = false;
    // On the desktop isSprinting belongs to the sprint action, and leaving the button must not end
    // it.
    if (!UseMobileInput) return;
    isForcingSprint = false;
    isSprinting = false;
}

// The mobile auto-run: stamina is neither tested nor drained.
void PlayerMovement::ResumeAutoRunIfHeld() {
    if (!isHoveringButtonSprint || !UseMobileInput || isCrouching || isSlowed) return;
    isForcingSprint = true;
    isSprinting = true;
}

void PlayerMovement::HandleSprint(bool _isSprinting) {
    // Tested on the request alone: with a threshold of 5, stamina of 4 refuses a new sprint but
    // does not stop a running one.
    isSprinting = _isSprinting && CurrentStamina >= StaminaThreshold && isMoving;
    // A release starts the regrowth too.
    if (UseStamina && !IsStaminaRoutineRunning()) Routine_StaminaUpdate = startRoutine(StaminaUpdate());
}

// Asked of the scheduler: a routine that ends inside the call that starts it
// leaves behind a handle that no longer runs.
bool PlayerMovement::IsStaminaRoutineRunning() const {
    return engine::Engine::current().routines().isRunning(Routine_StaminaUpdate);
}

engine::Routine PlayerMovement::StaminaUpdate() {
    SetStaminaBarShown(true);
    // The second condition keeps the routine alive when a sprint starts with full stamina. Without
    // it the loop would end before anything drained.
    while (CurrentStamina < MaxStamina || isSprinting) {
        const float deltaTime = engine::Time::deltaTime();
        if (isSprinting) {
            CurrentStamina -= StaminaDepletionRate * deltaTime;
            if (CurrentStamina <= 0.0f) {
                CurrentStamina = 0.0f;
                // Locks sprinting until the threshold is regained, about 5 / 14 = 0.36 seconds at
                // the default rates.
                canSprint = false;
                // HandleSprint(false) in effect; called from this routine's first
                // step it would start a second routine beside this one.
                isSprinting = false;
            }
        } else {
            CurrentStamina += StaminaRegenRate * deltaTime;
            if (CurrentStamina >= StaminaThreshold) canSprint = true;
            if (CurrentStamina > MaxStamina) {
                CurrentStamina = MaxStamina;
                SetStaminaBarShown(false);
            }
        }
        UpdateStaminaBarFill();
        co_await engine::nextFrame();
    }
    SetStaminaBarShown(false);
    Routine_StaminaUpdate = {};
}

void PlayerMovement::SetStaminaBarShown(bool isShown) {
    if (engine::GameObject* group = StaminaBarGrp.get()) group->setActive(isShown);
}

void PlayerMovement::UpdateStaminaBarFill() {
    if (engine::Image* fill = StaminaBar_Fill.get()) fill->fillAmount = CurrentStamina / MaxStamina;
}

void PlayerMovement::HandleCrouch() {
    if (!canCrouch || !isGrounded || duringCrouchAnimation || isClimbing || !BodyMayAct()) return;
    // Goes through HandleSprint so that the stamina starts to regrow.
    if (isSprinting) HandleSprint(false);
    startRoutine(CrouchStand());
}

engine::Routine PlayerMovement::CrouchStand() {
    // Tested before the animation flag is set, so a refusal leaves nothing to undo and the next
    // press can try again.
    if (isCrouching && !HasHeadroomToStand()) co_return;
    duringCrouchAnimation = true;
    const float targetHeight = isCrouching ? StandingHeight : CrouchHeight;
    const glm::vec3 targetCenter = isCrouching ? StandingCenter : CrouchingCenter;
    const float startHeight = characterController->height;
    const glm::vec3 startCenter = characterController->center;

    float elapsed = 0.0f;
    // Crouching from 1.8 to 0.8 in 0.25 seconds with frames of 0.1 gives t = 0, 0.4 and 0.8, so
    // heights 1.8, 1.4 and 1.0. The lines after the loop then set exactly 0.8. A TimeToCrouch of
    // zero skips the loop and its division.
    while (elapsed < TimeToCrouch) {
        const float t = std::clamp(elapsed / TimeToCrouch, 0.0f, 1.0f);
        characterController->height = startHeight + (targetHeight - startHeight) * t;
        characterController->center = startCenter + (targetCenter - startCenter) * t;
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }

    characterController->height = targetHeight;
    characterController->center = targetCenter;
    isCrouching = !isCrouching;
    if (engine::Image* icon = CrouchImageIcon.get()) icon->setColor(isCrouching ? kIconCrouching : kIconStanding);
    duringCrouchAnimation = false;
    // Must follow the flip of isCrouching, since the auto-run refuses a crouched player.
    if (!isCrouching) ResumeAutoRunIfHeld();
}

bool PlayerMovement::HasHeadroomToStand() const {
    const engine::VirtualCamera* camera = PlayerVirtualCam.get();
    // Without a camera there is nowhere to cast from, and standing up is allowed.
    if (camera == nullptr) return true;
    engine::RaycastHit hit;
    return !engine::Physics::raycast(camera->transform().position(), engine::kWorldUp, kHeadroom, hit);
}

// Changes the capsule at once, without the blend, the headroom ray or the conditions of
// HandleCrouch.
void PlayerMovement::ForceCrouch(bool _isCrouching) {
    if (isCrouching == _isCrouching) return;
    isCrouching = _isCrouching;
    characterController->height = isCrouching ? CrouchHeight : StandingHeight;
    characterController->center = isCrouching ? CrouchingCenter : StandingCenter;
}
