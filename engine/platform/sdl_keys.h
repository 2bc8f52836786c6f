#pragma once

#include <optional>

#include <SDL2/SDL.h>

#include "engine/input/keys.h"

namespace engine {

// The game's key at a key's place on the keyboard, whatever its layout.
std::optional<Key> keyOf(SDL_Scancode code);
SDL_Scancode scancodeOf(Key key);

}  // namespace engine
