#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/reflection_probe.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "level/i_interactable.h"

class BoatAtWaterLevel;

// The rubber boat: boarding from the shore, paddling with force and torque,
// leaving at a disembark zone. A stand-in boat without its parts (body,
// colliders, oars) stays inert instead of failing.
class RubberBoatController : public engine::Component, public I_Interactable {
public:
    static inline engine::Handle<RubberBoatController> instance;
    static inline const std::int32_t SpeedZ = engine::animatorHash("SpeedZ");
    static inline const std::int32_t SpeedX = engine::animatorHash("SpeedX");

    // Movement.
    bool UseMobileInput = false;
    float speed = 10.0f;
    float turnSpeed = 5.0f;
    float waterDrag = 0.5f;
    float angularDrag = 1.0f;
    float TurnSpeedThreshold = 8.0f;

    // Tilt.
    engine::Handle<engine::GameObject> boatVisual;
    float maxTiltAngle = 15.0f;
    float tiltSpeed = 5.0f;

    bool isControllingRubberBoat = false;
    engine::InputAction* Movement_Action = nullptr;
    engine::Handle<engine::OnScreenJoystick> MoveJoystick;
    engine::Handle<engine::OnScreenButton> Button_ExitBoat;
    // On the desktop the pointer is locked while paddling: this key presses
    // the exit button, which ignores it while disabled.
    engine::InputAction* ExitBoat_Action = nullptr;
    // The seat; the player's object is its child while aboard.
    engine::Handle<engine::GameObject> PlayerPositionInBoat;
    // A collider tagged "Player" beneath the seat, on exactly while the
    // player sits: his own capsule is off then, and the level's player
    // volumes must still see him pass.
    engine::Handle<engine::Collider> SeatedPlayerCollider;
    engine::Handle<engine::Animator> Animator_Oars;
    engine::AudioClipRef Audio_RowingWaterSplash;
    engine::AudioClipRef Audio_RowingFoley;
    engine::AudioClipRef Audio_ClimbInBoat;
    engine::AudioClipRef Audio_ImpactCollision;

    // Raised at the end of every boarding.
    engine::Event OnUseRubberBoat;

    engine::Handle<engine::ReflectionProbe> ReflectionProbe;

    void OnInteract() override;
    void OnClickButton_ExitBoat();
    // The leaving sequence; does nothing unless the boat is controlled.
    engine::Routine StopUsingBoat();
    void SetIsControllingRubberBoat(bool isControlling);
    void SetCanDisembark(bool canDisembark, engine::Handle<engine::GameObject> playerSpot = {},
                         engine::Handle<engine::GameObject> boatSpot = {});
    engine::Routine TeleportRubberBoatWithRotation(glm::vec3 position, glm::quat rotation);
    void SetReflectionProbeIntensity(float intensity);
    void Debug_SetIsSuperFast(bool isSuperFast);
    void SetSpeedMultiplier(float multiplier) { SpeedMultiplier = multiplier; }
    bool GetIsControllingRubberBoat() const { return isControllingRubberBoat; }

    // Animation events of the oars.
    void AnimEvent_PlayAudioRowingFoley();
    void AnimEvent_PlayAudioRowingWater();
    bool callMethod(std::string_view methodName) override;

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;
    void everyPhysicsStep() override;
    void onCollision(const engine::Collision& collision) override;
    void whenDestroyed() override;

private:
    static constexpr float kReflectionTweenSeconds = 0.2f;

    engine::Routine StartUsingRubberBoat();
    void OnMove(const engine::InputContext& context);
    void SubscribeMoveInput();
    void UnsubscribeMoveInput();
    void ClearMoveInput();
    void ReadMoveInput();
    void SetOarSpeeds(float forward, float turn);
    void OnExitBoatKey(const engine::InputContext& context);
    void Paddle();
    float TurnStrength() const;
    void TiltVisual();
    void SeatPlayer();
    void PutPlayerAshore();
    void SetPlayerController(bool isEnabled);
    void SetExitButtonEnabled(bool isEnabled);
    void SetKinematic(bool isKinematic);
    void PlayWithRandomPitch(const engine::AudioClipRef& clip);

    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<::BoatAtWaterLevel> BoatAtWaterLevel;
    float moveInput = 0.0f;
    float turnInput = 0.0f;
    float MoveX = 0.0f;
    float MoveZ = 0.0f;
    engine::Handle<engine::GameObject> CurrentPlayerSpawnPositionOnDisembark;
    engine::Handle<engine::GameObject> CurrentRubberBoatSpawnPositionOnDisembark;
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<engine::BoxCollider> BoxCollider;
    engine::Handle<engine::CapsuleCollider> CapsuleTriggerForInteraction;
    std::uint32_t OriginalConstraints = engine::FreezeNone;
    float SpeedMultiplier = 1.0f;
};
