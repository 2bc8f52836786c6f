/*
 * Walks the object trees of two scenes and writes vertices, indices and clip batches into the
 * caller's draw list. paint gathers the canvases, sorts them and paints each tree from its top
 * object, handing a Pen down by value so that opacity, text area and clip reach children but not
 * siblings. Images, sliders and text all end in addQuad, which appends to the last batch, while
 * useClip decides when a new batch starts. Positions are in pixels with y pointing up. out_ and
 * screen_ are set by paint and must be in place before the other painting methods run.
 */
#include "engine/ui/interface_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kPressedShade = 0.7f;
// A control that cannot be used moves 60% of the way to this grey: a white channel becomes 0.4 * 1
// + 0.6 * 0.5 = 0.7.
constexpr glm::vec3 kDisabledGrey{0.5f};
constexpr float kDisabledMix = 0.6f;
constexpr float kDisabledOpacity = 0.5f;
constexpr glm::vec4 kSliderFill{0.35f, 0.6f, 0.85f, 1.0f};
constexpr glm::vec4 kSliderHandle{1.0f};
constexpr float kTextPadding = 6.0f;  // reference pixels on each side
constexpr float kSmallestText = 8.0f;
constexpr float kShrinkStep = 0.85f;

bool isShown(const Component* component) { return component != nullptr && component->enabled(); }

// One line of shaped text: glyphs [begin, end), the next line from `next`.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    float width = 0.0f;
};

// Greedy wrapping at spaces; a word wider than the line stays whole.
Line nextLine(const ShapedText& text, std::size_t begin, float maxWidth) {
    Line line{begin, begin, begin, 0.0f};
    float width = 0.0f;
    std::size_t lastSpace = begin;
    float widthAtSpace = 0.0f;
    // A line may begin with a space, so lastSpace == begin cannot tell whether one was found.
    bool haveSpace = false;
    for (std::size_t i = begin; i < text.glyphs.size(); ++i) {
        const ShapedGlyph& g = text.glyphs[i];
        if (g.newline) return {begin, i, i + 1, width};
        // A space never causes a break itself; it may hang over the edge until the next glyph
        // breaks the line there.
        if (g.breakable) {
            lastSpace = i;
            widthAtSpace = width;
            haveSpace = true;
        } else if (width + g.advance > maxWidth && haveSpace) {
            return {begin, lastSpace, lastSpace + 1, widthAtSpace};
        }
        width += g.advance;
    }
    line.end = line.next = text.glyphs.size();
    line.width = width;
    return line;
}

struct Measure {
    int lines = 0;
    float widest = 0.0f;
};

// Uses the same nextLine and width as the drawing loop in paintText, so the counted lines are the
// ones drawn.
Measure measure(const ShapedText& text, float maxWidth) {
    Measure m;
    for (std::size_t at = 0; at < text.glyphs.size();) {
        const Line line = nextLine(text, at, maxWidth);
        ++m.lines;
        m.widest = std::max(m.widest, line.width);
        at = line.next;
    }
    return m;
}

glm::vec4 withOpacity(glm::vec4 color, float opacity) { return {glm::vec3(color), color.a * opacity}; }

}  // namespace

// What an element inherits from above it.
struct InterfacePainter::Pen {
    float opacity = 1.0f;
    bool interactable = true;
    float scale = 1.0f;  // screen pixels per reference pixel
    ScreenRect area;     // pixels: the nearest image's, where text goes
    // When set, clip holds the lower corner and the size in pixels, not two corners.
    bool clipped = false;
    glm::ivec4 clip{0};
};

InterfacePainter::InterfacePainter() : shaper_(std::make_unique<TextShaper>()) {}
// Defined here because unique_ptr needs the complete TextShaper to delete it, and the header only
// declares that class.
InterfacePainter::~InterfacePainter() = default;

const UiAtlas& InterfacePainter::atlas() const { return shaper_->atlas(); }

void InterfacePainter::paint(int framebufferWidth, int framebufferHeight, UiDrawList& out) {
    out.clear();
    out_ = &out;
    screen_ = {static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight)};
    lettering_ = {};
    // One batch is open from the start, since addQuad and useClip both reach for batches.back().
    out.batches.push_back({});

    canvases_.clear();
    Engine& engine = Engine::current();
    // The active scene goes first, so at equal sort order the persistent scene's canvases are
    // painted later, on top.
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (const auto& object : scene->objects())
            if (object->transform().parent() == nullptr) collectCanvases(*object);
    // Stable by hand: std::stable_sort may take a buffer from the heap.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    for (const Canvas* canvas : canvases_) paintCanvas(*canvas);

    // Atlas coordinates become texture coordinates only now: the atlas may
    // have grown while the text was set.
    const UiAtlas& atlas = shaper_->atlas();
    const glm::vec2 texel{1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height)};
    // Until here uv counts atlas pixels: x = 256 in an atlas 1024 wide becomes 0.25.
    for (UiVertex& v : out.vertices) v.uv *= texel;
    // Only the last batch can be empty, because useClip reuses an empty one; an interface that
    // draws nothing ends with no batches.
    if (out.batches.back().indexCount == 0) out.batches.pop_back();
    out_ = nullptr;
}

