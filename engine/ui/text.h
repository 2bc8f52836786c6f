#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A text label. With a localisation term it shows the term's translation and
// follows every change of language while it is enabled. It is drawn in the
// rectangle of the image on its object or the nearest one above it, wrapped
// at spaces and made smaller when it would not fit.
class Text : public Component {
public:
    glm::vec4 color{1.0f};
    float fontSize = 28.0f;  // reference pixels of the canvas
    TextAlignment alignment = TextAlignment::Center;

    const std::string& text() const { return text_; }
    // A fixed string: the label drops its term.
    void setText(std::string text);

    const std::string& term() const { return term_; }
    // Translates at once and again at each language change; an empty term
    // keeps the text as it is.
    void setTerm(std::string term);

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    void retranslate();
    void listen(bool on);

    std::string text_;
    std::string term_;
    bool listening_ = false;
};

}  // namespace engine
