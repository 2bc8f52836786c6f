/*
 * Feeds made-up key, mouse and touch events to the engine and checks what input actions, device
 * queries and on-screen controls report. In the action tests, short op strings go through feed()
 * into the InputSystem, step() runs the frame that reads them, and a Recorder hands over the
 * callbacks raised meanwhile. Input events are only gathered when they arrive and take effect in
 * the next step, so the order feed, step, check matters. The binding tests parse JSON and use the
 * engine log as the witness of a refusal. The touch tests call the controls directly and watch
 * counters that their fixture keeps.
 */
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::ActionType;
using engine::InputAction;
using engine::InputBinding;
using engine::InputContext;
using engine::Key;
using engine::MouseButton;
using Strings = std::vector<std::string>;

// Turns a callback into text such as "started(0.71,0.71)", so that a whole frame's callbacks
// compare as one list. An axis of 0.70711 is scaled to 70.711, rounded to 71 and divided back to
// 0.71; %g then drops trailing zeros, so 1.0 reads as 1.
std::string describe(const char* phase, glm::vec2 value) {
    // Rounded so that the tables can spell a diagonal; + 0 turns -0 into 0.
    const auto rounded = [](float v) { return static_cast<double>(std::round(v * 100.0f) / 100.0f + 0.0f); };
    // snprintf stops at the size of the buffer, so an overlong phase would be cut off, not written
    // past the end.
    char text[64];
    std::snprintf(text, sizeof text, "%s(%g,%g)", phase, rounded(value.x), rounded(value.y));
    return text;
}

// Writes down the callbacks of one action.
class Recorder : public engine::Object {
public:
    // Nothing here unregisters the handlers. The table test builds a new Recorder on the same
    // action for each case, so a handler must stop running once its Recorder is gone.
    explicit Recorder(InputAction& action) {
        action.started.add(*this, &Recorder::onStarted);
        action.performed.add(*this, &Recorder::onPerformed);
        action.canceled.add(*this, &Recorder::onCanceled);
    }
    // Moves the list out and leaves an empty one behind, so each call returns only the callbacks
    // since the call before.
    Strings take() { return std::exchange(seen_, {}); }

private:
    void onStarted(const InputContext& c) { seen_.push_back(describe("started", c.value)); }
    void onPerformed(const InputContext& c) { seen_.push_back(describe("performed", c.value)); }
    void onCanceled(const InputContext& c) { seen_.push_back(describe("canceled", c.value)); }

    Strings seen_;
};

// "+W" and "-W" press and release a key, "+Mouse.Left" a mouse button, "~3,4" moves the mouse.
void feed(engine::InputSystem& input, const std::string& op) {
    // The first character is the operation and the rest its operand. An op needs at least that one
    // character, because substr(1) throws on an empty string.
    const std::string what = op.substr(1);
    if (op[0] == '~') {
        glm::vec2 delta(0.0f);
        // Both numbers must parse. A failed ASSERT returns from feed() alone: the test is marked
        // as failed, but frame() goes on with its next op.
        ASSERT_EQ(std::sscanf(what.c_str(), "%f,%f", &delta.x, &delta.y), 2) << op;
        input.mouseMotion(delta);
        return;
    }
    // With '~' handled above, whatever doesn't start with '+' counts as a release.
    const bool down = op[0] == '+';
    if (what.starts_with("Mouse.")) {
        // A mouse name other than "Mouse.Left" selects the right button.
        const MouseButton button = what == "Mouse.Left" ? MouseButton::Left : MouseButton::Right;
        down ? input.mouseButtonDown(button) : input.mouseButtonUp(button);
        return;
    }
    const auto key = engine::keyFromName(what);
    ASSERT_TRUE(key.has_value()) << op;
    down ? input.keyDown(*key) : input.keyUp(*key);
}

InputBinding keyBinding(Key key) { return {.kind = InputBinding::Kind::Key, .key = key}; }

// Four keys make up one 2D value: up and down are +y and -y, right and left are +x and -x, as the
// expected values in the tables show.
InputBinding composite(Key up, Key down, Key left, Key right) {
    return {.kind = InputBinding::Kind::KeyComposite, .up = up, .down = down, .left = left, .right = right};
}

