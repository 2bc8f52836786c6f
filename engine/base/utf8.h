#pragma once

#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates (U+D800 to U+DFFF), nothing above
// U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace engine
