/*
 * Turns UTF-8 text into positioned glyphs with HarfBuzz and draws each glyph with FreeType into
 * one growing atlas. shape() answers from a cache or calls shapeInto(), which picks a single face
 * for the whole text and asks glyphPicture() for each visible glyph; that in turn takes room from
 * reserve() the first time a glyph is met. Shaped texts and glyph pictures are cached apart, so
 * dropping the texts leaves the atlas and its rectangles as they are. The faces and the HarfBuzz
 * buffer are shared by all calls and hold the state of the latest one.
 */
#include "engine/text/text_shaper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 256;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;
// Far more than every label of every language at a few sizes; past it the
// cache starts again rather than grow without end.
constexpr std::size_t kMaxShapedTexts = 4096;

// These values index both kFontPaths and Fonts::faces, so their order must match the paths below.
enum FaceIndex : std::size_t { kLatin = 0, kDevanagari = 1 };
constexpr std::array<const char*, 2> kFontPaths{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
};

// Devanagari lies in U+0900..U+097F, which UTF-8 writes as E0 A4 xx or E0 A5 xx.
bool hasDevanagari(std::string_view text) {
    // Comparing byte pairs needs no decoding, since in valid UTF-8 the byte E0 occurs only as the
    // first of a character.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 &&
            (static_cast<unsigned char>(text[i + 1]) == 0xA4 || static_cast<unsigned char>(text[i + 1]) == 0xA5))
            return true;
    return false;
}