// Gives each test an enabled map with one action per way of binding: a button with two alternative
// controls, a 2D value from two key composites, and a 2D value from mouse motion. As a member of
// the derived class, map_ is destroyed before the base class and the engine it holds.
class InputActionTest : public EngineTest {
protected:
    InputActionTest() {
        // The addresses of the returned actions are kept for the whole test, so an action has to
        // stay where it is while later addAction() calls extend the map.
        fire_ = &map_.addAction(
            "Fire", ActionType::Button,
            {keyBinding(Key::Space), {.kind = InputBinding::Kind::MouseButton, .button = MouseButton::Left}});
        move_ = &map_.addAction(
            "Move", ActionType::Value2D,
            {composite(Key::W, Key::S, Key::A, Key::D), composite(Key::Up, Key::Down, Key::Left, Key::Right)});
        look_ = &map_.addAction("Look", ActionType::Value2D, {{.kind = InputBinding::Kind::MouseDelta}});
        map_.enable();
    }

    engine::InputSystem& input() { return engine_.input(); }

    // Hands over all ops before the single step, so they fall into the same frame. A press and its
    // release in one list are therefore a tap that begins and ends between two frames.
    void frame(const Strings& ops) {
        for (const auto& op : ops) feed(input(), op);
        step();
    }

    engine::InputActionMap map_{"Test"};
    InputAction* fire_ = nullptr;
    InputAction* move_ = nullptr;
    InputAction* look_ = nullptr;
};

