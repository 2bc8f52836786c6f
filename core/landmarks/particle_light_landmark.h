#pragma once

#include "engine/base/object.h"
#include "engine/render/particle_system.h"
#include "level/triggers/base_on_trigger_events.h"

// A landmark's light that goes out while the player stands in its volume.
class ParticleLightLandmark : public Base_OnTriggerEvents {
protected:
    void whenCreated() override;
    void OnEventEnterTrigger() override;
    void OnEventExitTrigger() override;

private:
    engine::Handle<engine::ParticleSystem> ParticleSystem;
};