// Parents are added before their children, which the stable sort keeps for equal sort orders. A
// nested canvas gets its own entry.
void InterfacePainter::collectCanvases(const GameObject& object) {
    if (!object.activeSelf()) return;
    if (const auto* canvas = object.getComponent<Canvas>()) {
        // A switched-off canvas hides the canvases inside it as well.
        if (!canvas->enabled()) return;
        canvases_.push_back(canvas);
    }
    for (const Transform* child : object.transform().children()) collectCanvases(child->gameObject());
}

void InterfacePainter::paintCanvas(const Canvas& canvas) {
    Pen pen;
    pen.scale = canvasScale(canvas, screen_);
    // Text with no shown image on its object or above it is laid out over the whole screen.
    pen.area = {{0.0f, 0.0f}, screen_};
    // Painting starts at the canvas, so groups above it are applied here. Alphas multiply: 0.5
    // inside 0.5 gives 0.25.
    for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent())
        if (const auto* group = t->gameObject().getComponent<CanvasGroup>(); isShown(group)) {
            pen.opacity *= group->alpha;
            pen.interactable = pen.interactable && group->interactable;
        }
    paintObject(canvas.gameObject(), pen);
}

// The pen is a copy, so changes to it last for this object and its children only.
void InterfacePainter::paintObject(const GameObject& object, Pen pen) {
    if (!object.activeSelf()) return;
    if (const auto* group = object.getComponent<CanvasGroup>(); isShown(group)) {
        pen.opacity *= group->alpha;
        pen.interactable = pen.interactable && group->interactable;
    }
    // A hidden touch control skips its own image and text, but its children are still visited.
    if (!isTouchControlHidden(object)) {
        const Button* button = object.getComponent<Button>();
        const Slider* slider = object.getComponent<Slider>();
        // Only controls show that they cannot be used; their captions dim with them.
        const bool control = button != nullptr || slider != nullptr;
        const bool usable =
            !control || ((button == nullptr || (button->enabled() && button->interactable)) &&
                         (slider == nullptr || (slider->enabled() && slider->interactable)) && pen.interactable);
        // Must come before the image colour is worked out, and stays in the pen so that the
        // children fade too.
        if (!usable) pen.opacity *= kDisabledOpacity;
        if (const auto* image = object.getComponent<Image>(); isShown(image)) {
            glm::vec4 color = withOpacity(image->color(), pen.opacity);
            if (!usable)
                color = glm::vec4(glm::mix(glm::vec3(color), kDisabledGrey, kDisabledMix), color.a);
            else if (button != nullptr && Engine::current().interface().pressedButton() == button)
                color = glm::vec4(glm::vec3(color) * kPressedShade, color.a);
            paintImage(*image, pen, color);
            // The full rectangle, not the part left by fillAmount, so a caption or slider does not
            // shift as the image fills.
            pen.area = toPixels(placedRect(*image, screen_));
            if (isShown(slider)) paintSlider(object, pen, color);
        }
        if (const auto* text = object.getComponent<Text>(); isShown(text)) paintText(*text, pen);
    }

    // Taken before the clip changes, to restore it for whatever is painted after this subtree.
    const Pen outer = pen;
    if (const auto* list = object.getComponent<ScrollView>(); isShown(list) && isShown(object.getComponent<Image>())) {
        const ScreenRect view = pen.area;
        // Two corners for now, rounded outwards so that partly covered edge pixels stay: 10.3 to
        // 20.2 becomes 10 to 21.
        glm::ivec4 clip{static_cast<int>(std::floor(view.min.x)), static_cast<int>(std::floor(view.min.y)),
                        static_cast<int>(std::ceil(view.max.x)), static_cast<int>(std::ceil(view.max.y))};
        // A list inside a list shows only the overlap: x from 80 to 150 inside 0 to 100 leaves 80
        // to 100.
        if (pen.clipped) {
            clip = {std::max(clip.x, pen.clip.x), std::max(clip.y, pen.clip.y),
                    std::min(clip.z, pen.clip.x + pen.clip.z), std::min(clip.w, pen.clip.y + pen.clip.w)};
        }
        // Corners become a corner and a size. Rectangles that do not meet would give a negative
        // size, so it stops at zero.
        pen.clip = {clip.x, clip.y, std::max(0, clip.z - clip.x), std::max(0, clip.w - clip.y)};
        pen.clipped = true;
        useClip(true, pen.clip);
    }
    for (const Transform* child : object.transform().children())
        // A canvas inside is painted in its own place in the order.
        if (child->gameObject().getComponent<Canvas>() == nullptr) paintObject(child->gameObject(), pen);
    if (pen.clipped != outer.clipped || pen.clip != outer.clip) useClip(outer.clipped, outer.clip);
}

