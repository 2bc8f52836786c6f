/*
 * Turns each accepted use into a toggle of isOpen, mirrored to the animator, and starts a routine
 * that blocks further uses for a moment.
 */
#include "core/props/door_office.h"

#include "engine/scene/game_object.h"

void Door_Office::whenCreated() { Animator = gameObject().getComponent<engine::Animator>(); }

void Door_Office::OnInteract() {
    // Checked before the lock, so a use during the swing makes no sound at all.
    if (isAnimating) return;
    if (isLocked) {
        AudioSource->playOneShot(Audio_TryLockedDoor);
        return;
    }
    isOpen = !isOpen;
    Animator->setBool(IsOpen, isOpen);
    startRoutine(InteractionLock());
    // Only opening sounds here; closing is heard when Anim_EventCloseDoor arrives by name.
    if (isOpen) AudioSource->playOneShot(Audio_Open);
}

engine::Routine Door_Office::InteractionLock() {
    isAnimating = true;
    co_await engine::waitForSeconds(0.5f);
    isAnimating = false;
}

void Door_Office::Anim_EventCloseDoor() { AudioSource->playOneShot(Audio_Close); }

bool Door_Office::callMethod(std::string_view methodName) {
    if (methodName != "Anim_EventCloseDoor") return Component::callMethod(methodName);
    Anim_EventCloseDoor();
    return true;
}
