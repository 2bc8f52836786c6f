#pragma once

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"

// The sea has no buoyancy: floating things are held by writing their height
// each physics step. The bob runs on absolute game time, so that everything
// with the same frequency rises and falls in phase.
inline float BobbingHeight(float middle, float amplitude, float frequency) {
    return middle + amplitude * std::sin(engine::Time::time() * frequency);
}

// Moves the body to `height`, keeping the horizontal position that forces
// and collisions gave it.
inline void MoveBodyToHeight(engine::Rigidbody& body, float height) {
    const glm::vec3 p = body.transform().position();
    body.movePosition({p.x, height, p.z});
}
