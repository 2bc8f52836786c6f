#pragma once

#include <optional>
#include <string_view>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

// A stand-alone player volume wired in the scene: no start-disarmed switch and
// no chain, and nothing of its own arms it again once it has disarmed itself.
class OnTriggerEvents_SceneEvents : public engine::Component {
public:
    bool DisableAfterTriggerEvent = false;
    bool UseDebugLog = false;
    std::optional<engine::SceneEvent> EventOnEnterTrigger;
    std::optional<engine::SceneEvent> EventOnExitTrigger;

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void react(const engine::Collider& other, std::string_view line, const std::optional<engine::SceneEvent>& event);
};
