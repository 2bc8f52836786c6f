/*
 * Holds the state through which walking, sprinting, crouching and footsteps affect one another.
 * Sprint input sets isSprinting, the stamina routine drains CurrentStamina while it is set and
 * clears it at zero, and crouch input ends a running sprint. A footstep looks up the surface below
 * and rewrites WalkSpeed and SprintSpeedMultiplier, so sound and speed come from the same ray.
 * OriginalSpeed is the base that the walk multipliers scale, so it has to be filled before the
 * first step, or WalkSpeed becomes zero.
 */
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "level/footsteps_type.h"

// First-person body movement: walking, gravity and landing, sprint with
// stamina, crouch, climbing, the slow mode of walk-speed zones, head bob and
// footsteps by surface.
class PlayerMovement : public engine::Component {
public:
    using Clips = std::vector<engine::AudioClipRef>;

    static inline engine::Handle<PlayerMovement> instance;

    bool UseMobileInput = false;
    engine::InputAction* MovementAction = nullptr;
    engine::InputAction* SprintAction = nullptr;
    engine::InputAction* CrouchAction = nullptr;
    engine::Handle<engine::OnScreenJoystick> MoveJoystick;
    engine::Handle<engine::VirtualCamera> PlayerVirtualCam;

    bool canMove = false;
    float WalkSpeed = 1.5f;
    bool hasAbilityToCrouch = false;

    engine::Handle<engine::GameObject> HeadBobGo;
    float WalkBobSpeed = 10.0f;
    float WalkBobAmount = 0.012f;

    // Height and centre must change together. With these defaults the standing capsule is centred
    // at half its height (0.9 of 1.8), while the crouched one, 0.8 high, is centred at 1.2.
    float CrouchHeight = 0.8f;
    float StandingHeight = 1.8f;
    float TimeToCrouch = 0.25f;
    glm::vec3 CrouchingCenter{0.0f, 1.2f, 0.0f};
    glm::vec3 StandingCenter{0.0f, 0.9f, 0.0f};
    engine::Handle<engine::Image> CrouchImageIcon;
    engine::Handle<engine::OnScreenButton> Button_Crouch;

    // Layers the surface ray can hit. If it finds nothing on them, the step counts as concrete.
    engine::LayerMask LayerToDetectForFootsteps = engine::kDefaultRaycastLayers;
    bool useFootsteps = false;
    bool Debug_FootstepHit = false;
    engine::Handle<engine::AudioSource> AudioSource_Footsteps;
    Clips footstepsSoundsLeft_Concrete, footstepsSoundsRight_Concrete;
    Clips footstepsSoundsLeft_Water_Shallow, footstepsSoundsRight_Water_Shallow;
    Clips footstepsSoundsLeft_Water_Deep, footstepsSoundsRight_Water_Deep;
    Clips footstepsSoundsLeft_Gravel, footstepsSoundsRight_Gravel;
    Clips footstepsSoundsLeft_Metal, footstepsSoundsRight_Metal;

    bool UseStamina = false;
    engine::Handle<engine::Image> StaminaBar_Fill;
    engine::Handle<engine::GameObject> StaminaBarGrp;
    // At these defaults a full bar lasts 100 / 16 = 6.25 seconds of sprinting and grows back from
    // empty in 100 / 14, about 7.1 seconds. MaxStamina divides the bar's fill, so it must not be
    // zero.
    float MaxStamina = 100.0f;
    float StaminaDepletionRate = 16.0f;
    float StaminaRegenRate = 14.0f;
    // Least stamina to begin a sprint, and the level at which an exhausted player may sprint
    // again. A sprint already running may go below it.
    float StaminaThreshold = 5.0f;

    // Movement and modes.
    void SetIsInBoat(bool _isInBoat);
    void SetMovementSpeedToSlow(bool isSlow);
    void SetCanPlayLandingAudioIsEnabled(bool _IsEnabled) { CanPlayLandingAudio = _IsEnabled; }
    bool GetCanPlayLandingAudio() const { return CanPlayLandingAudio; }
    void SetSprintSpeedMultiplier(float NewSprintSpeedMultiplier) { SprintSpeedMultiplier = NewSprintSpeedMultiplier; }
    // Scales the original speed, not the present one, so calling it twice with 0.5 still gives
    // half. The next footstep writes WalkSpeed anew, except in a slow zone with the fast walk off.
    void SetWalkSpeedMultiplier(float WalkSpeedMultiplier) { WalkSpeed = OriginalSpeed * WalkSpeedMultiplier; }
    void SetPlayerBodyMovement(bool isEnabled) { canMove = isEnabled; }
    void SetIsClimbing(bool _isClimbing) { isClimbing = _isClimbing; }