// The lists are compared in full, so an empty one demands silence. An action starts when its value
// leaves zero, performs with that first value and again on each change, and cancels when the value
// is back at zero.
TEST_F(InputActionTest, CallbacksFollowTheControls) {
    struct Frame {
        Strings feed;
        Strings raised;
    };
    struct Case {
        const char* name;
        InputAction* action;
        std::vector<Frame> frames;
    };
    const Strings press = {"started(1,0)", "performed(1,0)"};
    const Strings release = {"canceled(0,0)"};
    // A 2D action first performs with the zero itself and then cancels, whereas a button goes
    // straight to canceled.
    const Strings toRest = {"performed(0,0)", "canceled(0,0)"};
    // W and D together would be (1,1), of length 1.41; scaled to length 1 that is (0.71,0.71). The
    // two motions (3,4) and (2,-1) add up to (5,3); a next frame that also totals (5,3) is no
    // change and raises nothing, and a frame without motion is a return to rest. Each case must
    // end with all its controls released, because the next one goes on with the same map and
    // engine.
    const std::vector<Case> cases = {
        {"press, hold, release", fire_, {{{"+Space"}, press}, {{}, {}}, {{"-Space"}, release}}},
        {"the key repeat is no new press", fire_, {{{"+Space"}, press}, {{"+Space"}, {}}, {{"-Space"}, release}}},
        {"canceled when the last control goes up",
         fire_,
         {{{"+Space"}, press}, {{"+Mouse.Left"}, {}}, {{"-Space"}, {}}, {{"-Mouse.Left"}, release}}},
        {"a tap between frames still counts",
         fire_,
         {{{"+Mouse.Left", "-Mouse.Left"}, {"started(1,0)", "performed(1,0)", "canceled(0,0)"}}, {{}, {}}}},
        {"one key, a diagonal, back to rest",
         move_,
         {{{"+W"}, {"started(0,1)", "performed(0,1)"}},
          {{"+D"}, {"performed(0.71,0.71)"}},
          {{"-W"}, {"performed(1,0)"}},
          {{"-D"}, toRest}}},
        {"a diagonal at once",
         move_,
         {{{"+S", "+A"}, {"started(-0.71,-0.71)", "performed(-0.71,-0.71)"}}, {{"-S", "-A"}, toRest}}},
        {"opposite keys come to rest",
         move_,
         {{{"+A"}, {"started(-1,0)", "performed(-1,0)"}},
          {{"+D"}, toRest},
          {{"-A"}, {"started(1,0)", "performed(1,0)"}},
          {{"-D"}, toRest}}},
        {"arrows beside WASD are no faster",
         move_,
         {{{"+W"}, {"started(0,1)", "performed(0,1)"}}, {{"+Up"}, {}}, {{"-W"}, {}}, {{"-Up"}, toRest}}},
        {"mouse motion is summed per frame",
         look_,
         {{{"~3,4", "~2,-1"}, {"started(5,3)", "performed(5,3)"}},
          {{"~5,3"}, {}},
          {{"~-1,0"}, {"performed(-1,0)"}},
          {{}, toRest}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case only, so no callback from an earlier case can slip into this one's
        // lists.
        Recorder recorder(*c.action);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            frame(c.frames[i].feed);
            EXPECT_EQ(recorder.take(), c.frames[i].raised) << "frame " << i;
        }
    }
}

// The cancel has to come out of disable() itself: it is checked before another frame runs. Move
// gets a bare canceled here, without the performed(0,0) that releasing its keys would raise.
TEST_F(InputActionTest, DisablingCancelsAndSilencesTheMap) {
    Recorder fire(*fire_);
    Recorder move(*move_);
    // Starts both actions; the two take() calls then drop those callbacks, so that what follows
    // holds only the effect of disabling.
    frame({"+Space", "+W"});
    fire.take();
    move.take();

    map_.disable();
    EXPECT_EQ(fire.take(), Strings{"canceled(0,0)"});
    EXPECT_EQ(move.take(), Strings{"canceled(0,0)"});

    // The devices still follow these events while the map is off. Afterwards W and D are both
    // down, and Space is down again after a release.
    frame({"+D", "-Space", "+Space", "~4,4"});
    EXPECT_TRUE(fire.take().empty());
    EXPECT_TRUE(move.take().empty());
    EXPECT_FALSE(fire_->isPressed());
    EXPECT_EQ(move_->readVector2(), glm::vec2(0.0f));
    EXPECT_EQ(look_->readVector2(), glm::vec2(0.0f));

    // Controls still held start the actions again.
    map_.enable();
    step();
    EXPECT_EQ(fire.take(), (Strings{"started(1,0)", "performed(1,0)"}));
    // W was held from before and D was pressed while the map was disabled, so Move starts on the
    // diagonal straight away.
    EXPECT_EQ(move.take(), (Strings{"started(0.71,0.71)", "performed(0.71,0.71)"}));
}

// Disabling from within started must cut the frame short: Fire gets canceled in place of its
// performed, and Move never starts although W went down in the same frame.
TEST_F(InputActionTest, AHandlerThatDisablesTheMapEndsItsCallbacksAtOnce) {
    struct Disabler : engine::Object {
        engine::InputActionMap* map = nullptr;
        void onStarted(const InputContext&) { map->disable(); }
    } disabler;
    disabler.map = &map_;
    Recorder fire(*fire_);
    Recorder move(*move_);
    // Added after the Recorder's own handlers, so started(1,0) is already written down when this
    // one causes the cancel.
    fire_->started.add(disabler, &Disabler::onStarted);

    frame({"+Space", "+W"});
    EXPECT_EQ(fire.take(), (Strings{"started(1,0)", "canceled(0,0)"}));
    EXPECT_TRUE(move.take().empty());
}

// The inner scope ends the map's life without a disable(). By then the engine must have let go of
// it, or the next step would read a dead map. Both maps bind Space, and the one that is left must
// still react.
TEST_F(InputActionTest, AMapDestroyedWhileEnabledIsForgotten) {
    {
        engine::InputActionMap other("Other");
        other.addAction("Jump", ActionType::Button, {keyBinding(Key::Space)});
        other.enable();
    }
    frame({"+Space"});  // the sanitizer build catches a stale map here
    EXPECT_TRUE(fire_->isPressed());
    EXPECT_TRUE(engine::Log::entries().empty());
}

// A plain TEST, since it makes its own engines one after the other, with a map that is older than
// both.
TEST(InputActionMapLifetime, AMapThatOutlivesItsEngineWorksInTheNext) {
    engine::InputActionMap map("Kept");
    const InputAction& jump = map.addAction("Jump", ActionType::Button, {keyBinding(Key::Space)});
    {
        engine::Engine first;
        map.enable();
        first.input().keyDown(Key::Space);
        first.stepFrame();
        ASSERT_TRUE(jump.isPressed());
    }
    // The first engine ended with the map enabled and Space held. Its end has to switch the map
    // off and bring the action back to rest, so that nothing of the old press is left for the next
    // engine.
    EXPECT_FALSE(map.enabled());
    EXPECT_FALSE(jump.isPressed());

    engine::Engine second;
    // enable() is not told which engine to use, so the map must join the one that exists at the
    // time of the call.
    map.enable();
    second.input().keyDown(Key::Space);
    second.stepFrame();
    EXPECT_TRUE(jump.isPressed());
}

// Events are held back until a frame reads them, so a query made between an event and the next
// step still describes the frame before.
TEST_F(InputActionTest, DeviceQueriesDescribeTheLatestFrame) {
    input().keyDown(Key::E);
    input().keyUp(Key::E);
    input().mouseMotion({3.0f, 4.0f});
    input().mouseMotion({-1.0f, 1.0f});
    EXPECT_FALSE(input().wasKeyPressedThisFrame(Key::E));  // not before the frame reads it
    EXPECT_EQ(input().mouseDelta(), glm::vec2(0.0f));

    step();
    // The key went down and up before the frame. The press is still reported, while isKeyDown()
    // gives the state at the end, which is up.
    EXPECT_TRUE(input().wasKeyPressedThisFrame(Key::E));
    EXPECT_FALSE(input().isKeyDown(Key::E));
    // (3,4) and (-1,1) add up to (2,5).
    EXPECT_EQ(input().mouseDelta(), glm::vec2(2.0f, 5.0f));

    input().keyDown(Key::Q);
    step();
    // Presses and motion last for one frame: E and the mouse sent nothing new, so both are
    // cleared.
    EXPECT_FALSE(input().wasKeyPressedThisFrame(Key::E));
    EXPECT_TRUE(input().wasKeyPressedThisFrame(Key::Q));
    EXPECT_EQ(input().mouseDelta(), glm::vec2(0.0f));

    input().keyDown(Key::Q);  // the key repeat
    step();
    EXPECT_FALSE(input().wasKeyPressedThisFrame(Key::Q));
    EXPECT_TRUE(input().isKeyDown(Key::Q));
}

TEST_F(InputActionTest, TheShippedBindingsHoldTheGamesActions) {
    const auto asset = engine::InputActionAsset::standard();
    EXPECT_EQ(asset, engine::InputActionAsset::standard());  // one per engine
    EXPECT_TRUE(engine::Log::entries().empty());
    ASSERT_NE(asset->findActionMap("InGame"), nullptr);
    ASSERT_NE(asset->findActionMap("Debug"), nullptr);
    // Looking up an unknown map or action gives null, so a caller has to check before using the
    // result.
    EXPECT_EQ(asset->findActionMap("Menu"), nullptr);
    EXPECT_EQ(asset->findActionMap("InGame")->findAction("Jump"), nullptr);
    // Takes the fixture's own bindings out of play, then turns on all the shipped maps together. E
    // is bound in both InGame and Debug, so both actions react to it, and each row looks only at
    // its own.
    map_.disable();
    for (const auto& map : asset->maps()) map->enable();

    struct Row {
        const char* map;
        const char* action;
        ActionType type;
        std::string op;
        glm::vec2 value;
    };
    const Row rows[] = {
        {"InGame", "Move", ActionType::Value2D, "+W", {0, 1}},
        {"InGame", "Move", ActionType::Value2D, "+A", {-1, 0}},
        {"InGame", "Move", ActionType::Value2D, "+S", {0, -1}},
        {"InGame", "Move", ActionType::Value2D, "+D", {1, 0}},
        {"InGame", "Move", ActionType::Value2D, "+Up", {0, 1}},
        {"InGame", "Move", ActionType::Value2D, "+Left", {-1, 0}},
        {"InGame", "Move", ActionType::Value2D, "+Down", {0, -1}},
        {"InGame", "Move", ActionType::Value2D, "+Right", {1, 0}},
        {"InGame", "Look", ActionType::Value2D, "~2,-3", {2, -3}},
        {"InGame", "Sprint", ActionType::Button, "+LeftShift", {1, 0}},
        {"InGame", "Crouch", ActionType::Button, "+C", {1, 0}},
        {"InGame", "Crouch", ActionType::Button, "+LeftCtrl", {1, 0}},
        {"InGame", "Interact", ActionType::Button, "+E", {1, 0}},
        {"InGame", "Interact", ActionType::Button, "+Mouse.Left", {1, 0}},
        {"InGame", "Zoom", ActionType::Button, "+Mouse.Right", {1, 0}},
        {"Debug", "Tab", ActionType::Button, "+Tab", {1, 0}},
        {"Debug", "BackQuote", ActionType::Button, "+Backquote", {1, 0}},
        {"Debug", "E", ActionType::Button, "+E", {1, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + row.op);
        // The map can be used unchecked because both names in the table were found above; the
        // action is checked on the next line.
        const InputAction* action = asset->findActionMap(row.map)->findAction(row.action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->type(), row.type);
        frame({row.op});
        EXPECT_EQ(action->readVector2(), row.value);
        // Brings the action back to rest for the next row: "+W" is answered by "-W", while mouse
        // motion needs only a frame without any.
        frame(row.op[0] == '+' ? Strings{"-" + row.op.substr(1)} : Strings{});
        EXPECT_FALSE(action->isPressed());
    }
}

// A refusal is all or nothing: the asset comes back without any map, and a single error is logged.
TEST_F(InputActionTest, MalformedBindingsAreRefusedWithOneLogLine) {
    // Wraps one action in an otherwise valid document, so the action is the only thing that can be
    // wrong.
    const auto withAction = [](const std::string& action) {
        return R"({"maps": [{"name": "M", "actions": [)" + action + "]}]}";
    };
    const std::string good = R"({"name": "A", "type": "Button", "bindings": [{"key": "E"}]})";
    // The first three fail as documents: cut off, "maps" not an array, "maps" missing. The others
    // have one fault inside the action: an unknown key, type or mouse control, motion bound to a
    // button, a composite without left and right, a binding without a control, and a name that
    // isn't a string. The last repeats a valid action, so only the duplicate name is at fault.
    const std::string bad[] = {
        R"({"maps": [{"name": "M", "actions": [)",
        R"({"maps": {"name": "M"}})",
        R"({"mapz": []})",
        withAction(R"({"name": "A", "type": "Button", "bindings": [{"key": "Shift"}]})"),
        withAction(R"({"name": "A", "type": "Trigger", "bindings": [{"key": "E"}]})"),
        withAction(R"({"name": "A", "type": "Button", "bindings": [{"mouse": "Wheel"}]})"),
        withAction(R"({"name": "A", "type": "Button", "bindings": [{"mouse": "Delta"}]})"),
        withAction(R"({"name": "A", "type": "Value2D", "bindings": [{"composite": {"up": "W", "down": "S"}}]})"),
        withAction(R"({"name": "A", "type": "Button", "bindings": [{}]})"),
        withAction(R"({"name": 7, "type": "Button", "bindings": []})"),
        withAction(good + "," + good),
    };
    // Shows that wrapper and action are accepted as they are; otherwise the refusals below might
    // have another cause than the fault each text is meant to show.
    const auto accepted = engine::InputActionAsset::fromJson(withAction(good));
    ASSERT_NE(accepted->findActionMap("M"), nullptr);
    EXPECT_NE(accepted->findActionMap("M")->findAction("A"), nullptr);
    EXPECT_TRUE(engine::Log::entries().empty());

    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        // Starts each text with an empty log, so the count of one covers this text alone.
        engine::Log::clear();
        EXPECT_TRUE(engine::InputActionAsset::fromJson(text)->maps().empty());
        ASSERT_EQ(engine::Log::entries().size(), 1u);
        EXPECT_EQ(engine::Log::entries()[0].level, engine::LogLevel::Error);
    }
}

// Relies on the keys being numbered from 0 up to Count without gaps. The round trip also proves
// the names distinct: if two keys shared one, the lookup could return only one of them.
TEST(KeyNames, RoundTripThroughTheirNames) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::keyFromName(engine::nameOf(key)), key) << i;
    }
    EXPECT_EQ(engine::keyFromName("W"), Key::W);
    EXPECT_EQ(engine::keyFromName("LeftShift"), Key::LeftShift);
    EXPECT_EQ(engine::keyFromName("Backquote"), Key::Backquote);
    EXPECT_EQ(engine::keyFromName("Up"), Key::Up);
    EXPECT_EQ(engine::keyFromName("Digit1"), Key::Digit1);
    // Names are matched by case, so "w" is not W.
    EXPECT_EQ(engine::keyFromName("w"), std::nullopt);
    EXPECT_EQ(engine::keyFromName(""), std::nullopt);
    EXPECT_EQ(engine::nameOf(Key::Count), "");
}

