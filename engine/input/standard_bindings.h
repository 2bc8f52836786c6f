#pragma once

#include <string_view>

namespace engine {

// The text of data/input/actions.json, built into the engine.
std::string_view standardBindingsText();

}  // namespace engine
