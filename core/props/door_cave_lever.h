/*
 * Declares a lever that works on two objects: its own components, which it looks up itself, and
 * the gate's, which it is given.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "level/i_interactable.h"

// The cave lever: usable once, it opens the cave's metal gate a second later.
class DoorCave_Lever : public engine::Component, public I_Interactable {
public:
    // Public because they belong to the gate; the class never fills them in, so they must be set
    // before the first use.
    engine::Handle<engine::Animator> Animator_Metal_Gate;
    engine::Handle<engine::AudioSource> AudioSource_Metal_Gate;

    void OnInteract() override;

protected:
    void whenCreated() override;

private:
    engine::Routine OpenMetalGate();

    // Fetched in whenCreated from the lever's own object, which must carry all three.
    engine::Handle<engine::Animator> Animator_Lever;
    engine::Handle<engine::AudioSource> AudioSource_Lever;
    engine::Handle<engine::Collider> Trigger_Collider;
};
