#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/po_parser.h"
#include "engine/scene/event.h"

namespace engine {

// A translation file to load: its code and its .po text.
struct LocaleSource {
    std::string code;
    std::string text;
};

// The game's languages and the translation of its terms. Each language comes
// from one .po file; its name is the header field "X-Language-Name" (else the
// English name of its "Language" code), such as "Portuguese". The files are
// read on the first question; a file that does not parse is left out. The
// current language starts as the first language loaded.
class Localization {
public:
    // The translations built into the program.
    Localization();
    explicit Localization(std::vector<LocaleSource> sources);

    // Whether an enabled language answers to `name`: its own name, or its name
    // without a region part, so that "English" finds "English (United States)".
    bool hasLanguage(std::string_view name);
    // The enabled languages' names, in the order of their files.
    std::vector<std::string> languages();
    // A disabled language is never found nor set; it stays current if it was.
    void setLanguageEnabled(std::string_view name, bool enabled);

    // The current language's name; empty when no language loaded.
    const std::string& currentLanguage();
    // Sets the language that `name` finds (as hasLanguage does); an unknown
    // name is refused with an error in the log. languageChanged is raised
    // when the current language becomes another one.
    bool setLanguage(std::string_view name);
    Event& languageChanged() { return languageChanged_; }

    // The term in the current language. A term without a translation there
    // (absent, or an empty msgstr) reads as itself, with one log line per
    // language and term.
    std::string translate(std::string_view term);

private:
    struct Language {
        std::string name;
        PoMessages messages;
        bool enabled = true;
    };

    void ensureLoaded();
    Language* find(std::string_view name);

    std::vector<LocaleSource> sources_;
    bool loaded_ = false;
    std::vector<Language> languages_;
    std::size_t current_ = 0;
    std::set<std::string, std::less<>> reportedMissing_;
    Event languageChanged_;
};

}  // namespace engine
