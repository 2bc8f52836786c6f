/*
 * Checks how pointer positions become hits, clicks, slider values and scroll positions. Each test
 * builds its scene in a loadScene() callback and then calls engine_.interface() with points given
 * as fractions of the screen. Buttons write their names to clicks_ and sliders their values to
 * changes_, so the tests see which handlers ran and how often. A pointerDown() chooses the target
 * that the following moves and the release act on, so these calls have to come in that order.
 */
#include "engine/ui/interface.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "support/engine_fixture.h"

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

engine::GameObject& canvas(engine::Scene& s, std::string name, int sortOrder) {
    engine::GameObject& o = s.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

// Returns the object, not the image, so that calls can be nested into parent and child and further
// components added. The default rect fills the screen and so contains kCentre.
engine::GameObject& image(engine::Scene& s, std::string name, engine::GameObject& parent,
                          engine::ScreenRect rect = {}) {
    engine::GameObject& o = s.createObject(std::move(name), &parent);
    o.addComponent<engine::Image>().rect = rect;
    return o;
}

class InterfaceTest : public EngineTest {
protected:
    // The handler outlives this call, so it holds its own copy of the name. That is also why the
    // name is passed on to image() by copy and not moved.
    engine::Button& button(engine::Scene& s, std::string name, engine::GameObject& parent,
                           engine::ScreenRect rect = {}) {
        auto& b = image(s, name, parent, rect).addComponent<engine::Button>();
        b.onClick.push_back([this, name] { clicks_.push_back(name); });
        return b;
    }

    engine::Interface& ui() { return engine_.interface(); }
    // A miss gives a null image, which must be caught before its object is asked for a name.
    std::string hitName(glm::vec2 point = kCentre) {
        const engine::Image* hit = ui().hitTest(point);
        return hit != nullptr ? hit->gameObject().name() : "";
    }

    std::vector<std::string> clicks_;
};

// The rules in order of weight: a canvas with a higher sort order wins, then within a canvas the
// later sibling with its whole subtree, then the child over its parent. Images that are not drawn
// or let the pointer through don't take part.
TEST_F(InterfaceTest, ThePointerFindsTheTopmostImageThatCatchesIt) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene&)> build;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a higher canvas covers a lower one made after it",
         [](engine::Scene& s) {
             // Made before Low, so the order of creation alone would give the wrong answer.
             image(s, "High", canvas(s, "H", 1));
             image(s, "Low", canvas(s, "L", 0));
         },
         "High"},
        {"a later sibling covers an earlier one's children, even those made after it",
         [](engine::Scene& s) {
             engine::GameObject& c = canvas(s, "C", 0);
             engine::GameObject& back = image(s, "Back", c);
             image(s, "Front", c);
             // Made last, but it belongs to Back, and all of Back's subtree lies under Front.
             image(s, "BackChild", back);
         },
         "Front"},
        {"a child covers its parent", [](engine::Scene& s) { image(s, "Icon", image(s, "Panel", canvas(s, "C", 0))); },
         "Icon"},
        {"a disabled canvas on an active object draws nothing",
         [](engine::Scene& s) {
             engine::GameObject& high = canvas(s, "H", 1);
             // Only the component is switched off. The object and its image stay active, so the
             // hit test has to look at the canvas itself.
             high.getComponent<engine::Canvas>()->setEnabled(false);
             image(s, "High", high);
             image(s, "Low", canvas(s, "L", 0));
         },
         "Low"},
        {"an image that doesn't catch the pointer lets it through",
         [](engine::Scene& s) {
             engine::GameObject& c = canvas(s, "C", 0);
             image(s, "Under", c);
             image(s, "Glass", c).getComponent<engine::Image>()->catchesPointer = false;
         },
         "Under"},
        {"a point outside every rectangle hits nothing",
         [](engine::Scene& s) {
             image(s, "Corner", canvas(s, "C", 0), {{0.0f, 0.0f}, {0.1f, 0.1f}});
         },
         ""},
        {"an image outside any canvas is not drawn",
         [](engine::Scene& s) { image(s, "Loose", s.createObject("NoCanvas")); }, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Each case loads a scene with a name of its own, and the hit must come from the images in
        // that scene.
        loadScene("Case" + std::to_string(i), [&](engine::Scene& s) { cases[i].build(s); });
        EXPECT_EQ(hitName(), cases[i].expected);
    }
}

