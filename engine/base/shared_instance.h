#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/object.h"

namespace engine {

// For a shared piece that a scene may lack (the fader, the sound service):
// the instance, or null after the error line "<name> is missing: <skipped>".
template <class T>
T* sharedOrLogged(const Handle<T>& instance, std::string_view name, std::string_view skipped) {
    if (!instance) Log::error(std::string(name) + " is missing: " + std::string(skipped));
    return instance.get();
}

}  // namespace engine