// Reads the button during every frame's callbacks.
class PressProbe : public engine::Component {
public:
    // Has to be set before the first frame, because everyFrame() uses it unchecked.
    engine::OnScreenButton* button = nullptr;
    std::vector<bool> seen;

protected:
    void everyFrame() override { seen.push_back(button->wasPressedThisFrame()); }
};

// One scene with a button, a probe that reads the button in each frame, and a hold area. The
// pointers lead into that scene, and the controls' callbacks write to clicks_ and events_, so a
// test can read the outcome without a frame in between.
class TouchControlsTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            buttonObject_ = &s.createObject("button");
            button_ = &buttonObject_->addComponent<engine::OnScreenButton>();
            button_->onClick.push_back([this] { ++clicks_; });
            probe_ = &s.createObject("probe").addComponent<PressProbe>();
            probe_->button = button_;
            areaObject_ = &s.createObject("area");
            area_ = &areaObject_->addComponent<engine::HoldArea>();
            area_->onPointerDown.push_back([this] { events_.push_back("down"); });
            area_->onPointerUp.push_back([this] { events_.push_back("up"); });
        });
    }

    engine::GameObject* buttonObject_ = nullptr;
    engine::OnScreenButton* button_ = nullptr;
    PressProbe* probe_ = nullptr;
    engine::GameObject* areaObject_ = nullptr;
    engine::HoldArea* area_ = nullptr;
    int clicks_ = 0;
    Strings events_;
};

