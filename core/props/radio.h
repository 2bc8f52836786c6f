#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "level/i_interactable.h"

// The radio: one use silences it for good and turns its light black.
class Radio : public engine::Component, public I_Interactable {
public:
    engine::Handle<engine::AudioSource> AudioSource_Radio;
    engine::Handle<engine::AudioSource> AudioSource_Button;
    engine::Handle<engine::Renderer> SphereLightRenderer;
    engine::MaterialRef Mat_LightBlack;

    void OnInteract() override;
};
