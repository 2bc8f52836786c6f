/*
 * Casts a ray from the player camera once a frame, in a routine started before the first frame,
 * and turns the result into a stored item plus the look of the button and crosshair. The input
 * action and the on-screen button both end in OnInteraction, which casts nothing itself and uses
 * the item left by the latest pass. Button and crosshair each have a remembered state, so a steady
 * result changes neither.
 */
#include "player/simple_interact_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "player/mouse_look.h"

namespace {
// The ray starts a little behind the camera, so that an item touching the lens is still found.
constexpr float kRayBackOffset = 0.2f;
// Multiplies the image's own scale: a crosshair set at 0.5 grows to 2.0.
constexpr float kCrosshairInteractionScale = 4.0f;
constexpr float kCrosshairTweenDuration = 0.2f;

bool isInteractableTag(const engine::GameObject& object) {
    return object.compareTag("Interactables") || object.compareTag("RubberBoat");
}

// I_Interactable is not itself a component, so this is a cast across the object's bases; null in
// gives null out.
engine::Component* asComponent(I_Interactable* item) { return dynamic_cast<engine::Component*>(item); }
}  // namespace

void SimpleInteractManager::whenCreated() {
    instance = this;
    if (Interact_Action != nullptr) Interact_Action->started.add(*this, &SimpleInteractManager::OnInteractAction);
}

void SimpleInteractManager::whenDestroyed() {
    // Must name the same object and method as the add in whenCreated, since the action is not
    // owned here and can outlive this component.
    if (Interact_Action != nullptr) Interact_Action->started.remove(*this, &SimpleInteractManager::OnInteractAction);
}

void SimpleInteractManager::beforeFirstFrame() {
    if (const MouseLook* look = gameObject().getComponent<MouseLook>()) UseMobileInput = look->UseMobileInput;
    // Can only turn touch input on; otherwise the setting copied from MouseLook stands.
    if (engine::Engine::current().device().isMobilePlatform) UseMobileInput = true;
    isInteractionEnabled = true;
    // Matches isButtonInteractShowing, which starts false; the setters act only on a change, so
    // both must agree from the start.
    if (Button_Interact) Button_Interact->disableButton();
    if (Crosshair_Image) {
        // Read before the routine starts, because its first pass may already begin a scale tween.
        Crosshair_OriginalScale = Crosshair_Image->transform().localScale();
        // Room for either picture's name, so that switching between them never allocates.
        Crosshair_Image->sprite.reserve(std::max(Sprite_Circle.size(), Sprite_Circle_Interaction.size()));
    }
    startRoutine(Routine_UpdateRaycastInteraction());
}

void SimpleInteractManager::everyFrame() {
    if (UseMobileInput && Button_Interact && Button_Interact->wasPressedThisFrame()) OnInteraction();
}

engine::Routine SimpleInteractManager::Routine_UpdateRaycastInteraction() {
    for (;;) {
        if (CheckIfRaycastHitInteractableItem())
            SetInteractionActive();
        else
            SetInteractionInactive();
        // Gives control back until the next frame; without it the loop would never return.
        co_await engine::nextFrame();
    }
}

bool SimpleInteractManager::CheckIfRaycastHitInteractableItem() {
    // Returning false here makes the routine clear the item and hide the button on its next pass.
    if (!isInteractionEnabled || !PlayerVirtualCam) return false;
    const engine::Transform& camera = PlayerVirtualCam->transform();
    const glm::vec3 direction = camera.forward();
    // The step back uses up part of the range: with rayMaxDistance 1.2 the ray reaches 1.0 in
    // front of the camera.
    const glm::vec3 origin = camera.position() - direction * kRayBackOffset;
    if (!engine::Physics::raycast(origin, direction, rayMaxDistance, hitinfo, LayerMaskToDetect,
                                  engine::QueryTriggers::Collide))
        return false;
    engine::GameObject& hitObject = hitinfo.gameObject();
    // Records a hit on an object of any tag, and keeps the last one after a miss.
    CurrentRaycastedObject = &hitObject;
    if (isDebugInteraction) engine::Log::info(hitObject.name(), hitinfo.collider);
    if (!isInteractableTag(hitObject)) return false;
    // The tag alone decides the result; the component found here decides what OnInteraction can
    // activate.
    RaycastedInteractiveItem = asComponent(hitObject.getComponent<I_Interactable>());
    return true;
}

// The button is switched only on a change of state, not every frame.
void SimpleInteractManager::SetInteractionActive() {
    if (!isButtonInteractShowing) {
        if (Button_Interact) Button_Interact->enableButton();
        isButtonInteractShowing = true;
    }
    SetCrosshairInteraction(true);
}

void SimpleInteractManager::SetInteractionInactive() {
    if (isButtonInteractShowing) {
        if (Button_Interact) Button_Interact->disableButton();
        isButtonInteractShowing = false;
    }
    // Done outside the state check, so that a press after looking away finds no item.
    RaycastedInteractiveItem.reset();
    SetCrosshairInteraction(false);
}

// An earlier scale tween is left running; the newer one ends later and wins.
void SimpleInteractManager::SetCrosshairInteraction(bool isInteraction) {
    if (isInteraction == PreviousCrosshairState) return;
    if (Crosshair_Image) {
        Crosshair_Image->sprite = isInteraction ? Sprite_Circle_Interaction : Sprite_Circle;
        // Computed from the stored scale, not the current one, so that switching in mid-tween
        // never compounds the enlargement.
        const glm::vec3 scale =
            isInteraction ? Crosshair_OriginalScale * kCrosshairInteractionScale : Crosshair_OriginalScale;
        engine::tween::scale(Crosshair_Image->transform(), scale, kCrosshairTweenDuration)
            ->setEase(engine::Ease::InOutSine);
    }
    PreviousCrosshairState = isInteraction;
}

I_Interactable* SimpleInteractManager::GetRaycastedInteractiveItem() const {
    return dynamic_cast<I_Interactable*>(RaycastedInteractiveItem.get());
}

void SimpleInteractManager::OnInteractAction(const engine::InputContext&) { OnInteraction(); }

void SimpleInteractManager::OnInteraction() {
    // Checked again here because an item from the last pass may still be held when interaction is
    // switched off between passes.
    if (!isInteractionEnabled) return;
    I_Interactable* item = GetRaycastedInteractiveItem();
    if (isDebugInteraction)
        engine::Log::info("OnInteraction RaycastedInteractiveItem = " +
                          (item != nullptr ? RaycastedInteractiveItem->gameObject().name() : std::string()));
    if (item != nullptr) item->OnInteract();
}
