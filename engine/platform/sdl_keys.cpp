/*
 * Translates between SDL's physical key codes and the engine's Key values. Letters and the digits
 * 1 to 9 are mapped by their distance from the first of the run, the others through a table. The
 * reverse lookup searches with keyOf() itself, so a mapping added there works in both directions.
 */
#include "engine/platform/sdl_keys.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Digit0 is listed here because SDL places 0 after 9, outside the offset rule in keyOf(). The
// array's size is spelled out and must grow with a new entry.
constexpr std::array<std::pair<SDL_Scancode, Key>, 18> kNamedKeys{{
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
}};

}  // namespace

std::optional<Key> keyOf(SDL_Scancode code) {
    // This relies on Key holding its letters consecutively in alphabetical order: C is 2 past A in
    // SDL, so it becomes Key::A + 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL counts 1 to 9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    for (const auto& [sdlCode, key] : kNamedKeys)
        if (sdlCode == code) return key;
    return std::nullopt;
}

SDL_Scancode scancodeOf(Key key) {
    // The lowest matching code wins: Enter gives SDL_SCANCODE_RETURN, not the keypad's Enter,
    // which has a higher number.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (keyOf(static_cast<SDL_Scancode>(code)) == key) return static_cast<SDL_Scancode>(code);
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace engine
