#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

// Runs one callback of a component. An exception it throws is logged as an
// error naming the component, and the frame goes on.
template <class Call>
void guardedCall(Component& component, Call&& call) {
    try {
        call(component);
    } catch (...) {
        Log::currentException(component.description());
    }
}

}  // namespace engine
