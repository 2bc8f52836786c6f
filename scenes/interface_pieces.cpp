/*
 * Builds interface elements as new scene objects under a given parent and returns the component a
 * caller is likely to adjust. Labels and buttons start from addPanel and change what differs; a
 * touch control makes its own Image, since its size comes from offsets.
 */
#include "scenes/interface_pieces.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace prefabs {

namespace {

constexpr float kButtonCorner = 10.0f;

}  // namespace

engine::Image& addPanel(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                        glm::vec4 color) {
    // The name is copied here, not moved, because it is used again below as the sprite's name.
    auto& image = scene.createObject(name, &parent).addComponent<engine::Image>();
    image.rect = rect;
    image.sprite = std::move(name);
    image.setColor(color);
    return image;
}

engine::Image& addTouchControl(engine::Scene& scene, std::string name, engine::GameObject& parent, glm::vec2 centre,
                               glm::vec2 size) {
    auto& image = scene.createObject(std::move(name), &parent).addComponent<engine::Image>();
    // Both corners share one point, so the offsets alone give the size: 100 by 60 runs from (-50,
    // -30) to (50, 30) around it.
    image.rect = {centre, centre};
    image.offsetMin = -size * 0.5f;
    image.offsetMax = size * 0.5f;
    image.setColor({1.0f, 1.0f, 1.0f, 0.35f});
    image.cornerRadius = 1000.0f;  // clamped to half the shorter side
    return image;
}

engine::Text& addLabel(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                       std::string term, float size) {
    engine::Image& area = addPanel(scene, std::move(name), parent, rect, kClear);
    area.catchesPointer = false;
    auto& text = area.gameObject().addComponent<engine::Text>();
    text.fontSize = size;
    if (!term.empty()) text.setTerm(std::move(term));
    return text;
}

engine::Button& addButton(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                          std::string term, std::string symbol) {
    engine::Image& face = addPanel(scene, name, parent, rect, kButtonColor);
    face.cornerRadius = kButtonCorner;
    // The caption fills the button's rectangle.
    auto& caption = scene.createObject(name + "_Text", &face.gameObject()).addComponent<engine::Text>();
    caption.color = kButtonTextColor;
    // A term wins over a symbol; with neither, the caption's text is empty, as on the pause
    // button.
    if (!term.empty())
        caption.setTerm(std::move(term));
    else
        caption.setText(std::move(symbol));
    return face.gameObject().addComponent<engine::Button>();
}

}  // namespace prefabs
