/*
 * Converts between Key values and their names through one table indexed by the enumerator's value.
 * An unknown name or an out-of-range value gives an empty result, not an error.
 */
#include "engine/input/keys.h"

#include <array>

namespace engine {
namespace {

// Sizes the table. Too many names fail to compile, but too few leave empty ones at the end, so a
// new key needs its name at the matching position.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// In the order of Key.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",        "B",      "C",      "D",      "E",         "F",          "G",         "H",         "I",
    "J",        "K",      "L",      "M",      "N",         "O",          "P",         "Q",         "R",
    "S",        "T",      "U",      "V",      "W",         "X",          "Y",         "Z",         "Digit0",
    "Digit1",   "Digit2", "Digit3", "Digit4", "Digit5",    "Digit6",     "Digit7",    "Digit8",    "Digit9",
    "Up",       "Down",   "Left",   "Right",  "LeftShift", "RightShift", "LeftCtrl",  "RightCtrl", "LeftAlt",
    "RightAlt", "Space",  "Enter",  "Escape", "Tab",       "Backquote",  "Backspace",
};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    // Matches exactly, including case: "Digit0" at index 26 gives Key::Digit0, while "w" finds
    // nothing.
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view nameOf(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCount ? kKeyNames[index] : std::string_view();
}

}  // namespace engine
