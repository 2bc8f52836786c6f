/*
 * Builds the shell's scenes and checks what the painter draws against the component tree, the
 * translation catalogue and the pointer hit test. The fixture's setScreen() and paint() share
 * size_, so a test that wants another screen size sets it before painting, and raster() then reads
 * the draw list that paint() passed to the painter. The parameterised suite inherits these helpers
 * to run one test at two screen sizes. The touch control test paints nothing and works from placed
 * rectangles alone.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/touch_controls.h"
#include "engine/localization/embedded_locales.h"
#include "engine/localization/localization.h"
#include "engine/localization/po_parser.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_painter.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "frontend/languages.h"
#include "frontend/options_manager.h"
#include "scenes/interface_pieces.h"
#include "scenes/pause_options_prefab.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"
#include "support/ui_raster.h"

namespace {

// The shell's screens as a player sees them: painted, then measured.
class InterfaceScreensTest : public EngineTest {
protected:
    // paint() takes its size from size_ and not from the device, so both are written here and must
    // agree.
    void setScreen(glm::ivec2 size) {
        engine_.device().screenWidth = size.x;
        engine_.device().screenHeight = size.y;
        size_ = size;
    }
    void paint() { painter_.paint(size_.x, size_.y, list_); }
    // Over magenta, which no screen uses.
    UiRaster raster(glm::ivec2 min, glm::ivec2 max) {
        // min becomes the raster's origin. With min at (100, 50), screen pixel (130, 60) is raster
        // pixel (30, 10), so a caller adds min to get back to screen pixels.
        UiRaster r(max.x - min.x, max.y - min.y, glm::vec3(1.0f, 0.0f, 1.0f), min);
        r.draw(list_, painter_.atlas());
        return r;
    }
    // Counts labels from the component tree, independently of the painter, so that a label the
    // painter skips shows up as a difference between the two counts.
    int visibleLabels() {
        int count = 0;
        for (const engine::Text* text : engine_.findComponents<engine::Text>())
            if (text->isActiveAndEnabled() && !text->text().empty()) ++count;
        return count;
    }

    engine::InterfacePainter painter_;
    engine::UiDrawList list_;
    glm::ivec2 size_{1280, 720};
};

TEST_F(InterfaceScreensTest, EveryLanguageLettersTheOptionsWindowWithoutMissingGlyphs) {
    loadScene("Options", [](engine::Scene& s) {
        prefabs::addSoundService(s);
        prefabs::addPauseAndOptions(s, {});
    });
    step();
    OptionsManager::instance->OpenOptionsMenu();
    for (const std::string_view language : kLanguageNames) {
        SCOPED_TRACE(std::string(language));
        ASSERT_TRUE(engine_.localization().setLanguage(language));
        for (const char* page : {"MainMenu", "CreditsMenu"}) {
            // Just one of the two pages is active in each pass, because visibleLabels() counts
            // whatever is active and a page left on would add its labels to the other's.
            OptionsManager::instance->MainMenu->setActive(std::string_view(page) == "MainMenu");
            OptionsManager::instance->CreditsMenu->setActive(std::string_view(page) == "CreditsMenu");
            paint();
            EXPECT_EQ(painter_.lettering().missingGlyphs, 0) << page;
            EXPECT_EQ(painter_.lettering().labels, visibleLabels()) << page;
            // The lower bound keeps the equality above from passing on an empty page, where both
            // counts would be 0.
            EXPECT_GE(painter_.lettering().labels, 4) << page;
        }
    }

    // The count sees a character that neither font has.
    OptionsManager::instance->CreditsMenu->setActive(false);
    OptionsManager::instance->MainMenu->setActive(true);
    // The three bytes make up a single UTF-8 character, so the count expected below is 1 and not
    // 3.
    OptionsManager::instance->Graphics_CurrentText->setText("\xe6\xbc\xa2");
    paint();
    EXPECT_EQ(painter_.lettering().missingGlyphs, 1);
}

TEST_F(InterfaceScreensTest, EveryTermOfTheTranslationsIsShownOnSomeScreen) {
    std::set<std::string> shown;
    // Gathers the translation terms, not the displayed text, and does not ask whether an object is
    // active, so hidden panels count too. The set absorbs terms that several scenes share.
    const auto collect = [this, &shown] {
        for (const engine::Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
            for (const auto& object : scene->objects())
                if (const auto* text = object->getComponent<engine::Text>(); text != nullptr && !text->term().empty())
                    shown.insert(text->term());
    };
    loadScene("StartScreen", scenes::buildStartScreen);
    collect();
    loadScene("Menu", scenes::buildMenu);
    collect();
    loadScene("Game", scenes::buildGame);
    step();
    collect();
    // The options name each quality level in turn.
    for (int level = 0; level < engine_.quality().count(); ++level) {
        // Each click is followed by its own collect(), since the text's term may change with the
        // level and a single collect at the end would see just the last one.
        OptionsManager::instance->OnClick_Button_Graphics_FlecheDroite();
        collect();
    }

    // The catalogue's keys are the terms themselves, so they compare directly with the set, and a
    // term that no object carries is reported by name.
    const auto catalog = engine::parsePo(engine::embeddedLocales().front().text, "en");
    ASSERT_TRUE(catalog);
    for (const auto& [term, translation] : catalog->messages) EXPECT_TRUE(shown.contains(term)) << term;
}

class MenuPlayButtonTest : public InterfaceScreensTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(MenuPlayButtonTest, IsPaintedWhereThePointerFindsItWithItsLabel) {
    setScreen(GetParam());
    scenes::registerGame(engine_);
    started_ = true;
    engine_.start("Menu");
    runFor(3.5);  // the menu shows its panel after 2 s, once the fade has cleared
    const engine::GameObject& play = *engine_.activeScene().find("Button_PLAY");
    const engine::Image& image = *play.getComponent<engine::Image>();
    const engine::ScreenRect placed = engine::placedRect(image);
    // Everything below compares against this one image, so the test stops here if something else
    // takes the pointer at the button's centre.
    ASSERT_EQ(engine_.interface().hitTest(placed.centre()), &image);

    paint();
    // A margin around the button, so that paint outside it would be seen.
    const glm::vec2 size(size_);
    // placed is in fractions of the screen. At 800 pixels wide, a left edge of 0.25 becomes pixel
    // 200, and the margin moves the crop's edge to 180.
    const glm::ivec2 min = glm::ivec2(placed.min * size) - 20;
    const glm::ivec2 max = glm::ivec2(placed.max * size) + 20;
    const UiRaster r = raster(min, max);
    const glm::vec3 face = glm::vec3(prefabs::kButtonColor);
    const auto [faceMin, faceMax] = r.boundsOf(face);
    // Undoes the crop and the scaling, so that the painted bounds can be compared with placed in
    // the same fractions.
    const glm::vec2 drawnMin = glm::vec2(faceMin + min) / size;
    const glm::vec2 drawnMax = glm::vec2(faceMax + min) / size;
    // The tolerance is two pixels whatever the screen: 0.0025 at 800 wide, about 0.0005 at 3840.
    EXPECT_NEAR(drawnMin.x, placed.min.x, 2.0f / size.x);
    EXPECT_NEAR(drawnMin.y, placed.min.y, 2.0f / size.y);
    EXPECT_NEAR(drawnMax.x, placed.max.x, 2.0f / size.x);
    EXPECT_NEAR(drawnMax.y, placed.max.y, 2.0f / size.y);
    // Just inside the drawn face is the button; just outside is not.
    const glm::vec2 pixel = 1.0f / size;
    // Three pixels is more than the two allowed above, so these points lie within the placed
    // rectangle even if the drawn edge is off by the full tolerance.
    for (const glm::vec2 inside : {drawnMin + 3.0f * pixel, drawnMax - 3.0f * pixel})
        EXPECT_EQ(engine_.interface().hitTest(inside), &image);
    for (const glm::vec2 outside : {drawnMin - 2.0f * pixel, drawnMax + 2.0f * pixel})
        EXPECT_NE(engine_.interface().hitTest(outside), &image);

    // The label: text-coloured pixels inside the face, none outside it.
    const int faceArea = (faceMax.x - faceMin.x) * (faceMax.y - faceMin.y);
    const glm::vec3 ink = glm::vec3(prefabs::kButtonTextColor);
    // countUnlike() gives the pixels that differ from the ink, so the rest of the area is ink. In
    // a face of 200 by 50 pixels, 9400 unlike pixels leave 600 of ink, well over the 100 that the
    // next check asks for.
    const int inkInside = faceArea - r.countUnlike(faceMin, faceMax, ink, 0.3f);
    EXPECT_GT(inkInside, faceArea / 100) << "the label is not blank";
    const int inkEverywhere = r.width() * r.height() - r.countUnlike({0, 0}, {r.width(), r.height()}, ink, 0.3f);
    // The second count covers the margin as well, so a single ink pixel beyond the face makes the
    // two differ.
    EXPECT_EQ(inkEverywhere, inkInside) << "the label stays on its button";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPlayButtonTest, ::testing::Values(glm::ivec2(800, 600), glm::ivec2(3840, 2160)),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, hence a form such as 800x600.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(InterfaceScreensTest, TheTouchControlsKeepTheirShapeAndTheirDistanceOnEveryScreen) {
    loadScene("Game", scenes::buildGame);
    step();
    std::vector<const engine::Image*> controls;
    for (const auto& object : engine_.activeScene().objects())
        if (object->getComponent<engine::OnScreenJoystick>() || object->getComponent<engine::OnScreenButton>() ||
            object->getComponent<engine::HoldArea>())
            controls.push_back(object->getComponent<engine::Image>());
    // Guards the loops below, which would pass without checking anything if no control had been
    // found.
    ASSERT_GE(controls.size(), 5u);
    for (const glm::ivec2 size : {glm::ivec2(800, 600), glm::ivec2(1280, 720), glm::ivec2(3840, 2160)}) {
        setScreen(size);
        std::vector<engine::ScreenRect> pixels;
        for (const engine::Image* control : controls) {
            // Placed afresh for each size, because the fractions depend on the screen's shape: a
            // square of 72 pixels at 1280 by 720 is 0.05625 wide but 0.1 high. Shape is therefore
            // judged in pixels.
            const engine::ScreenRect placed = engine::placedRect(*control);
            pixels.push_back({placed.min * glm::vec2(size), placed.max * glm::vec2(size)});
            const glm::vec2 extent = pixels.back().max - pixels.back().min;
            EXPECT_NEAR(extent.x, extent.y, 1.0f) << control->gameObject().name() << " at " << size.x;
        }
        // Starting b after a visits each pair once and never compares a control with itself; five
        // controls give ten pairs.
        for (std::size_t a = 0; a < pixels.size(); ++a)
            for (std::size_t b = a + 1; b < pixels.size(); ++b) {
                // A gap along one axis is enough to keep two rectangles apart, and edges that
                // merely touch count as apart.
                const bool apart = pixels[a].max.x <= pixels[b].min.x || pixels[b].max.x <= pixels[a].min.x ||
                                   pixels[a].max.y <= pixels[b].min.y || pixels[b].max.y <= pixels[a].min.y;
                EXPECT_TRUE(apart) << controls[a]->gameObject().name() << " and " << controls[b]->gameObject().name()
                                   << " at " << size.x;
            }
    }
}

}  // namespace
