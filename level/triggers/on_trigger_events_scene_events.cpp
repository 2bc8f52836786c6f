/*
 * Passes the player's entry and exit to the events wired for them, ignoring other colliders. Both
 * directions share one reaction, so with DisableAfterTriggerEvent set, whichever comes first
 * switches the collider off.
 */
#include "level/triggers/on_trigger_events_scene_events.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void OnTriggerEvents_SceneEvents::onTriggerEnter(engine::Collider& other) {
    react(other, "OnEnterTrigger", EventOnEnterTrigger);
}

void OnTriggerEvents_SceneEvents::onTriggerExit(engine::Collider& other) {
    react(other, "OnExitTrigger", EventOnExitTrigger);
}

void OnTriggerEvents_SceneEvents::react(const engine::Collider& other, std::string_view line,
                                        const std::optional<engine::SceneEvent>& event) {
    if (!other.compareTag("Player")) return;
    if (UseDebugLog) engine::Log::info(line);
    if (event) event->invoke();
    if (!DisableAfterTriggerEvent) return;
    // Comes after the event, so listeners run before the volume is disarmed.
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(false);
}
