#include "level/triggers/anim_event_scene_event.h"

#include <utility>

namespace {
void send(const std::optional<engine::SceneEvent>& event) {
    // Unset only before creation, when no clip of the object can have played.
    if (event) event->invoke();
}
}  // namespace

void AnimEvent_SceneEvent::whenCreated() {
    // An empty event in every unset slot, so that a clip may send any of the four.
    for (auto* event : {&EventToSend1, &EventToSend2, &EventToSend3, &EventToSend4})
        if (!event->has_value()) event->emplace();
}

void AnimEvent_SceneEvent::SendEvent1() { send(EventToSend1); }
void AnimEvent_SceneEvent::SendEvent2() { send(EventToSend2); }
void AnimEvent_SceneEvent::SendEvent3() { send(EventToSend3); }
void AnimEvent_SceneEvent::SendEvent4() { send(EventToSend4); }

bool AnimEvent_SceneEvent::callMethod(std::string_view methodName) {
    using Send = void (AnimEvent_SceneEvent::*)();
    static constexpr std::pair<std::string_view, Send> kSends[] = {
        {"SendEvent1", &AnimEvent_SceneEvent::SendEvent1},
        {"SendEvent2", &AnimEvent_SceneEvent::SendEvent2},
        {"SendEvent3", &AnimEvent_SceneEvent::SendEvent3},
        {"SendEvent4", &AnimEvent_SceneEvent::SendEvent4},
    };
    for (const auto& [name, sendEvent] : kSends)
        if (name == methodName) {
            (this->*sendEvent)();
            return true;
        }
    return Component::callMethod(methodName);
}