TEST_F(InterfaceTest, AClickStopsAtTheFirstCatcherAndReachesButtonsThroughTheirIcons) {
    engine::GameObject* cover = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        engine::GameObject& c = canvas(s, "C", 0);
        engine::Button& play = button(s, "Play", c);
        image(s, "PlayIcon", play.gameObject());
        cover = &image(s, "Cover", c);
    });
    // Cover has no button, yet it catches the click. The search ends there and doesn't go on to
    // Play underneath.
    EXPECT_FALSE(ui().click(kCentre));
    cover->setActive(false);
    // The topmost image is now PlayIcon, which has no button either; the click climbs to its
    // parent, Play.
    EXPECT_TRUE(ui().click(kCentre));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Play"});
}

// Being disabled is not the same as being absent: the window's images still stop the pointer, so a
// click can't fall through to Behind.
TEST_F(InterfaceTest, AGroupThatIsNotInteractableDisablesItsButtonsAndSlidersButStillCatches) {
    engine::CanvasGroup* group = nullptr;
    engine::Slider* slider = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        engine::GameObject& under = canvas(s, "Under", 0);
        button(s, "Behind", under);
        engine::GameObject& window = canvas(s, "Window", 1);
        group = &window.addComponent<engine::CanvasGroup>();
        // A plain object between the group and its controls, so the group has to reach further
        // down than its direct children.
        engine::GameObject& page = s.createObject("Page", &window);
        button(s, "Ok", page, {{0.0f, 0.0f}, {1.0f, 0.5f}});
        slider = &image(s, "Volume", page, {{0.0f, 0.5f}, {1.0f, 1.0f}}).addComponent<engine::Slider>();
    });
    group->interactable = false;
    EXPECT_FALSE(ui().click({0.5f, 0.25f}));
    EXPECT_FALSE(ui().drag(*slider, 0.5f));
    EXPECT_FALSE(ui().pointerDown({0.5f, 0.75f}));
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(clicks_.empty());  // the window still caught the press: nothing behind it ran

    // Takes effect without reloading the scene, so the flag is read at the time of each click or
    // drag.
    group->interactable = true;
    EXPECT_TRUE(ui().click({0.5f, 0.25f}));
    EXPECT_TRUE(ui().drag(*slider, 0.5f));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Ok"});
    EXPECT_EQ(slider->value(), 0.5f);
}

// A click needs press and release over the same button, and pointerUp() returns true only when one
// results. The release handler belongs to the button that was pressed, wherever the pointer has
// gone since.
TEST_F(InterfaceTest, PressAndReleaseRunTheirHandlersAndClickOnlyOverTheSameButton) {
    engine::Button* hold = nullptr;
    std::vector<std::string> events;
    loadScene("S", [&](engine::Scene& s) {
        engine::GameObject& c = canvas(s, "C", 0);
        hold = &button(s, "Hold", c, {{0.0f, 0.0f}, {0.5f, 1.0f}});
        button(s, "Other", c, {{0.5f, 0.0f}, {1.0f, 1.0f}});
    });
    hold->onPointerDown.push_back([&] { events.push_back("down"); });
    hold->onPointerUp.push_back([&] { events.push_back("up"); });

    EXPECT_TRUE(ui().pointerDown({0.25f, 0.5f}));
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(ui().pointerUp({0.25f, 0.5f}));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Hold"});

    // Released over another button: the press ends without a click on either.
    ui().pointerDown({0.25f, 0.5f});
    // Hold still gets its "up", though the pointer is over Other, and neither button is clicked.
    EXPECT_FALSE(ui().pointerUp({0.75f, 0.5f}));
    EXPECT_EQ(events.back(), "up");
    EXPECT_EQ(clicks_.size(), 1u);

    // Hidden while held: no release handler and no click.
    ui().pointerDown({0.25f, 0.5f});
    hold->gameObject().setActive(false);
    EXPECT_FALSE(ui().pointerUp({0.25f, 0.5f}));
    // Two complete presses made four events, and the third "down" is the fifth. Hiding the button
    // cancelled the press, so no "up" follows.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(clicks_.size(), 1u);
}

// The track runs from x = 0.2 to 0.6 and the values from -80 to 20, so a step of 0.1 along the
// track is a quarter of the range, 25.
class SliderTest : public InterfaceTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            slider_ =
                &image(s, "Volume", canvas(s, "C", 0), {{0.2f, 0.4f}, {0.6f, 0.6f}}).addComponent<engine::Slider>();
        });
        slider_->setRange(-80.0f, 20.0f);
        // Added after setRange(), so changes_ starts empty whatever that call did to the value.
        slider_->onValueChanged.push_back([this](float v) { changes_.push_back(v); });
    }
    engine::Slider* slider_ = nullptr;
    std::vector<float> changes_;
};