// HarfBuzz positions here are in 1/64 pixel: 96 becomes 1.5.
float fromFixed(hb_position_t value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

struct TextShaper::Face {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    int pixelSize = 0;

    ~Face() {
        // The HarfBuzz font holds its own reference to the face, so each of the two is released
        // once.
        if (font != nullptr) hb_font_destroy(font);
        if (face != nullptr) FT_Done_Face(face);
    }
    void setPixelSize(int size) {
        if (size == pixelSize) return;
        pixelSize = size;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        // HarfBuzz keeps metrics taken from the face; without this call it would go on shaping at
        // the previous size.
        hb_ft_font_changed(font);
    }
};

struct TextShaper::Fonts {
    FT_Library library = nullptr;
    std::array<std::unique_ptr<Face>, kFontPaths.size()> faces;
    hb_buffer_t* buffer = nullptr;

    Fonts() {
        if (FT_Init_FreeType(&library) != 0) {
            Log::error("Text: FreeType did not start; no label is drawn");
            // The faces and the buffer stay null, and shapeInto() returns early on a null face.
            library = nullptr;
            return;
        }
        buffer = hb_buffer_create();
        for (std::size_t i = 0; i < kFontPaths.size(); ++i) faces[i] = open(kFontPaths[i]);
    }
    ~Fonts() {
        // The faces must go before the library, because FT_Done_FreeType destroys those still open
        // and ~Face would then release them again.
        faces = {};
        if (buffer != nullptr) hb_buffer_destroy(buffer);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    std::unique_ptr<Face> open(const char* path) const {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(library, path, 0, &face->face) != 0) {
            face->face = nullptr;
            Log::error(std::string("Text: font missing: ") + path +
                       " (install fonts-dejavu-core and fonts-lohit-deva); its labels are not drawn");
            return nullptr;
        }
        face->font = hb_ft_font_create_referenced(face->face);
        return face;
    }
};

TextShaper::TextShaper() : fonts_(std::make_unique<Fonts>()) {
    atlas_.width = kAtlasWidth;
    atlas_.height = kFirstAtlasHeight;
    atlas_.pixels.assign(static_cast<std::size_t>(kAtlasWidth * kFirstAtlasHeight), 0);
    // A 4 by 4 block of full coverage surrounds solidPoint() at (2, 2), so a filtered sample there
    // still reads full.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas_.pixels[static_cast<std::size_t>(y * kAtlasWidth + x)] = 255;
    drawDisc();
    // The first shelf begins right of the disc, at x = 4 + 64 + 1 = 69, and is already 69 high, so
    // the next shelf clears the disc.
    shelf_ = {kDiscOrigin + kDiscSize + kPadding, 0};
    shelfHeight_ = kDiscOrigin + kDiscSize + kPadding;
    atlas_.version = 1;
}

TextShaper::~TextShaper() = default;

void TextShaper::drawDisc() {
    const float radius = static_cast<float>(kDiscSize) * 0.5f;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            // The edge fades over one pixel: with radius 32, a pixel centre at distance 31.5 gets
            // 1, at 32 it gets 0.5 and at 32.5 it gets 0.
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            atlas_.pixels[static_cast<std::size_t>((kDiscOrigin + y) * kAtlasWidth + kDiscOrigin + x)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
}

const ShapedText& TextShaper::shape(std::string_view text, int pixelSize) {
    // KeyView lets the lookup run without copying the text into a string.
    if (auto found = shaped_.find(KeyView{text, pixelSize}); found != shaped_.end()) return found->second;
    if (shaped_.size() >= kMaxShapedTexts) shaped_.clear();
    ShapedText& out = shaped_[Key{std::string(text), pixelSize}];
    shapeInto(out, text, pixelSize);
    return out;
}

void TextShaper::shapeInto(ShapedText& out, std::string_view text, int pixelSize) {
    const std::size_t index = hasDevanagari(text) ? kDevanagari : kLatin;
    Face* face = fonts_->faces[index].get();
    // The result stays empty and is cached like any other, so the same text is not tried again
    // while it is in the cache.
    if (face == nullptr || pixelSize <= 0) return;
    face->setPixelSize(pixelSize);
    const FT_Size_Metrics& metrics = face->face->size->metrics;
    out.ascender = static_cast<float>(metrics.ascender) / 64.0f;
    out.lineHeight = static_cast<float>(metrics.height) / 64.0f;

    hb_buffer_t* buffer = fonts_->buffer;
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->font, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.glyphs.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        // The text was added as UTF-8 from offset 0, so a cluster is a byte index into it and this
        // is the first byte of the glyph's source.
        const char source = text[infos[i].cluster];
        ShapedGlyph glyph;
        glyph.newline = source == '\n';
        glyph.breakable = source == ' ';
        // Control characters get no picture and no advance and are not counted as missing, yet
        // they keep an entry so that a newline can be seen.
        const bool control = static_cast<unsigned char>(source) < 0x20;
        // Glyph 0 is the font's mark for a character it lacks.
        if (infos[i].codepoint == 0 && !control) ++out.missingGlyphs;
        if (!control) {
            glm::vec2 bearing{0.0f};
            glyph.atlasRect = glyphPicture(*face, infos[i].codepoint, pixelSize, bearing);
            glyph.offset = bearing + glm::vec2(fromFixed(positions[i].x_offset), fromFixed(positions[i].y_offset));
            glyph.advance = fromFixed(positions[i].x_advance);
        }
        out.glyphs.push_back(glyph);
    }
}

glm::ivec4 TextShaper::glyphPicture(Face& face, std::uint32_t glyph, int pixelSize, glm::vec2& bearing) {
    // The key packs the face into bit 56, the pixel size from bit 32 up and the glyph into the low
    // 32 bits, so equal glyph numbers of different faces or sizes stay apart.
    const std::uint64_t key = (static_cast<std::uint64_t>(&face == fonts_->faces[kDevanagari].get()) << 56) |
                              (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
    if (auto found = pictures_.find(key); found != pictures_.end()) {
        bearing = found->second.bearing;
        return found->second.rect;
    }
    // The entry is stored before the glyph is loaded, so one that fails or finds no room is
    // remembered as empty and not tried again.
    Picture& picture = pictures_[key];
    picture = {};
    if (FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // bitmap_top is the height of the top row above the baseline; taking off the height gives the
    // bottom edge. A top of 10 with 12 rows gives -2, two pixels below the baseline.
    picture.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - height)};
    bearing = picture.bearing;
    if (width == 0 || height == 0) return {};
    const glm::ivec2 at = reserve(width, height);
    if (at.x < 0) return {};
    // FreeType's rows run from the top, the atlas's from the bottom.
    for (int row = 0; row < height; ++row) {
        // Rows are pitch bytes apart, which can be more than the width.
        const std::uint8_t* source = bitmap.buffer + row * bitmap.pitch;
        std::uint8_t* target =
            &atlas_.pixels[static_cast<std::size_t>((at.y + height - 1 - row) * atlas_.width + at.x)];
        std::copy(source, source + width, target);
    }
    ++atlas_.version;
    picture.rect = {at.x, at.y, width, height};
    return picture.rect;
}

// Fills the atlas in shelves from left to right, each as high as its tallest picture plus padding.
// An x of -1 means there is no room.
glm::ivec2 TextShaper::reserve(int width, int height) {
    if (width + kPadding > atlas_.width) return {-1, -1};
    // At x = 1000 a picture 30 wide would end at 1031, past 1024, so it opens a new shelf.
    if (shelf_.x + width + kPadding > atlas_.width) {
        shelf_ = {0, shelf_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    while (shelf_.y + height + kPadding > atlas_.height) {
        if (atlas_.height >= kMaxAtlasHeight) {
            // The flag keeps this to one message, though later glyphs may still ask for room.
            if (!atlasFull_) Log::error("Text: the glyph atlas is full; new glyphs are not drawn");
            atlasFull_ = true;
            return {-1, -1};
        }
        // Rows are added at the top, so every picture keeps its place.
        atlas_.height *= 2;
        atlas_.pixels.resize(static_cast<std::size_t>(atlas_.width * atlas_.height), 0);
    }
    const glm::ivec2 at = shelf_;
    shelf_.x += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return at;
}

}  // namespace engine
