/*
 * Times the footsteps and lets each one sample the ground. HandleFootsteps runs a countdown that
 * depends on the gait, and PlayStepIfSpaced drops a step that follows too soon on the last. A step
 * that passes casts a ray down, turns the hit tag into a surface, and takes clips, volume, pitch
 * and movement speeds from it. The speeds therefore change at a footstep, not at the moment the
 * player crosses onto another surface. StoreFootstepsSourceSettings must run before the first
 * step, because the volume and the dry surfaces' pitches start from the stored values.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "level/debug_flags.h"
#include "player/player_movement.h"

namespace {

constexpr float kStepSpacing = 0.2f;
constexpr float kSurfaceRayHeight = 1.6f;
constexpr float kSurfaceRayLength = 1.7f;  // reaches 0.1 below the feet

// An unknown tag counts as concrete. No tag leads to Carpet.
FootstepsType surfaceOfTag(std::string_view tag) {
    if (tag == "Water_Shallow") return FootstepsType::Water_Shallow;
    if (tag == "Water_Deep") return FootstepsType::Water_Deep;
    if (tag == "Gravel") return FootstepsType::Gravel;
    if (tag == "Metal") return FootstepsType::Metal;
    return FootstepsType::Concrete;
}

bool isFastWalkOn() { return DebugFlags::instance && DebugFlags::instance->MoveFast; }

}  // namespace

void PlayerMovement::StoreFootstepsSourceSettings() {
    if (const engine::AudioSource* source = AudioSource_Footsteps.get()) {
        OriginalPitchFootsteps = source->pitch();
        OriginalVolumeFootsteps = source->volume();
    }
}

void PlayerMovement::HandleFootsteps() {
    // The closing step when the player halts. The flag is set even if the spacing rule swallowed
    // the sound, so it cannot come late while he stands.
    if (!isMoving && !hasPlayedFootstepsOnStopMoving) {
        PlayStepIfSpaced();
        hasPlayedFootstepsOnStopMoving = true;
    }
    if (!isGrounded || !isMoving) return;
    // Input may say moving while the body hardly moves, as against a wall; the countdown then
    // waits.
    if (std::abs(motion.x) < 0.005f && std::abs(motion.z) < 0.005f) return;

    const float deltaTime = engine::Time::deltaTime();
    // Off a sprint the countdown runs at 85 percent, so a walking step takes 0.6 / 0.85, about
    // 0.71 seconds, a crouched one about 1.06, and a sprinting one the plain 0.36.
    footstepTimer -= isSprinting ? deltaTime : deltaTime * 0.85f;
    if (footstepTimer <= 0.0f) {
        PlayStepIfSpaced();
        // The foot changes even when the spacing rule dropped the step.
        isRightFootstep = !isRightFootstep;
        footstepTimer = NextStepCountdown();
    }
    TimerDelayBetweenFootsteps += deltaTime;
}

void PlayerMovement::PlayStepIfSpaced() {
    if (TimerDelayBetweenFootsteps <= kStepSpacing) return;
    PlayFootstep();
    TimerDelayBetweenFootsteps = 0.0f;
}

float PlayerMovement::NextStepCountdown() const {
    if (isCrouching) return baseStepSpeed * crouchStepMultiplier;
    if (isSprinting) return baseStepSpeed * sprintStepMultiplier;
    return baseStepSpeed;
}

FootstepsType PlayerMovement::GetFootstepsTypeWithRaycast() {
    // Starts well above the feet, so that the ray does not begin inside the floor it looks for.
    const glm::vec3 origin = transform().position() + engine::kWorldUp * kSurfaceRayHeight;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, -engine::kWorldUp, kSurfaceRayLength, hit, LayerToDetectForFootsteps)) {
        if (Debug_FootstepHit) engine::Log::info("No Hit");
        return FootstepsType::Concrete;
    }
    // The entry names the hit collider's object: components carry no name of their own.
    if (Debug_FootstepHit) engine::Log::info("Hit = " + hit.tag(), &hit.gameObject());
    return surfaceOfTag(hit.tag());
}

// The surface comes first: it selects the clip lists and sets volume and pitch before the clip
// starts.
void PlayerMovement::PlayFootstep() {
    CurrentFootstepsType = GetFootstepsTypeWithRaycast();
    ApplySurface(CurrentFootstepsType);
    PlayFootstepClip();
}

void PlayerMovement::ApplySurface(FootstepsType type) {
    engine::Random& random = engine::Engine::current().random();
    float volume = OriginalVolumeFootsteps;
    float pitch = 1.0f;  // water sounds at the plain pitch, not the stored one
    switch (type) {
        case FootstepsType::Water_Shallow:
            footstepsSoundsLeft = &footstepsSoundsLeft_Water_Shallow;
            footstepsSoundsRight = &footstepsSoundsRight_Water_Shallow;
            ApplySurfaceSpeeds(0.9f, 0.9f);
            break;
        case FootstepsType::Water_Deep:
            footstepsSoundsLeft = &footstepsSoundsLeft_Water_Deep;
            footstepsSoundsRight = &footstepsSoundsRight_Water_Deep;
            volume *= 0.6f;
            ApplySurfaceSpeeds(0.6f, 0.6f);
            break;
        case FootstepsType::Gravel:
            footstepsSoundsLeft = &footstepsSoundsLeft_Gravel;
            footstepsSoundsRight = &footstepsSoundsRight_Gravel;
            // With a stored pitch of 1, gravel lies between 0.85 and 0.9, metal between 0.9 and 1,
            // and concrete between 0.9 and 1.1.
            pitch = OriginalPitchFootsteps + random.range(-0.1f, -0.15f);
            ApplySurfaceSpeeds(1.0f, 1.0f);
            break;
        case FootstepsType::Metal:
            footstepsSoundsLeft = &footstepsSoundsLeft_Metal;
            footstepsSoundsRight = &footstepsSoundsRight_Metal;
            pitch = OriginalPitchFootsteps + random.range(0.0f, -0.1f);
            ApplySurfaceSpeeds(1.0f, 1.0f);
            break;
        case FootstepsType::Concrete:
        case FootstepsType::Carpet:
            footstepsSoundsLeft = &footstepsSoundsLeft_Concrete;
            footstepsSoundsRight = &footstepsSoundsRight_Concrete;
            pitch = OriginalPitchFootsteps + random.range(-0.1f, 0.1f);
            ApplySurfaceSpeeds(1.0f, 1.0f);
            break;
    }
    // Comes after the switch so that it covers water too, whose pitch of 1 becomes 1.1.
    if (isSprinting) pitch *= 1.1f;

    engine::AudioSource* source = AudioSource_Footsteps.get();
    // The speeds are already set by now, so a missing source silences the steps without changing
    // how the player moves.
    if (source == nullptr) return;
    source->setVolume(volume);
    // Footsteps switched off leave a stored pitch of 0; the audio layer gets no pitch at or below it.
    if (pitch > 0.0f) source->setPitch(pitch);
}

// The fast-walk of the developer tools wins even in a slow zone; otherwise a
// slow zone keeps the speeds it set.
void PlayerMovement::ApplySurfaceSpeeds(float walkMultiplier, float sprintMultiplier) {
    // Checked at each step that sounds. Once the flag is off, the next such step outside a slow
    // zone brings back the surface's own speeds.
    if (isFastWalkOn()) {
        WalkSpeed = OriginalSpeed * 2.0f;
        SprintSpeedMultiplier = 5.0f;
    } else if (!isSlowed) {
        WalkSpeed = OriginalSpeed * walkMultiplier;
        SprintSpeedMultiplier = sprintMultiplier;
    }
}

void PlayerMovement::PlayFootstepClip() {
    const Clips* clips = isRightFootstep ? footstepsSoundsRight : footstepsSoundsLeft;
    engine::AudioSource* source = AudioSource_Footsteps.get();
    // A surface without clips is silent; index() is not asked to choose from an empty list.
    if (clips == nullptr || clips->empty() || source == nullptr) return;
    const int index = engine::Engine::current().random().index(static_cast<int>(clips->size()));
    source->playOneShot((*clips)[static_cast<std::size_t>(index)]);
}
