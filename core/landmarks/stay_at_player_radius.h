#pragma once

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"

// A landmark marker: a light that hovers around the player in the direction
// of its landmark and grows as the player comes nearer to it.
class StayAtPlayerRadius : public engine::Component {
public:
    engine::Handle<engine::GameObject> PlayerTransform;
    engine::Handle<engine::GameObject> TargetObjectTransform;
    float RadiusAroundPlayer = 5.0f;
    float OffsetY = 0.0f;
    bool isEnabled = false;
    bool ChangeSizeBasedOnDistance = false;
    float DistanceClose = 90.0f;
    float DistanceDisappear = 50.0f;

    void StartUpdating();

protected:
    void whenCreated() override;
    void everyFrame() override;

private:
    engine::Routine Updating();
    void UpdateParticleSize();
    float SizeAtDistance(float distance) const;

    glm::vec3 TargetObjectTransformPosition{0.0f};
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    engine::WaitAwaiter Wait1s = engine::waitForSeconds(1.0f);
};
