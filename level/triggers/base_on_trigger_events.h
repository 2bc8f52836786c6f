#pragma once

#include <string_view>

#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// Base of the level's player trigger volumes: filters for the player, logs,
// lets the subclass react, then disarms itself and arms a chained volume as
// the scene asks.
class Base_OnTriggerEvents : public engine::Component {
public:
    bool DisableOnTriggerEvent = false;
    bool DisableOnStart = false;
    bool UseDebug = false;
    engine::Handle<Base_OnTriggerEvents> OtherTriggerToEnable;

    void SetIsEnabled(bool isEnabled);

protected:
    // The creation hook: an override runs this body first, then its own steps.
    void whenCreated() override;
    void beforeFirstFrame() override;

    virtual void OnEventEnterTrigger() {}
    virtual void OnEventExitTrigger() {}

    // The pipeline is the base's; subclasses only supply the two reactions.
    void onTriggerEnter(engine::Collider& other) final;
    void onTriggerExit(engine::Collider& other) final;

private:
    void react(const engine::Collider& other, std::string_view line, void (Base_OnTriggerEvents::*reaction)());
    void switchTriggerCollider(bool on);

    engine::Handle<engine::Collider> TriggerCollider;
};
