#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "level/i_interactable.h"

// The interaction ray: finds the interactable in front of the camera, shows
// the interact button and the large crosshair over it, and activates it.
class SimpleInteractManager : public engine::Component {
public:
    static inline engine::Handle<SimpleInteractManager> instance;

    bool UseMobileInput = false;
    engine::Handle<engine::GameObject> CurrentRaycastedObject;
    // The component that implements I_Interactable, held by handle so that a
    // destroyed item reads as none.
    engine::Handle<engine::Component> RaycastedInteractiveItem;
    bool isInteractionEnabled = false;
    // The camera object; its transform gives the ray.
    engine::Handle<engine::GameObject> PlayerVirtualCam;
    engine::LayerMask LayerMaskToDetect = engine::kDefaultRaycastLayers;
    float rayMaxDistance = 1.2f;
    engine::RaycastHit hitinfo;
    bool isDebugInteraction = false;
    engine::InputAction* Interact_Action = nullptr;
    engine::Handle<engine::OnScreenButton> Button_Interact;
    bool isButtonInteractShowing = false;
    engine::Handle<engine::Image> Crosshair_Image;
    std::string Sprite_Circle;
    std::string Sprite_Circle_Interaction;
    bool PreviousCrosshairState = false;
    glm::vec3 Crosshair_OriginalScale{1.0f};

    void OnInteractAction(const engine::InputContext& context);
    void OnInteraction();
    void SetInteractionIsEnabled(bool _isEnabled) { isInteractionEnabled = _isEnabled; }
    bool GetInteractionIsEnabled() const { return isInteractionEnabled; }
    void SetInteractionInactive();
    I_Interactable* GetRaycastedInteractiveItem() const;

protected:
    void whenCreated() override;
    void whenDestroyed() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    engine::Routine Routine_UpdateRaycastInteraction();
    bool CheckIfRaycastHitInteractableItem();
    void SetInteractionActive();
    void SetCrosshairInteraction(bool isInteraction);
};
