#pragma once

#include <string_view>

#include "engine/audio/synth.h"

namespace scenes {

// The sound of the clip that the scenes name so, made for its length; an
// empty sound when no recipe fits the name. The engine's clip bank calls it
// once per clip.
engine::synth::Sound clipSound(std::string_view name, float lengthSeconds);

}  // namespace scenes
