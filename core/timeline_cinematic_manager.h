/*
 * Gives other code a shared handle through which to start a timeline or fire a camera impulse;
 * both calls pass straight to the components held in its two handles.
 */
#pragma once

#include "engine/animation/timeline.h"
#include "engine/base/object.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/component.h"

// Plays the sea monster's cinematic and answers its signals.
class TimelineCinematicManager : public engine::Component {
public:
    // Unset until whenCreated runs; with several of these components it refers to the one created
    // last.
    static inline engine::Handle<TimelineCinematicManager> instance;

    engine::Handle<engine::TimelinePlayer> Timeline_MonsterAppear;
    engine::Handle<engine::ImpulseSource> ImpulseSource;

    void PlayCinematic_MonsterAppear() { Timeline_MonsterAppear->play(); }
    void PlayCameraShake() { ImpulseSource->generateImpulse(); }
    void OnSignal_MonsterAppearEnd();

protected:
    void whenCreated() override { instance = this; }
};
