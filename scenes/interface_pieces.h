#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The shell's interface elements, in one look for every screen.
namespace prefabs {

constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
constexpr glm::vec4 kButtonColor{0.85f, 0.85f, 0.8f, 1.0f};
constexpr glm::vec4 kButtonTextColor{0.08f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kClear{0.0f};
constexpr float kTitleSize = 44.0f;
constexpr float kBodySize = 28.0f;

// A coloured rectangle that takes the touches on it.
engine::Image& addPanel(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                        glm::vec4 color);
// A label over a rectangle of its own that lets touches through; an empty
// term leaves the text to the game.
engine::Text& addLabel(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                       std::string term, float size = kBodySize);
// An on-screen control: a translucent disc or pill of `size` reference
// pixels around an anchor, so that it keeps its shape on any screen.
engine::Image& addTouchControl(engine::Scene& scene, std::string name, engine::GameObject& parent, glm::vec2 centre,
                               glm::vec2 size);
// A button with its caption's term (or a fixed symbol when `symbol` is set).
engine::Button& addButton(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::ScreenRect rect,
                          std::string term, std::string symbol = {});

}  // namespace prefabs
