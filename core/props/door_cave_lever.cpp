/*
 * Splits a use in two: the lever's collider, animation and sound react at once, while a routine
 * waits before it plays the gate's sound and animation. Nothing here enables the collider again.
 */
#include "core/props/door_cave_lever.h"

#include "engine/scene/game_object.h"

void DoorCave_Lever::whenCreated() {
    Animator_Lever = gameObject().getComponent<engine::Animator>();
    Trigger_Collider = gameObject().getComponent<engine::Collider>();
    AudioSource_Lever = gameObject().getComponent<engine::AudioSource>();
}

void DoorCave_Lever::OnInteract() {
    // Without its collider the interaction ray no longer finds the lever.
    Trigger_Collider->setEnabled(false);
    Animator_Lever->setTrigger("Activate");
    AudioSource_Lever->play();
    startRoutine(OpenMetalGate());
}

engine::Routine DoorCave_Lever::OpenMetalGate() {
    co_await engine::waitForSeconds(1.0f);
    AudioSource_Metal_Gate->play();
    Animator_Metal_Gate->setTrigger("Open");
}
