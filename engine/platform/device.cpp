/*
 * Finds out the system's language and memory size and passes links on to the engine's link opener.
 * The language goes from an environment variable through a cut-down locale name to an English name
 * in a fixed table. The memory size is parsed from the text of /proc/meminfo. Parsing is kept
 * apart from reading the file, so it works on any text, and each lookup has a result for failure
 * instead of throwing one.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/services/link_opener.h"
#include "engine/services/services.h"

namespace engine {

namespace {

constexpr std::string_view kUnknownLanguage = "Unknown";

// Codes are lowercase because the lookup lowercases its input. Several codes may share a name, as
// nb, nn and no do. The size must match the number of rows: too small does not compile, too large
// leaves empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguageNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},     {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

std::string lowercase(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // cast through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first variable of the locale's that is set and not empty.
std::string_view localeSetting() {
    // The order is the precedence: LANGUAGE=fr wins over LANG=de_DE.UTF-8. The returned view
    // points into the environment itself, so it must be used before the variable is changed.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return {};
}

std::optional<int> readMemoryMB() {
    std::ifstream file("/proc/meminfo");
    if (!file) return std::nullopt;
    std::stringstream text;
    // Reads to the end of the stream, since files under /proc report no useful size beforehand.
    text << file.rdbuf();
    return memoryMBFromMeminfo(text.str());
}

}  // namespace

std::string_view languageNameForCode(std::string_view code) {
    // Keeps what stands before the first separator: "pt_BR" and "PT-br" both become "pt". With no
    // separator the search gives npos, and substr then takes the whole code.
    const std::string language = lowercase(code.substr(0, code.find_first_of("_-.@")));
    for (const auto& [known, name] : kLanguageNames)
        if (known == language) return name;
    return {};
}

std::string systemLanguageFromEnvironment() {
    std::string_view setting = localeSetting();
    // LANGUAGE is a list of preferences: the first one counts.
    setting = setting.substr(0, setting.find(':'));
    // Drops the encoding and the modifier, so "C.UTF-8" becomes "C" and is caught below, while
    // "de_DE.UTF-8" becomes "de_DE" and is found as "de".
    const std::string_view locale = setting.substr(0, setting.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(kUnknownLanguage);
    const std::string_view name = languageNameForCode(locale);
    return std::string(name.empty() ? kUnknownLanguage : name);
}

std::optional<int> memoryMBFromMeminfo(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    const auto at = meminfo.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = meminfo.substr(at + key.size());
    // from_chars does not skip blanks, so they go first. If nothing but blanks is left the search
    // gives npos, and the min limits it to the length, as removing more than that is undefined.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    long long kilobytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    // Covers a missing number, one too large for the type, and zero. Text after the digits, such
    // as " kB", is no error.
    if (error != std::errc() || kilobytes <= 0) return std::nullopt;
    // 16384000 kB gives 16000 MB; a remainder is dropped.
    return static_cast<int>(kilobytes / 1024);
}

void Device::readSystem() {
    systemLanguage = systemLanguageFromEnvironment();
    // On failure the field keeps the value it had, which the log line reports.
    if (const std::optional<int> memory = readMemoryMB())
        systemMemoryMB = *memory;
    else
        Log::error("The system memory could not be read from /proc/meminfo; assuming " +
                   std::to_string(systemMemoryMB) + " MB");
}

void Device::openUrl(const std::string& url) { Engine::current().services().links.open(url); }

}  // namespace engine
