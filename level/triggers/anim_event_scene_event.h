#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

// Relays the animation events of its object's clips to listeners wired in the scene.
class AnimEvent_SceneEvent : public engine::Component {
public:
    std::optional<engine::SceneEvent> EventToSend1;
    std::optional<engine::SceneEvent> EventToSend2;
    std::optional<engine::SceneEvent> EventToSend3;
    std::optional<engine::SceneEvent> EventToSend4;

    void SendEvent1();
    void SendEvent2();
    void SendEvent3();
    void SendEvent4();

    // Animation events reach the send operations by name.
    bool callMethod(std::string_view methodName) override;

protected:
    void whenCreated() override;
};
