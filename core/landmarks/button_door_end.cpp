/*
 * Handles a press in two stages. OnInteract sets the flag, animation and glow at once; a call by
 * name, routed through callMethod, later recolours the base and informs GameManager.
 */
#include "core/landmarks/button_door_end.h"

#include <memory>

#include "core/game_manager.h"
#include "engine/scene/game_object.h"

void Button_DoorEnd::whenCreated() {
    Animator = gameObject().getComponent<engine::Animator>();
    AudioSource = gameObject().getComponent<engine::AudioSource>();
    Button_MeshRenderer = gameObject().getComponent<engine::Renderer>();
    // The buttons may share one material in the scene; each recolours only its own.
    Button_MeshRenderer->material = std::make_shared<engine::Material>(*Button_MeshRenderer->material);
}

void Button_DoorEnd::OnInteract() {
    // Played ahead of the check, so a button already pressed still sounds.
    AudioSource->play();
    if (isActivated) return;
    isActivated = true;
    Animator->setBool(IsPressed, true);
    Button_MeshRenderer->material->setColor("_EmissionColor", EmissionColor_Activated);
    // The name must match the one callMethod compares with, or DelayedEvent is not run.
    invoke("DelayedEvent", 1.0f);
}

void Button_DoorEnd::DelayedEvent() {
    Button_MeshRenderer->material->setColor("_BaseColor", EmissionColor_Activated);
    GameManager::instance->ActivationButton(ButtonColor);
}

bool Button_DoorEnd::callMethod(std::string_view methodName) {
    if (methodName != "DelayedEvent") return Component::callMethod(methodName);
    DelayedEvent();
    return true;
}
