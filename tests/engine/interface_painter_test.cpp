/*
 * Paints small scenes and checks the pixels, and that pointer hits agree with the picture. The
 * helpers build canvases and images, paint() turns the active scene into a draw list and
 * rasterises it on the CPU, and the tests read colours back at points given as fractions of the
 * screen, with y growing upwards. Size and platform come from engine_.device(), which tests may
 * change between two paints without reloading the scene. The last test counts allocations instead
 * of looking at pixels.
 */
#include "engine/ui/interface_painter.h"

#include <string>

#include <gtest/gtest.h>

#include "bench/allocation_count.h"
#include "engine/input/touch_controls.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/ui_raster.h"

namespace {

using engine::GameObject;
using engine::ScreenRect;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

GameObject& canvas(engine::Scene& s, std::string name, int sortOrder) {
    GameObject& o = s.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

// A rect holds fractions of the screen; an empty {} fills all of it, which the fader test depends
// on.
engine::Image& image(engine::Scene& s, std::string name, GameObject& parent, ScreenRect rect, glm::vec4 color) {
    auto& i = s.createObject(std::move(name), &parent).addComponent<engine::Image>();
    i.rect = rect;
    i.setColor(color);
    return i;
}

class InterfacePainterTest : public EngineTest {
protected:
    void SetUp() override {
        engine_.device().screenWidth = kWidth;
        engine_.device().screenHeight = kHeight;
    }

    // painter_ and list_ are reused from call to call, as in a running game, while each raster is
    // a fresh copy, so a test can compare a picture with an earlier one. The background shows
    // wherever nothing is drawn.
    UiRaster paint(glm::vec3 background = glm::vec3(0.0f)) {
        painter_.paint(kWidth, kHeight, list_);
        UiRaster raster(kWidth, kHeight, background);
        raster.draw(list_, painter_.atlas());
        return raster;
    }
    // Converts a fraction of the screen to pixels: (0.25,0.5) becomes (80,120).
    static glm::vec2 pixel(glm::vec2 unit) { return unit * glm::vec2(kWidth, kHeight); }

    engine::InterfacePainter painter_;
    engine::UiDrawList list_;
};

TEST_F(InterfacePainterTest, CanvasesPaintBySortOrderAndTheFaderLast) {
    // The canvases are made from the highest sort order to the lowest, so painting in order of
    // creation would give the wrong picture.
    loadScene("S", [](engine::Scene& s) {
        image(s, "Overlay", canvas(s, "Fader", 32767), {}, {0.0f, 0.0f, 0.0f, 1.0f});
        image(s, "High", canvas(s, "H", 5), {{0.0f, 0.0f}, {0.5f, 1.0f}}, kBlue);
        image(s, "Low", canvas(s, "L", 0), {}, kRed);
    });
    // The white background makes a gap in the black fader show up as a differing pixel.
    const UiRaster raster = paint(glm::vec3(1.0f));
    EXPECT_EQ(raster.countUnlike({0, 0}, {kWidth, kHeight}, glm::vec3(0.0f)), 0) << "the fader covers everything";
    // Later vertices are painted over earlier ones, so the fader's must end the list.
    const engine::UiVertex& last = list_.vertices.back();
    EXPECT_EQ(last.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

    engine_.activeScene().find("Overlay")->setActive(false);
    // High covers only the left half, so x = 0.25 must be blue, and at x = 0.75 the red of Low
    // shows.
    const UiRaster below = paint();
    EXPECT_EQ(below.at(pixel({0.25f, 0.5f})), glm::vec3(0.0f, 0.0f, 1.0f)) << "the higher canvas over the lower";
    EXPECT_EQ(below.at(pixel({0.75f, 0.5f})), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(InterfacePainterTest, AnUnusableButtonLooksDifferentFromAUsableOne) {
    GameObject* group = nullptr;
    loadScene("S", [&group](engine::Scene& s) {
        GameObject& root = canvas(s, "C", 0);
        image(s, "Usable", root, {{0.0f, 0.0f}, {0.3f, 1.0f}}, kRed).gameObject().addComponent<engine::Button>();
        image(s, "Switched", root, {{0.35f, 0.0f}, {0.65f, 1.0f}}, kRed)
            .gameObject()
            .addComponent<engine::Button>()
            .interactable = false;
        // This button is itself interactable; the group on its parent is what makes it unusable.
        group = &s.createObject("Group", &root);
        group->addComponent<engine::CanvasGroup>().interactable = false;
        image(s, "InGroup", *group, {{0.7f, 0.0f}, {1.0f, 1.0f}}, kRed).gameObject().addComponent<engine::Button>();
    });
    const UiRaster raster = paint();
    const glm::vec3 usable = raster.at(pixel({0.15f, 0.5f}));
    EXPECT_EQ(usable, glm::vec3(1.0f, 0.0f, 0.0f));
    // Asks for a clear difference in colour, not for a certain shade, so the tint can change
    // without breaking the test.
    EXPECT_GT(glm::length(raster.at(pixel({0.5f, 0.5f})) - usable), 0.3f) << "button switched off";
    EXPECT_GT(glm::length(raster.at(pixel({0.85f, 0.5f})) - usable), 0.3f) << "group not interactable";

    ASSERT_TRUE(engine_.interface().pointerDown({0.15f, 0.5f}));
    const glm::vec3 pressed = paint().at(pixel({0.15f, 0.5f}));
    EXPECT_LT(pressed.r, usable.r) << "a pressed button darkens";
    // The release must bring back the exact colour, so no tint may stay behind in the image.
    engine_.interface().pointerUp({0.15f, 0.5f});
    EXPECT_EQ(paint().at(pixel({0.15f, 0.5f})), usable);
}

// The picture and the hit test have to clip and scroll alike, or a touch would land on something
// the player can't see there.
TEST_F(InterfacePainterTest, AScrollViewClipsItsContentAndItsHitsFollowTheScroll) {
    engine::ScrollView* list = nullptr;
    loadScene("S", [&list](engine::Scene& s) {
        engine::Image& viewport = image(s, "Viewport", canvas(s, "C", 0), {{0.25f, 0.25f}, {0.75f, 0.75f}}, kBlue);
        list = &viewport.gameObject().addComponent<engine::ScrollView>();
        list->maxPosition = {0.0f, 0.5f};
        // Taller than the viewport: its lower half is out of view.
        image(s, "Content", viewport.gameObject(), {{0.3f, 0.0f}, {0.7f, 0.7f}}, kRed);
    });
    const glm::vec3 red{1.0f, 0.0f, 0.0f};
    const auto [min, max] = paint().boundsOf(red);
    // The content spans y from 0 to 0.7 and the viewport from 0.25 to 0.75, so 0.25 to 0.7 stays
    // visible: pixel rows 60 to 168 of 240.
    EXPECT_EQ(min, glm::ivec2(pixel({0.3f, 0.25f}))) << "cut at the viewport's bottom";
    EXPECT_EQ(max, glm::ivec2(pixel({0.7f, 0.7f})));
    EXPECT_EQ(engine_.interface().hitTest({0.5f, 0.1f}), nullptr) << "the hidden part takes no touch";

    // Moves the content up by 0.2, to y from 0.2 to 0.9. Now both its ends lie outside the
    // viewport, and the visible part is the full 0.25 to 0.75.
    list->setContentPosition({0.0f, 0.2f});
    const auto [movedMin, movedMax] = paint().boundsOf(red);
    EXPECT_EQ(movedMin.y, static_cast<int>(pixel({0.0f, 0.25f}).y));
    EXPECT_EQ(movedMax.y, static_cast<int>(pixel({0.0f, 0.75f}).y)) << "cut at the viewport's top";
    EXPECT_EQ(engine_.interface().hitTest({0.5f, 0.3f})->gameObject().name(), "Content");
    // The moved content reaches this point, but it lies above the viewport's edge.
    EXPECT_EQ(engine_.interface().hitTest({0.5f, 0.8f}), nullptr);
}

TEST_F(InterfacePainterTest, AnElementOfFixedShapeKeepsItAndIsHitWhereItIsDrawn) {
    engine::Image* square = nullptr;
    loadScene("S", [&square](engine::Scene& s) {
        // 100 reference pixels square, 20 from the top right corner.
        square = &image(s, "Square", canvas(s, "C", 0), {{1.0f, 1.0f}, {1.0f, 1.0f}}, kRed);
        // Both anchors sit in the top right corner, so the size comes from the offsets alone: -20
        // minus -120 is 100 on each axis.
        square->offsetMin = {-120.0f, -120.0f};
        square->offsetMax = {-20.0f, -20.0f};
    });
    // Two shapes of screen, 4:3 and 16:9, in very different sizes. The scene isn't reloaded, so
    // placement has to follow the device's current size.
    for (const glm::ivec2 size : {glm::ivec2(800, 600), glm::ivec2(3840, 2160), glm::ivec2(kWidth, kHeight)}) {
        engine_.device().screenWidth = size.x;
        engine_.device().screenHeight = size.y;
        const ScreenRect placed = engine::placedRect(*square);
        // placedRect() gives fractions of the screen. A square has unequal fractions on a wide
        // screen, so the sides are compared in pixels.
        const glm::vec2 pixels = (placed.max - placed.min) * glm::vec2(size);
        EXPECT_NEAR(pixels.x, pixels.y, 1e-2f) << size.x;
        const glm::vec2 centre = (placed.min + placed.max) * 0.5f;
        EXPECT_EQ(engine_.interface().hitTest(centre), square);
        EXPECT_EQ(engine_.interface().hitTest({placed.min.x - 0.01f, centre.y}), nullptr);
    }
}

TEST_F(InterfacePainterTest, TouchControlsAreDrawnAndTouchedOnlyOnTheMobilePlatform) {
    engine::Image* stick = nullptr;
    loadScene("S", [&stick](engine::Scene& s) {
        stick = &image(s, "Joystick", canvas(s, "C", 0), {{0.1f, 0.1f}, {0.4f, 0.4f}}, kRed);
        stick->gameObject().addComponent<engine::OnScreenJoystick>();
    });
    for (const bool mobile : {false, true}) {
        // Switched with the scene already loaded, so drawing and hit testing both have to look at
        // the flag each time.
        engine_.device().isMobilePlatform = mobile;
        EXPECT_EQ(paint().at(pixel({0.25f, 0.25f})).r, mobile ? 1.0f : 0.0f) << mobile;
        EXPECT_EQ(engine_.interface().hitTest({0.25f, 0.25f}), mobile ? stick : nullptr) << mobile;
    }
}

TEST_F(InterfacePainterTest, ASecondPaintOfAnUnchangedScreenAllocatesNothing) {
    // Brings together a rounded panel, wrapped text, a slider and a clipped list, so that each of
    // these is covered by the count.
    loadScene("S", [](engine::Scene& s) {
        GameObject& root = canvas(s, "C", 0);
        engine::Image& panel = image(s, "Panel", root, {{0.1f, 0.1f}, {0.9f, 0.9f}}, kBlue);
        panel.cornerRadius = 12.0f;
        panel.gameObject().addComponent<engine::Text>().setText("Wrapped words of a label, and more of them");
        auto& slider =
            image(s, "Slider", root, {{0.2f, 0.2f}, {0.8f, 0.3f}}, kRed).gameObject().addComponent<engine::Slider>();
        slider.setValue(0.5f);
        engine::Image& list = image(s, "List", root, {{0.2f, 0.4f}, {0.8f, 0.6f}}, kRed);
        list.gameObject().addComponent<engine::ScrollView>();
        image(s, "Row", list.gameObject(), {{0.2f, 0.4f}, {0.8f, 0.8f}}, kBlue);
    });
    const long first = bench::allocationCount();
    painter_.paint(kWidth, kHeight, list_);
    // Also proves that the counter works: if it never moved, the zero expected from the second
    // paint would mean nothing.
    ASSERT_GT(bench::allocationCount() - first, 0) << "the first paint fills the caches";
    const long before = bench::allocationCount();
    // Uses the same painter and list as before, since the caches and the list's capacity from the
    // first paint are what make the second one free.
    painter_.paint(kWidth, kHeight, list_);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(painter_.lettering().labels, 1);
}

}  // namespace
