/*
 * Places the marker each frame on a circle around the player, towards the target's live position.
 * Its particle size is refreshed separately, by a routine that StartUpdating launches; isEnabled
 * holds back only the movement.
 */
#include "core/landmarks/stay_at_player_radius.h"

#include "engine/engine.h"

namespace {
// Guards the division: a player standing on the target gives a zero direction, not NaN.
glm::vec3 directionOrZero(glm::vec3 offset) {
    const float length = glm::length(offset);
    return length > 0.00001f ? offset / length : glm::vec3(0.0f);
}
}  // namespace

void StayAtPlayerRadius::whenCreated() {
    // Size is measured from this position, taken once, so a target that moves later changes the
    // direction but not the size.
    TargetObjectTransformPosition = TargetObjectTransform->transform().position();
    ParticleSystem = gameObject().getComponent<engine::ParticleSystem>();
}

void StayAtPlayerRadius::everyFrame() {
    if (!isEnabled) return;
    const glm::vec3 player = PlayerTransform->transform().position();
    const glm::vec3 direction = directionOrZero(TargetObjectTransform->transform().position() - player);
    transform().setPosition(player + direction * RadiusAroundPlayer + glm::vec3(0.0f, OffsetY, 0.0f));
}

void StayAtPlayerRadius::StartUpdating() {
    ParticleSystem->play();
    startRoutine(Updating());
}

engine::Routine StayAtPlayerRadius::Updating() {
    if (!ChangeSizeBasedOnDistance) co_return;
    UpdateParticleSize();
    // Spread the markers' refreshes so that they do not all land in one frame.
    co_await engine::waitForSeconds(engine::Engine::current().random().range(1.0f, 1.2f));
    co_await Wait1s;
    for (;;) {
        UpdateParticleSize();
        co_await Wait1s;
    }
}

void StayAtPlayerRadius::UpdateParticleSize() {
    const float distance = glm::distance(PlayerTransform->transform().position(), TargetObjectTransformPosition);
    ParticleSystem->startSize = SizeAtDistance(distance);
}

// The order of the checks matters. With the defaults, 250 gives 2.5, 90 gives 10, 50 still gives
// 10, and 49 gives 0, which hides the marker up close.
float StayAtPlayerRadius::SizeAtDistance(float distance) const {
    if (distance > 300.0f) return 1.5f;
    if (distance > 200.0f) return 2.5f;
    if (distance > DistanceClose) return 5.0f;
    if (distance < DistanceDisappear) return 0.0f;
    return 10.0f;
}