// Opens a new batch only if the clip differs and the current batch already has indices; an empty
// batch is simply relabelled. After a batch with firstIndex 0 and 30 indices, the next starts at
// 30.
void InterfacePainter::useClip(bool clipped, glm::ivec4 clip) {
    UiBatch& current = out_->batches.back();
    if (current.clipped == clipped && (!clipped || current.clip == clip)) return;
    if (current.indexCount != 0) {
        const std::uint32_t first = current.firstIndex + current.indexCount;
        out_->batches.push_back({first, 0, clipped, clip});
        return;
    }
    current.clipped = clipped;
    current.clip = clipped ? clip : glm::ivec4(0);
}

ScreenRect InterfacePainter::toPixels(const ScreenRect& rect) const { return {rect.min * screen_, rect.max * screen_}; }

void InterfacePainter::paintImage(const Image& image, const Pen& pen, glm::vec4 color) {
    ScreenRect box = toPixels(placedRect(image, screen_));
    // Trims from the right: a box 200 wide with fillAmount 0.25 keeps its left 50 pixels.
    box.max.x = box.min.x + (box.max.x - box.min.x) * std::clamp(image.fillAmount, 0.0f, 1.0f);
    const float radius = image.cornerRadius * pen.scale;
    const float outline = image.outlineWidth * pen.scale;
    if (outline > 0.0f) {
        const glm::vec4 outlineColor = withOpacity(image.outlineColor, pen.opacity);
        // The outline is a whole shape beneath the image, not a ring, so a translucent image lets
        // its colour show through. The pressed and disabled tints do not reach it, only the
        // opacity.
        if (outlineColor.a > 0.0f) addRounded(box.min, box.max, radius, outlineColor);
        // An outline thicker than half the box turns the corners around, and addQuad then drops
        // the inner shape.
        box.min += outline;
        box.max -= outline;
    }
    // A smaller inner radius keeps both curves around the same centre: radius 12 with outline 3
    // leaves 9.
    if (color.a > 0.0f) addRounded(box.min, box.max, std::max(0.0f, radius - outline), color);
}

// The image is the track; a filled part up to the value and a round handle.
void InterfacePainter::paintSlider(const GameObject& object, const Pen& pen, glm::vec4 color) {
    const Slider& slider = *object.getComponent<Slider>();
    const ScreenRect track = pen.area;
    const float range = slider.maxValue() - slider.minValue();
    // An empty range puts the handle at the left end instead of dividing by zero. Value 4 in 0..10
    // gives 0.4, so a track from 100 to 300 is filled up to 180.
    const float t = range > 0.0f ? (slider.value() - slider.minValue()) / range : 0.0f;
    const float x = track.min.x + (track.max.x - track.min.x) * t;
    const float height = track.max.y - track.min.y;
    // Only the alpha comes from the image, so the fill and handle fade with the track but keep
    // their own colours.
    const glm::vec4 fill{glm::vec3(kSliderFill), kSliderFill.a * color.a};
    addRounded(track.min, {x, track.max.y}, height * 0.5f, fill);
    // This is a radius: the handle is 1.4 track heights tall and reaches past the track above and
    // below.
    const float knob = height * 0.7f;
    const float middle = (track.min.y + track.max.y) * 0.5f;
    addRounded({x - knob, middle - knob}, {x + knob, middle + knob}, knob, withOpacity(kSliderHandle, color.a));
}

