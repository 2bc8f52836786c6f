#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "level/button_color.h"
#include "level/i_interactable.h"

// A landmark button: pressed once for good, it lights up in its colour and a
// second later reports that colour to the director.
class Button_DoorEnd : public engine::Component, public I_Interactable {
public:
    Button_Color ButtonColor = Button_Color::Red;
    glm::vec4 EmissionColor_Activated{1.0f};

    void OnInteract() override;
    // The delayed report arrives by name.
    bool callMethod(std::string_view methodName) override;

protected:
    void whenCreated() override;

private:
    void DelayedEvent();

    bool isActivated = false;
    engine::Handle<engine::Animator> Animator;
    static inline const std::int32_t IsPressed = engine::animatorHash("isPressed");
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<engine::Renderer> Button_MeshRenderer;
};
