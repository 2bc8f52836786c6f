#pragma once

#include <optional>

#include "engine/scene/scene_event.h"
#include "level/triggers/base_on_trigger_events.h"

// Relays the player's entry and exit to listeners wired in the scene.
class Base_SceneEvents : public Base_OnTriggerEvents {
public:
    std::optional<engine::SceneEvent> EventOnEnterTrigger;
    std::optional<engine::SceneEvent> EventOnExitTrigger;

protected:
    void OnEventEnterTrigger() override;
    void OnEventExitTrigger() override;
};
