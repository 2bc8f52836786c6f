#pragma once

#include <cstdint>

// The colour a landmark button reports; each opens the end door of its colour.
enum class Button_Color : std::int32_t { Red = 0, Yellow = 1, Green = 2, Blue = 3, Purple = 4, White = 5 };
