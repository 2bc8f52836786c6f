#pragma once

#include <array>
#include <optional>
#include <string_view>

// The languages the game is translated into, in the order of the options'
// language arrows. The values are saved under "Language", so they never change.
enum class Languages {
    English = 0,
    Portuguese = 1,
    Hindi = 2,
    Indonesian = 3,
    French = 4,
    German = 5,
};

inline constexpr int kLanguagesCount = 6;

// The localisation service's name of each language, by value.
inline constexpr std::array<std::string_view, kLanguagesCount> kLanguageNames = {"English",    "Portuguese", "Hindi",
                                                                                 "Indonesian", "French",     "German"};

constexpr bool isLanguagesValue(int value) { return value >= 0 && value < kLanguagesCount; }

constexpr std::string_view languageName(Languages language) {
    return kLanguageNames[static_cast<std::size_t>(language)];
}

// The value of that name; none for a language the game is not translated into.
constexpr std::optional<Languages> languageNamed(std::string_view name) {
    for (int value = 0; value < kLanguagesCount; ++value)
        if (kLanguageNames[static_cast<std::size_t>(value)] == name) return static_cast<Languages>(value);
    return std::nullopt;
}
