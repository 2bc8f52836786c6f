#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"

namespace engine {

class Canvas;
class GameObject;
class Text;
class TextShaper;

// Turns the interface of the active and kept scenes into a draw list: every
// shown canvas by sort order, each element in hierarchy order, with its
// groups' opacity, the looks of pressed and unusable buttons, sliders, text
// and the scroll views' clipping. Once the screens have been seen it paints
// without touching the heap.
class InterfacePainter {
public:
    InterfacePainter();
    ~InterfacePainter();
    InterfacePainter(const InterfacePainter&) = delete;
    InterfacePainter& operator=(const InterfacePainter&) = delete;

    void paint(int framebufferWidth, int framebufferHeight, UiDrawList& out);
    const UiAtlas& atlas() const;

    // What the last paint lettered.
    struct Lettering {
        int labels = 0;         // labels with text on screen
        int missingGlyphs = 0;  // characters drawn as nothing for want of a glyph
    };
    const Lettering& lettering() const { return lettering_; }

private:
    struct Pen;

    void collectCanvases(const GameObject& object);
    void paintCanvas(const Canvas& canvas);
    void paintObject(const GameObject& object, Pen pen);
    void paintImage(const Image& image, const Pen& pen, glm::vec4 color);
    void paintSlider(const GameObject& object, const Pen& pen, glm::vec4 color);
    void paintText(const Text& text, const Pen& pen);
    void useClip(bool clipped, glm::ivec4 clip);

    void addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    void addSolid(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    void addRounded(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
    ScreenRect toPixels(const ScreenRect& rect) const;

    std::unique_ptr<TextShaper> shaper_;
    std::vector<const Canvas*> canvases_;
    UiDrawList* out_ = nullptr;
    glm::vec2 screen_{0.0f};
    Lettering lettering_;
};

}  // namespace engine