void InterfacePainter::paintText(const Text& text, const Pen& pen) {
    if (text.text().empty()) return;
    const float padding = kTextPadding * pen.scale;
    const glm::vec2 min = pen.area.min + padding;
    const glm::vec2 max = pen.area.max - padding;
    const float maxWidth = std::max(1.0f, max.x - min.x);
    const float maxHeight = std::max(1.0f, max.y - min.y);

    // The largest size up to the label's own at which it fits its rectangle.
    float size = std::max(kSmallestText, text.fontSize * pen.scale);
    const ShapedText* shaped = nullptr;
    Measure m;
    for (;;) {
        shaped = &shaper_->shape(text.text(), static_cast<int>(std::lround(size)));
        m = measure(*shaped, maxWidth);
        const bool fits = m.widest <= maxWidth && static_cast<float>(m.lines) * shaped->lineHeight <= maxHeight;
        // From 28 the tries run 23.8, 20.2 and so on down to about 8.98; the next step would fall
        // below 8, so the loop stops there and the text may overflow. A single word that is too
        // wide also makes the label shrink.
        if (fits || size * kShrinkStep < kSmallestText) break;
        size *= kShrinkStep;
    }
    ++lettering_.labels;
    lettering_.missingGlyphs += shaped->missingGlyphs;

    const glm::vec4 color = withOpacity(text.color, pen.opacity);
    const float blockHeight = static_cast<float>(m.lines) * shaped->lineHeight;
    const float descent = shaped->lineHeight - shaped->ascender;
    float baseline = std::round((min.y + max.y + blockHeight) * 0.5f - shaped->ascender + descent * 0.25f);
    for (std::size_t at = 0; at < shaped->glyphs.size();) {
        const Line line = nextLine(*shaped, at, maxWidth);
        float pen_x = min.x;
        if (text.alignment == TextAlignment::Center) pen_x = (min.x + max.x - line.width) * 0.5f;
        if (text.alignment == TextAlignment::Right) pen_x = max.x - line.width;
        pen_x = std::round(pen_x);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& g = shaped->glyphs[i];
            // Glyphs without a picture, such as spaces, only move the pen.
            if (g.atlasRect.z > 0) {
                const glm::vec2 at{std::round(pen_x + g.offset.x), baseline + std::round(g.offset.y)};
                // The quad is as large as its atlas rectangle and starts on whole pixels, so each
                // atlas pixel covers one screen pixel.
                const glm::vec2 size2{static_cast<float>(g.atlasRect.z), static_cast<float>(g.atlasRect.w)};
                const glm::vec2 uv{static_cast<float>(g.atlasRect.x), static_cast<float>(g.atlasRect.y)};
                addQuad(at, at + size2, uv, uv + size2, color);
            }
            pen_x += g.advance;
        }
        // y points up, so the next line lies lower.
        baseline -= shaped->lineHeight;
        at = line.next;
    }
}

void InterfacePainter::addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    // Callers rely on this to drop empty or reversed boxes, such as a slider's fill at its
    // minimum.
    if (max.x <= min.x || max.y <= min.y) return;
    const auto first = static_cast<std::uint32_t>(out_->vertices.size());
    out_->vertices.push_back({min, uvMin, color});
    out_->vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    out_->vertices.push_back({max, uvMax, color});
    out_->vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) out_->indices.push_back(first + corner);
    // Indices are only ever appended, so the open batch always ends where the index list ends.
    out_->batches.back().indexCount += 6;
}

void InterfacePainter::addSolid(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    // All four corners sample the same atlas point, which lets plain boxes share the texture with
    // glyphs.
    const glm::vec2 solid = shaper_->solidPoint();
    addQuad(min, max, solid, solid, color);
}

// Nine pieces: the corners are quarters of the atlas's disc, the rest solid.
void InterfacePainter::addRounded(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
    // At most half the shorter side: a 200 by 40 box asked for radius 30 gets 20 and becomes a
    // pill.
    radius = std::min(radius, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    if (radius < 1.0f) {
        addSolid(min, max, color);
        return;
    }
    const glm::vec4 disc = glm::vec4(shaper_->discRect());
    const glm::vec2 d0{disc.x, disc.y};
    const glm::vec2 dc = d0 + glm::vec2(disc.z, disc.w) * 0.5f;
    const glm::vec2 d1 = d0 + glm::vec2(disc.z, disc.w);
    const glm::vec2 in0 = min + radius;
    const glm::vec2 in1 = max - radius;
    addQuad(min, in0, d0, dc, color);
    addQuad({in1.x, min.y}, {max.x, in0.y}, {dc.x, d0.y}, {d1.x, dc.y}, color);
    addQuad({min.x, in1.y}, {in0.x, max.y}, {d0.x, dc.y}, {dc.x, d1.y}, color);
    addQuad(in1, max, dc, d1, color);
    // One full-height middle strip and two side strips between the corners. No pieces overlap, so
    // a translucent colour is not blended twice.
    addSolid({in0.x, min.y}, {in1.x, max.y}, color);
    addSolid({min.x, in0.y}, {in0.x, in1.y}, color);
    addSolid({in1.x, in0.y}, {max.x, in1.y}, color);
}

}  // namespace engine