// The click handler runs inside press(), but the flag has to last until the frame callbacks have
// had one chance to read it.
TEST_F(TouchControlsTest, APressBetweenFramesIsSeenByTheNextFrameOnly) {
    EXPECT_FALSE(button_->wasPressedThisFrame());  // before the first frame too
    step();
    button_->press();
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(button_->wasPressedThisFrame());
    probe_->seen.clear();
    // The first of the two frames sees the press and the second doesn't. The probe was cleared
    // before, as it had also noted the earlier frame.
    step(2);
    EXPECT_EQ(probe_->seen, (std::vector<bool>{true, false}));
}

TEST_F(TouchControlsTest, APressIsIgnoredWhileTheButtonCannotBeUsed) {
    struct Block {
        const char* name;
        std::function<void(bool)> allow;
    };
    const Block blocks[] = {
        {"button disabled", [this](bool on) { on ? button_->enableButton() : button_->disableButton(); }},
        {"component disabled", [this](bool on) { button_->setEnabled(on); }},
        {"object inactive", [this](bool on) { buttonObject_->setActive(on); }},
    };
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.name);
        // The press at the end of the previous round is visible for one more frame. Without these
        // steps, wasPressedThisFrame() could still be true for that press and fail the check
        // below.
        step(2);  // past any earlier press
        block.allow(false);
        button_->press();
        EXPECT_EQ(clicks_, 0);
        EXPECT_FALSE(button_->wasPressedThisFrame());
        block.allow(true);
        button_->press();
        EXPECT_EQ(clicks_, 1);
        EXPECT_TRUE(button_->wasPressedThisFrame());
        clicks_ = 0;
    }
}

