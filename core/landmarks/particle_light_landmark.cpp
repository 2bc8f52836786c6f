/*
 * Stops the particles on trigger entry and plays them again on exit, using the system on its own
 * object.
 */
#include "core/landmarks/particle_light_landmark.h"

#include "engine/scene/game_object.h"

void ParticleLightLandmark::whenCreated() {
    Base_OnTriggerEvents::whenCreated();
    ParticleSystem = gameObject().getComponent<engine::ParticleSystem>();
}

void ParticleLightLandmark::OnEventEnterTrigger() { ParticleSystem->stop(); }

void ParticleLightLandmark::OnEventExitTrigger() { ParticleSystem->play(); }
