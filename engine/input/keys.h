/*
 * Defines the keys and mouse buttons, whose values serve as array indices in the input code, and
 * the conversion between keys and names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Values run from 0 without gaps, so Count is the number of keys. The order must match the name
// table in keys.cpp.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Space,
    Enter,
    Escape,
    Tab,
    Backquote,
    Backspace,
    Count
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

// The names used in the bindings data ("W", "LeftShift", "Backquote").
std::optional<Key> keyFromName(std::string_view name);
// Empty for a value that is no key, such as Key::Count.
std::string_view nameOf(Key key);

}  // namespace engine