// Down and up come strictly in pairs: an up without a down is ignored, and so is a second down
// while held.
TEST_F(TouchControlsTest, AHoldAreaReportsDownAndUpOnce) {
    area_->pointerUp();  // without a down
    EXPECT_TRUE(events_.empty());
    area_->pointerDown();
    area_->pointerDown();
    EXPECT_TRUE(area_->isHeld());
    area_->pointerUp();
    EXPECT_FALSE(area_->isHeld());
    EXPECT_EQ(events_, (Strings{"down", "up"}));

    // Hidden while held, it lets go, and takes no new pointer.
    area_->pointerDown();
    // Deactivating the object raises the missing "up" at once, without a frame, so whoever reacted
    // to "down" isn't left hanging.
    areaObject_->setActive(false);
    EXPECT_FALSE(area_->isHeld());
    area_->pointerDown();
    EXPECT_FALSE(area_->isHeld());
    EXPECT_EQ(events_, (Strings{"down", "up", "down", "up"}));
}

TEST_F(TouchControlsTest, AJoystickStaysWithinTheUnitCircle) {
    auto& stick = buttonObject_->addComponent<engine::OnScreenJoystick>();
    // (3,-4) has length 5 and is divided by it, giving (0.6,-0.8). The direction is kept; limiting
    // each axis on its own would give (1,-1). The later (0.3,0.4) has length 0.5 and passes
    // through unchanged.
    stick.setAxes({3.0f, -4.0f});
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.6f);
    EXPECT_FLOAT_EQ(stick.vertical(), -0.8f);
    stick.setAxes({0.3f, 0.4f});
    EXPECT_EQ(stick.axes(), glm::vec2(0.3f, 0.4f));
}

}  // namespace