TEST_F(SliderTest, SettingAValueClampsItAndRunsTheHandlerOnlyWhenTheValueChanges) {
    struct Case {
        float set;
        float expected;
        bool changes;
    };
    // The rows build on each other, each starting from the value the last one left. 35 is clamped
    // to 20; 21 is then clamped to 20 as well, which is no change and stays silent. NaN is ignored
    // and the value remains -80.
    const Case cases[] = {
        {-12.5f, -12.5f, true}, {-12.5f, -12.5f, false}, {35.0f, 20.0f, true},
        {21.0f, 20.0f, false},  {-500.0f, -80.0f, true}, {std::nanf(""), -80.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::size_t before = changes_.size();
        slider_->setValue(c.set);
        EXPECT_EQ(slider_->value(), c.expected);
        EXPECT_EQ(changes_.size(), before + (c.changes ? 1 : 0));
    }
}

TEST_F(SliderTest, WholeNumbersRoundAndANarrowerRangeRefitsTheValue) {
    slider_->setValue(-12.4f);
    // Switching to whole numbers rounds the present value at once, from -12.4 to -12, and reports
    // it like any other change.
    slider_->setWholeNumbers(true);
    EXPECT_EQ(slider_->value(), -12.0f);
    slider_->setValue(7.6f);
    EXPECT_EQ(slider_->value(), 8.0f);
    slider_->setValue(8.4f);  // rounds to the value it has
    // The value 8 lies above the new maximum and is pulled down to 5. The set to 8.4 left no entry
    // in changes_, as it rounds to the 8 already there.
    slider_->setRange(-10.0f, 5.0f);
    EXPECT_EQ(slider_->value(), 5.0f);
    EXPECT_EQ(changes_, (std::vector<float>{-12.4f, -12.0f, 8.0f, 5.0f}));
}

TEST_F(SliderTest, ADragAlongTheTrackSetsTheValueUnderThePointer) {
    // (0.3 - 0.2) / 0.4 is 0.25, and -80 + 0.25 * 100 gives -55. The press alone sets the value,
    // without waiting for a move.
    EXPECT_TRUE(ui().pointerDown({0.3f, 0.5f}));  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider_->value(), -55.0f);
    // The pointer has left the slider's rectangle, but the drag keeps hold of it. The position
    // works out at 1.75 of the track and is limited to its end.
    ui().pointerMove({0.9f, 0.5f});  // past the end
    EXPECT_FLOAT_EQ(slider_->value(), 20.0f);
    // The release sets the value one last time: (0.5 - 0.2) / 0.4 is 0.75, which gives -5. It
    // returns false because no button was clicked.
    EXPECT_FALSE(ui().pointerUp({0.5f, 0.5f}));
    EXPECT_NEAR(slider_->value(), -5.0f, 1e-4f);
    ui().pointerMove({0.2f, 0.5f});  // released: moves nothing
    EXPECT_NEAR(slider_->value(), -5.0f, 1e-4f);
    // One change each for the press, the move and the release; the move after the release adds
    // none.
    EXPECT_EQ(changes_.size(), 3u);
}

TEST_F(InterfaceTest, AListFollowsTheDragWithinItsBoundsAndResetsToItsStart) {
    engine::ScrollView* list = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        engine::GameObject& viewport = image(s, "Games", canvas(s, "C", 0));
        list = &viewport.addComponent<engine::ScrollView>();
        list->maxPosition = {0.0f, 0.5f};
        button(s, "Download", viewport, {{0.4f, 0.4f}, {0.6f, 0.6f}});
    });
    // Starts below the button, which covers 0.4 to 0.6, so the press takes hold of the list alone.
    ui().pointerDown({0.5f, 0.1f});
    // The pointer went up by 0.2, and the content follows by the same amount.
    ui().pointerMove({0.5f, 0.3f});
    EXPECT_FLOAT_EQ(list->contentPosition().y, 0.2f);
    // Measured from the press, the pointer has moved by (0.4,0.8). maxPosition limits that to
    // (0,0.5), so the list doesn't move sideways at all.
    ui().pointerMove({0.9f, 0.9f});
    EXPECT_EQ(list->contentPosition(), glm::vec2(0.0f, 0.5f));
    ui().pointerUp({0.9f, 0.9f});
    // Also brings the button back to the centre; scrolled by 0.5 it would lie at 0.9 and above,
    // and the click below would miss it.
    list->resetPosition();
    EXPECT_EQ(list->contentPosition(), glm::vec2(0.0f));
    // A tap on a button in the list still clicks it.
    EXPECT_TRUE(ui().click(kCentre));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Download"});
}

}  // namespace
