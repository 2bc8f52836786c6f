#pragma once

#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

// Runs one callback of a component. An exception it throws is logged as an
// error and the frame goes on.
template <class Call>
void guardedCall(Component& component, Call&& call) {
    try {
        call(component);
    } catch (const std::exception& e) {
        Log::error("Exception in " + component.gameObject().name() + ": " + e.what());
    } catch (...) {
        Log::error("Exception in " + component.gameObject().name());
    }
}

}  // namespace engine
