/*
 * Loads .po texts into a list of languages at the first question and translates terms with the
 * current one. ensureLoaded() does the parsing once; after that languages_ keeps its size and
 * order, so current_ can be a plain index into it. find() resolves names for hasLanguage() and
 * setLanguage(), while translate() reads the current language and falls back to the term itself.
 */
#include "engine/localization/localization.h"

#include "engine/base/log.h"
#include "engine/localization/embedded_locales.h"
#include "engine/platform/device.h"

namespace engine {

namespace {

std::vector<LocaleSource> embeddedSources() {
    std::vector<LocaleSource> sources;
    for (const EmbeddedLocale& locale : embeddedLocales())
        sources.push_back({std::string(locale.code), std::string(locale.text)});
    return sources;
}

// "English (United States)" -> "English".
std::string_view withoutRegion(std::string_view name) {
    const auto open = name.find(" (");
    // Needs both the " (" and a final ")"; otherwise the name stays whole.
    return open != std::string_view::npos && name.ends_with(')') ? name.substr(0, open) : name;
}

// Tries "X-Language-Name", then the English name for the "Language" field, or for the file's code
// if that field is absent. If neither gives a name, the code itself serves, so a language is not
// left out for want of a header.
std::string languageName(const PoCatalog& catalog, std::string_view code) {
    if (const auto it = catalog.header.find("X-Language-Name"); it != catalog.header.end() && !it->second.empty())
        return it->second;
    const auto it = catalog.header.find("Language");
    const std::string_view named = languageNameForCode(it != catalog.header.end() ? it->second : code);
    return std::string(named.empty() ? code : named);
}

}  // namespace

Localization::Localization() : Localization(embeddedSources()) {}

Localization::Localization(std::vector<LocaleSource> sources) : sources_(std::move(sources)) {}

void Localization::ensureLoaded() {
    if (loaded_) return;
    // Files are read once, even when none of them parses.
    loaded_ = true;
    for (const LocaleSource& source : sources_) {
        std::optional<PoCatalog> catalog = parsePo(source.text, source.code + ".po");
        if (!catalog) continue;
        languages_.push_back({languageName(*catalog, source.code), std::move(catalog->messages)});
    }
    // The languages hold their own messages by now, so the source texts can go.
    sources_.clear();
}

Localization::Language* Localization::find(std::string_view name) {
    ensureLoaded();
    // Full names go first: "English" finds a language of just that name even if "English (United
    // States)" comes before it. Only then are regions ignored, and the earliest file wins.
    for (Language& language : languages_)
        if (language.enabled && language.name == name) return &language;
    for (Language& language : languages_)
        if (language.enabled && withoutRegion(language.name) == name) return &language;
    return nullptr;
}

bool Localization::hasLanguage(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> Localization::languages() {
    ensureLoaded();
    std::vector<std::string> names;
    for (const Language& language : languages_)
        if (language.enabled) names.push_back(language.name);
    return names;
}

void Localization::setLanguageEnabled(std::string_view name, bool enabled) {
    ensureLoaded();
    // Goes by the full name only and does not use find(), which skips disabled languages and so
    // could not enable one again.
    for (Language& language : languages_)
        if (language.name == name) language.enabled = enabled;
}

const std::string& Localization::currentLanguage() {
    // Gives the returned reference something lasting to point to when there is no language.
    static const std::string none;
    ensureLoaded();
    return languages_.empty() ? none : languages_[current_].name;
}

bool Localization::setLanguage(std::string_view name) {
    const Language* language = find(name);
    if (language == nullptr) {
        Log::error("Language '" + std::string(name) + "' is not available");
        return false;
    }
    // find() returns a pointer into languages_, so the difference is the index.
    const auto index = static_cast<std::size_t>(language - languages_.data());
    // Choosing the current language again succeeds without raising the event.
    if (index == current_) return true;
    // Set before the event, so that handlers already read the new language.
    current_ = index;
    languageChanged_.raise();
    return true;
}

std::string Localization::translate(std::string_view term) {
    ensureLoaded();
    if (!languages_.empty()) {
        const PoMessages& messages = languages_[current_].messages;
        if (const auto it = messages.find(term); it != messages.end() && !it->second.empty()) return it->second;
    }
    const std::string language = currentLanguage();
    // The line break keeps language and term apart, so that two different pairs do not run
    // together into one key. The insert below succeeds only for a new key, which limits the log to
    // one line for each.
    std::string key = language + '\n' + std::string(term);
    if (reportedMissing_.insert(std::move(key)).second)
        Log::error("No translation of '" + std::string(term) + "' in " +
                   (language.empty() ? "any language" : language));
    return std::string(term);
}

}  // namespace engine
