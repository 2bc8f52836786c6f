#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/draw_list.h"

namespace engine {

// One glyph of a shaped line, placed relative to the pen at the baseline.
struct ShapedGlyph {
    glm::ivec4 atlasRect{0};  // x, y, width, height in atlas pixels; empty for blanks
    glm::vec2 offset{0.0f};   // bottom left of the bitmap from the pen
    float advance = 0.0f;
    bool breakable = false;  // a space: a line may end here
    bool newline = false;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    float ascender = 0.0f;
    float lineHeight = 0.0f;
    int missingGlyphs = 0;  // characters the font has no picture for
};

// Shapes text into glyphs of a pixel size and keeps their pictures in one
// coverage atlas, adding glyphs as they are met. Latin text is set in DejaVu
// Sans, text with Devanagari in Lohit Devanagari. A missing font is logged
// once; its text then shapes to nothing.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Shaped once per text and size; the reference stays valid until the
    // cache is dropped, which happens only when it has grown very large.
    const ShapedText& shape(std::string_view text, int pixelSize);
    const UiAtlas& atlas() const { return atlas_; }
    // A point of full coverage in atlas pixels, for solid fills.
    glm::vec2 solidPoint() const { return {2.0f, 2.0f}; }
    // A disc of coverage filling this square of the atlas, for round shapes.
    glm::ivec4 discRect() const { return {kDiscOrigin, kDiscOrigin, kDiscSize, kDiscSize}; }

private:
    struct Fonts;
    struct Face;
    struct Picture {
        glm::ivec4 rect;
        glm::vec2 bearing;
    };
    struct Key {
        std::string text;
        int pixelSize;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };

    static constexpr int kDiscOrigin = 4;
    static constexpr int kDiscSize = 64;

    void shapeInto(ShapedText& out, std::string_view text, int pixelSize);
    glm::ivec4 glyphPicture(Face& face, std::uint32_t glyph, int pixelSize, glm::vec2& bearing);
    glm::ivec2 reserve(int width, int height);
    void drawDisc();

    std::unique_ptr<Fonts> fonts_;
    std::map<Key, ShapedText, KeyLess> shaped_;
    std::map<std::uint64_t, Picture> pictures_;
    UiAtlas atlas_;
    glm::ivec2 shelf_{0, 0};  // where the next picture goes
    int shelfHeight_ = 0;
    bool atlasFull_ = false;
};

}  // namespace engine
