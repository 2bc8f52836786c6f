#pragma once

#include <span>
#include <string_view>

namespace engine {

// A translation file built into the program: its code (the file's name, such
// as "pt") and its text.
struct EmbeddedLocale {
    std::string_view code;
    std::string_view text;
};

// The files of data/locale, English first, then by code. Generated at build time.
std::span<const EmbeddedLocale> embeddedLocales();

}  // namespace engine
