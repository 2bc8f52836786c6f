/*
 * Keeps a label's string in step with its term: setTerm and enabling translate it, and language
 * changes do so while it listens.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"
#include "engine/localization/localization.h"

namespace engine {

void Text::setText(std::string text) {
    text_ = std::move(text);
    term_.clear();
    listen(false);
}

void Text::setTerm(std::string term) {
    term_ = std::move(term);
    retranslate();
    listen(!term_.empty() && isActiveAndEnabled());
}

void Text::whenEnabled() {
    // The language may have changed while the label was disabled and not listening.
    retranslate();
    listen(!term_.empty());
}

void Text::whenDisabled() { listen(false); }

void Text::retranslate() {
    if (!term_.empty()) text_ = Engine::current().localization().translate(term_);
}

void Text::listen(bool on) {
    // Keeps repeated calls from subscribing the label twice.
    if (on == listening_) return;
    listening_ = on;
    Event& changed = Engine::current().localization().languageChanged();
    if (on)
        changed.add(*this, &Text::retranslate);
    else
        changed.remove(*this, &Text::retranslate);
}

}  // namespace engine
