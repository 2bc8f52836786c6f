/*
 * Names the app-wide states; None, zero, is the one held at start.
 */
#pragma once

#include <cstdint>

enum class GameState : std::int32_t {
    None = 0,
    Menu = 1,
    InGame = 2,
    StartScreen = 3,
};
