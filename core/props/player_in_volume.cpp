/*
 * Stamps the physics step at which a collider tagged Player was last reported, and treats the
 * player as inside while that stamp is the latest step.
 */
#include "core/props/player_in_volume.h"

#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"

namespace {
int latestPhysicsStep() { return engine::Engine::current().physics().stepCount(); }
}  // namespace

void PlayerInVolume::Saw(const engine::Collider& other) {
    if (other.compareTag("Player")) StepLastSeen = latestPhysicsStep();
}

// Seen at step 41, the player counts as outside at 42 unless reported again.
bool PlayerInVolume::IsInside() const { return StepLastSeen == latestPhysicsStep(); }

bool PlayerInVolume::WasKeyEPressedInside() const {
    return IsInside() && engine::Engine::current().input().wasKeyPressedThisFrame(engine::Key::E);
}
