#include "level/triggers/base_on_trigger_events.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void Base_OnTriggerEvents::whenCreated() { TriggerCollider = gameObject().getComponent<engine::Collider>(); }

void Base_OnTriggerEvents::beforeFirstFrame() {
    if (DisableOnStart) switchTriggerCollider(false);
}

void Base_OnTriggerEvents::SetIsEnabled(bool isEnabled) { switchTriggerCollider(isEnabled); }

void Base_OnTriggerEvents::onTriggerEnter(engine::Collider& other) {
    react(other, "Player enter", &Base_OnTriggerEvents::OnEventEnterTrigger);
}

void Base_OnTriggerEvents::onTriggerExit(engine::Collider& other) {
    react(other, "Player exit", &Base_OnTriggerEvents::OnEventExitTrigger);
}

void Base_OnTriggerEvents::react(const engine::Collider& other, std::string_view line,
                                 void (Base_OnTriggerEvents::*reaction)()) {
    if (!other.compareTag("Player")) return;
    if (UseDebug) engine::Log::info(line);
    (this->*reaction)();
    if (DisableOnTriggerEvent) switchTriggerCollider(false);
    if (Base_OnTriggerEvents* chained = OtherTriggerToEnable.get()) chained->switchTriggerCollider(true);
}

void Base_OnTriggerEvents::switchTriggerCollider(bool on) {
    // A volume on an object that was inactive at load has not run its creation
    // hook yet; find its collider now so that arming it still takes effect.
    if (!TriggerCollider) TriggerCollider = gameObject().getComponent<engine::Collider>();
    if (TriggerCollider) TriggerCollider->setEnabled(on);
}