    // Sprint and crouch.
    void OnButtonCrouch();
    void OnButtonHoverStart_Sprint();
    void OnButtonHoverStop_Sprint();
    void ForceCrouch(bool _isCrouching);
    // Crouch input needs both flags: hasAbilityToCrouch is tested by the input handlers, canCrouch
    // by HandleCrouch.
    void SetCanCrouch(bool _canCrouch) { canCrouch = _canCrouch; }
    // The stamina routine writes the same flag: false when stamina runs out, true once the
    // threshold is regained.
    void SetCanSprint(bool _canSprint) { canSprint = _canSprint; }

    // One step for the surface under the player now.
    void PlayFootstep();

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;
    void whenDestroyed() override;

private:
    // Input callbacks.
    void OnMove(const engine::InputContext& context);
    void OnCrouch(const engine::InputContext& context);
    void OnSprintStart(const engine::InputContext& context);
    void OnSprintStop(const engine::InputContext& context);

    // Movement.
    void DeriveGaitsFromWalking();
    void HandleMovementInput();
    void UpdateGrounding(float deltaTime);
    void ReadMoveInput();
    void Climb(float deltaTime);
    void Walk(float deltaTime);
    float CurrentSpeed() const;
    void HandleHeadbob();
    void SetCrouchButtonEnabled(bool isEnabled);

    // Sprint, stamina and crouch.
    bool BodyMayAct() const;
    void HandleSprint(bool _isSprinting);
    bool IsStaminaRoutineRunning() const;
    engine::Routine StaminaUpdate();
    void SetStaminaBarShown(bool isShown);
    void UpdateStaminaBarFill();
    void HandleCrouch();
    engine::Routine CrouchStand();
    bool HasHeadroomToStand() const;
    void ResumeAutoRunIfHeld();

    // Footsteps.
    void StoreFootstepsSourceSettings();
    void HandleFootsteps();
    void PlayStepIfSpaced();
    float NextStepCountdown() const;
    FootstepsType GetFootstepsTypeWithRaycast();
    void ApplySurface(FootstepsType type);
    void ApplySurfaceSpeeds(float walkMultiplier, float sprintMultiplier);
    void PlayFootstepClip();

    engine::Handle<engine::CharacterController> characterController;
    float gravity = -9.81f;
    glm::vec3 motion{0.0f};
    glm::vec3 velocity{0.0f};
    bool isGrounded = false;
    bool canCrouch = false;
    bool canSprint = false;
    bool isSprinting = false;
    float MoveX = 0.0f;
    float MoveZ = 0.0f;
    float Input_MoveX = 0.0f;
    float Input_MoveZ = 0.0f;
    bool isMoving = false;
    float SprintSpeed = 0.0f;
    float CrouchSpeed = 0.0f;
    float OriginalSpeed = 0.0f;
    bool isForcingSprint = false;
    bool isClimbing = false;
    bool wasFalling = false;
    bool CanPlayLandingAudio = false;
    float TimerBetweenLandingAudio_ForStairs = 0.0f;
    bool isInBoat = false;
    float DefaultYPos = 0.0f;
    float DefaultZRot_Euler = 0.0f;
    float timerHeadBob = 0.0f;
    float SprintBobSpeed = 0.0f;
    float SprintBobAmount = 0.0f;
    float CrouchBobSpeed = 0.0f;
    float CrouchBobAmount = 0.0f;
    float SprintSpeedMultiplier = 1.0f;
    bool isCrouching = false;
    // Set while CrouchStand blends the capsule. HandleCrouch refuses in that time, so that two
    // routines do not write the capsule at once.
    bool duringCrouchAnimation = false;

    FootstepsType CurrentFootstepsType = FootstepsType::Concrete;
    // The surface's lists above, pointed at rather than copied at every step.
    const Clips* footstepsSoundsLeft = nullptr;
    // Both pointers are null until the first ApplySurface, and then point into this component's
    // own lists.
    const Clips* footstepsSoundsRight = nullptr;
    float OriginalPitchFootsteps = 0.0f;
    float OriginalVolumeFootsteps = 0.0f;
    float baseStepSpeed = 0.6f;
    // Multipliers of the countdown, not of a speed: above 1 means rarer steps. Crouching gives 0.6
    // * 1.5 = 0.9, sprinting 0.6 * 0.6 = 0.36.
    float crouchStepMultiplier = 1.5f;
    float sprintStepMultiplier = 0.6f;
    float footstepTimer = 0.0f;
    bool isRightFootstep = false;
    // Keeps the closing step at a halt from being tried again in each idle frame. It has to be
    // cleared when the player sets off, or the next halt has no closing step.
    bool hasPlayedFootstepsOnStopMoving = false;
    // Walking time since the last step that sounded. It stands still in the air and at rest.
    float TimerDelayBetweenFootsteps = 0.0f;

    bool isSlowed = false;
    bool isHoveringButtonSprint = false;
    // May refer to a routine that has already ended, so ask IsStaminaRoutineRunning instead of
    // testing the handle.
    engine::RoutineHandle Routine_StaminaUpdate;
    float CurrentStamina = 100.0f;
};
