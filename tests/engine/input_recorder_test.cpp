/*
 * Tests recording input, writing it to a file and replaying it. The recorder tests feed raw input
 * to a live engine frame by frame, and the main one compares the action callbacks raised live with
 * those of a replay from a saved file. The capture tests need no engine: they build event lists
 * with the small helpers, encode them, damage the bytes and check that a load gives either a whole
 * capture or none, with one logged error. The log is shared, so they clear it before counting its
 * lines.
 */
#include "engine/input/input_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input_action.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::InputAction;
using engine::InputBinding;
using engine::InputCapture;
using engine::InputContext;
using engine::InputEvent;
using engine::Key;
using engine::Log;
using engine::LogLevel;
using engine::MouseButton;
using Strings = std::vector<std::string>;
using Kind = InputEvent::Kind;

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream closes as the function returns, so the bytes are written out before the load that
    // follows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Overwrites four bytes in place, lowest byte first, as the file stores its numbers: 200 becomes
// C8 00 00 00. The offset must leave room for all four.
void patchU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

void patchU64(std::string& bytes, std::size_t offset, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

InputEvent keyEvent(std::uint32_t frame, Kind kind, Key key) { return {.frame = frame, .kind = kind, .key = key}; }

InputEvent buttonEvent(std::uint32_t frame, Kind kind, MouseButton button) {
    return {.frame = frame, .kind = kind, .button = button};
}

InputEvent motionEvent(std::uint32_t frame, glm::vec2 delta) {
    return {.frame = frame, .kind = Kind::MouseMotion, .delta = delta};
}

InputCapture captureOf(const std::vector<InputEvent>& events) {
    InputCapture capture;
    // append refuses an event of an earlier frame, so the list must be in frame order.
    for (const InputEvent& event : events) EXPECT_TRUE(capture.append(event));
    return capture;
}

// Key W down in frame 0, a mouse motion in frame 2, W up in frame 4: 16 + 20 + 16 bytes of events.
InputCapture smallCapture() {
    // The last event is in frame 4 and frames count from 0, so this is a capture of 5 frames.
    return captureOf(
        {keyEvent(0, Kind::KeyDown, Key::W), motionEvent(2, {1.5f, -2.0f}), keyEvent(4, Kind::KeyUp, Key::W)});
}

// Writes down every callback of the actions it watches, "Fire started(1,0)".
class CallbackLog : public engine::Object {
public:
    void watch(InputAction& action) {
        action.started.add(*this, &CallbackLog::onStarted);
        action.performed.add(*this, &CallbackLog::onPerformed);
        action.canceled.add(*this, &CallbackLog::onCanceled);
    }
    // Hands over the lines seen so far and starts afresh, so each call covers only what came since
    // the last one.
    Strings take() { return std::exchange(seen_, {}); }

private:
    void note(const char* phase, const InputContext& c) {
        char text[96];
        std::snprintf(text, sizeof text, "%s %s(%g,%g)", c.action->name().c_str(), phase, c.value.x, c.value.y);
        seen_.push_back(text);
    }
    void onStarted(const InputContext& c) { note("started", c); }
    void onPerformed(const InputContext& c) { note("performed", c); }
    void onCanceled(const InputContext& c) { note("canceled", c); }

    Strings seen_;
};

class InputRecorderTest : public EngineTest {
protected:
    InputRecorderTest() {
        map_.addAction("Fire", engine::ActionType::Button,
                       {{.kind = InputBinding::Kind::Key, .key = Key::Space},
                        {.kind = InputBinding::Kind::MouseButton, .button = MouseButton::Left}});
        map_.addAction("Move", engine::ActionType::Value2D,
                       {{.kind = InputBinding::Kind::KeyComposite,
                         .up = Key::W,
                         .down = Key::S,
                         .left = Key::A,
                         .right = Key::D}});
        map_.addAction("Look", engine::ActionType::Value2D, {{.kind = InputBinding::Kind::MouseDelta}});
        for (const auto& action : map_.actions()) callbacks_.watch(*action);
        map_.enable();
        loadScene("Level", [this](engine::Scene&) {
            recorder_ = &engine_.createObject("Recorder").addComponent<engine::InputRecorder>();
        });
        step();
        // Drops whatever the set-up raised, so that a test's first frame returns only its own
        // callbacks.
        callbacks_.take();
    }

    // Runs a frame after `feed` and returns the callbacks it raised.
    Strings frame(const std::function<void(engine::InputSystem&)>& feed) {
        feed(engine_.input());
        step();
        return callbacks_.take();
    }

    fs::path file(const std::string& name) const { return saveFolder_ / name; }

    engine::InputActionMap map_{"Test"};
    CallbackLog callbacks_;
    engine::InputRecorder* recorder_ = nullptr;
};

TEST_F(InputRecorderTest, ARecordingSavedAndLoadedReplaysTheSameCallbacksInTheSameFrames) {
    using Input = engine::InputSystem;
    // Taps within a frame, a key repeat, several motions summed in one frame and a
    // silent frame in the middle, ending at rest.
    const std::vector<std::function<void(Input&)>> script = {
        [](Input& in) { in.keyDown(Key::W); },
        [](Input& in) {
            in.keyDown(Key::D);
            in.mouseMotion({3.0f, 4.0f});
        },
        [](Input& in) { in.keyDown(Key::W); },
        [](Input& in) {
            in.keyDown(Key::Space);
            in.keyUp(Key::Space);
        },
        [](Input&) {},
        [](Input& in) {
            in.keyUp(Key::W);
            in.keyUp(Key::D);
            in.mouseButtonDown(MouseButton::Left);
        },
        [](Input& in) {
            in.mouseMotion({-1.0f, 2.0f});
            in.mouseMotion({0.5f, 0.25f});
        },
        [](Input& in) { in.mouseButtonUp(MouseButton::Left); },
        [](Input&) {},
    };
    recorder_->startRecording();
    std::vector<Strings> live;
    for (const auto& feed : script) live.push_back(frame(feed));
    recorder_->stopRecording();
    ASSERT_NE(recorder_->capture(), nullptr);
    const InputCapture recorded = *recorder_->capture();
    // Nine key and button events of 16 bytes and three motions of 20 make 204. The repeated W and
    // both motions of one frame are stored as events of their own. The last event falls in the
    // eighth frame, so the silent ninth is not counted.
    EXPECT_EQ(recorded.text(), "capture: 12 events, 204 bytes, 8 frames");
    ASSERT_TRUE(recorder_->saveCaptureToFile(file("walk.capture")));

    auto& player = engine_.createObject("Player").addComponent<engine::InputRecorder>();
    ASSERT_TRUE(player.loadCaptureFromFile(file("walk.capture")));
    EXPECT_EQ(player.capture()->events(), recorded.events());
    EXPECT_EQ(player.capture()->text(), recorded.text());

    player.startReplay();
    std::vector<Strings> replayed;
    // The same number of frames with no live input: comparing frame by frame catches a callback
    // that comes early or late, and not just a missing one.
    for (std::size_t i = 0; i < script.size(); ++i) replayed.push_back(frame([](Input&) {}));
    EXPECT_EQ(replayed, live);
    EXPECT_FALSE(player.isReplaying());                        // it stops after its last frame
    EXPECT_EQ(player.capture()->events(), recorded.events());  // the replay's own input is not recorded
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(InputRecorderTest, DestroyingTheRecorderStopsObservingTheInput) {
    recorder_->startRecording();
    EXPECT_NE(engine_.input().observer(), nullptr);
    engine_.destroy(recorder_->gameObject());
    step();
    EXPECT_EQ(engine_.input().observer(), nullptr);
    frame([](engine::InputSystem& in) { in.keyDown(Key::W); });  // nothing left to call
}

TEST_F(InputRecorderTest, ALoadThatFailsLeavesNoCapture) {
    recorder_->startRecording();
    frame([](engine::InputSystem& in) { in.keyDown(Key::W); });
    ASSERT_NE(recorder_->capture(), nullptr);
    EXPECT_FALSE(recorder_->loadCaptureFromFile(file("missing.capture")));
    // The failed load also ends the running recording and drops what it held, so an old capture
    // cannot pass for the one asked for.
    EXPECT_EQ(recorder_->capture(), nullptr);
    EXPECT_FALSE(recorder_->isRecording());
    EXPECT_EQ(engine_.input().observer(), nullptr);
}

TEST(InputCapture, TheTextFormCountsEventsBytesAndFrames) {
    EXPECT_EQ(InputCapture().text(), "capture: 0 events, 0 bytes, 0 frames");
    EXPECT_EQ(captureOf({keyEvent(0, Kind::KeyDown, Key::E)}).text(), "capture: 1 event, 16 bytes, 1 frame");
    const InputCapture capture = smallCapture();
    EXPECT_EQ(capture.text(), "capture: 3 events, 52 bytes, 5 frames");
    // A file is a 24-byte header followed by the events, here 24 + 52 = 76 bytes.
    EXPECT_EQ(capture.encode().size(), 24u + capture.totalEventSizeInBytes());
}

TEST(InputCapture, AnEventOfAnEarlierFrameIsRefused) {
    InputCapture capture = captureOf({keyEvent(3, Kind::KeyDown, Key::A)});
    EXPECT_TRUE(capture.append(keyEvent(3, Kind::KeyUp, Key::A)));
    // Equal frames are fine, going back is not; the refused event leaves the count as it was.
    EXPECT_FALSE(capture.append(keyEvent(2, Kind::KeyDown, Key::B)));
    EXPECT_EQ(capture.eventCount(), 2u);
}

TEST(InputCapture, EveryKindRoundTripsThroughAFile) {
    // Frame 70000 does not fit in 16 bits, and the jump from frame 1 needs no events in between.
    const InputCapture capture = captureOf({
        keyEvent(0, Kind::KeyDown, Key::A),
        keyEvent(0, Kind::KeyUp, Key::Backspace),
        buttonEvent(1, Kind::MouseButtonDown, MouseButton::Middle),
        buttonEvent(70000, Kind::MouseButtonUp, MouseButton::Right),
        motionEvent(70000, {-0.0f, 1e-30f}),
    });
    const fs::path path = fs::temp_directory_path() / ("stormysea-capture-" + std::to_string(::getpid()));
    Log::clear();
    ASSERT_TRUE(capture.save(path));
    const auto loaded = InputCapture::load(path);
    // Removed before the checks on the result, so a failing one leaves no file behind; the process
    // id in the name keeps parallel runs apart.
    fs::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->events(), capture.events());
    // Compares the bytes as well, because -0.0 == 0.0 would hide a lost sign in the comparison of
    // events.
    EXPECT_EQ(loaded->encode(), capture.encode());
    EXPECT_TRUE(Log::entries().empty());
}

// The first event's fields, after the 24-byte header.
constexpr std::size_t kFirstEventSize = 24;
// An event begins with its size, frame and kind, four bytes each, and then its payload: the kind
// is at 24 + 8 = 32 and the key at 36. The header has the magic at 0, the version at 4, the event
// count at 8 and the total bytes of events at 16.
constexpr std::size_t kFirstEventKind = 32;
constexpr std::size_t kFirstEventKey = 36;

TEST(InputCapture, ABadFileLoadsAsNoCaptureWithOneLogLine) {
    const std::string good = smallCapture().encode();
    const auto with = [&](auto change) {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file at all
    };
    // The damage is mostly a single change to the 76-byte file. The added byte comes with a total
    // of 53 instead of 52, so the header agrees with the file's length and only the walk over the
    // three events finds the leftover. For frames going back, the second event moves to frame 7
    // while the third stays at 4.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"shorter than the header", good.substr(0, 23)},
        {"header only", good.substr(0, 24)},
        {"truncated event", good.substr(0, good.size() - 3)},
        {"a byte after the last event", with([](std::string& b) {
             b.push_back('\0');
             patchU64(b, 16, 53);
         })},
        {"event shorter than its header", with([](std::string& b) { patchU32(b, kFirstEventSize, 8); })},
        {"event size of zero", with([](std::string& b) { patchU32(b, kFirstEventSize, 0); })},
        {"event longer than the file", with([](std::string& b) { patchU32(b, kFirstEventSize, 0xFFFFFFFFu); })},
        {"event count larger than the file", with([](std::string& b) { patchU64(b, 8, 1ull << 40); })},
        {"event count one too many", with([](std::string& b) { patchU64(b, 8, 4); })},
        {"event bytes larger than the file", with([](std::string& b) { patchU64(b, 16, ~0ull); })},
        {"wrong magic", with([](std::string& b) { b[0] = 'X'; })},
        {"wrong version", with([](std::string& b) { patchU32(b, 4, 2); })},
        {"unknown kind", with([](std::string& b) { patchU32(b, kFirstEventKind, 9); })},
        {"payload of the wrong kind", with([](std::string& b) { patchU32(b, kFirstEventKind, 4); })},
        {"no such key", with([](std::string& b) { patchU32(b, kFirstEventKey, 200); })},
        {"frames going back", with([](std::string& b) { patchU32(b, 24 + 16 + 4, 7); })},
        {"garbage", std::string("not a capture: the notes someone saved under the wrong name\n")},
    };
    const fs::path path = fs::temp_directory_path() / ("stormysea-bad-capture-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A round must start without a file, or the case that writes none would find one.
        fs::remove(path);
        if (c.bytes) writeBytes(path, *c.bytes);
        Log::clear();
        EXPECT_FALSE(InputCapture::load(path).has_value());
        ASSERT_EQ(Log::entries().size(), 1u);
        EXPECT_EQ(Log::entries()[0].level, LogLevel::Error);
        EXPECT_NE(Log::entries()[0].text.find(path.string()), std::string::npos) << Log::entries()[0].text;
    }
    fs::remove(path);
    Log::clear();
}

// Mutations of a good file: each either loads as the very capture its bytes
// encode, or as none with one log line. A count taken on trust would make the
// loader's reservation throw, or the sanitiser abort on its size.
TEST(InputCapture, MutatedFilesNeverCrashTheLoader) {
    InputCapture capture;
    for (std::uint32_t i = 0; i < 24; ++i) {
        capture.append(keyEvent(i, i % 2 ? Kind::KeyUp : Kind::KeyDown, static_cast<Key>(i % 8)));
        capture.append(buttonEvent(i, Kind::MouseButtonDown, MouseButton::Right));
        capture.append(motionEvent(i, {static_cast<float>(i), -1.0f}));
    }
    const std::string good = capture.encode();
    // Values at which a count or size may overflow when multiplied or added: 2^62 events of 16
    // bytes come to 2^66, which wraps to 0 in 64 bits.
    constexpr std::uint64_t extremes[] = {0, 1, 11, 12, 0x7FFFFFFF, 0xFFFFFFFF, 1ull << 32, 1ull << 62, ~0ull};
    // A fixed seed repeats the same sequence, so a failing round can be run again.
    std::mt19937 random(20240611u);
    // n must be at least 1, as n - 1 would otherwise wrap to the largest size; the loop below
    // stops at an empty string, which has no byte to pick.
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    int loaded = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes = good;
        const std::size_t mutations = 1 + below(4);
        for (std::size_t m = 0; m < mutations && !bytes.empty(); ++m) {
            switch (below(5)) {
                case 0: bytes[below(bytes.size())] ^= static_cast<char>(1u << below(8)); break;
                case 1: bytes[below(bytes.size())] = static_cast<char>(below(256)); break;
                case 2: bytes.resize(below(bytes.size())); break;
                case 3: bytes.insert(below(bytes.size() + 1), 1, static_cast<char>(below(256))); break;
                case 4:
                    // An 8-byte patch can start at size - 7 places, just one for a string of 8
                    // bytes; for a shorter one the subtraction would give 0 or wrap.
                    if (bytes.size() >= 8)
                        patchU64(bytes, below(bytes.size() - 7), extremes[below(std::size(extremes))]);
                    break;
            }
        }
        Log::clear();
        const auto result = InputCapture::decode(bytes, "fuzz");
        if (result) {
            ++loaded;
            // Some changes still make a valid file, such as another motion value. Encoding it
            // again must give the very same bytes, so no byte may be ignored or silently
            // corrected.
            EXPECT_EQ(result->encode(), bytes) << "round " << round;
            EXPECT_TRUE(Log::entries().empty()) << "round " << round;
        } else {
            EXPECT_EQ(Log::entries().size(), 1u) << "round " << round;
        }
    }
    Log::clear();
    // Goes into the test report for information; no minimum is asserted.
    RecordProperty("mutations_that_still_loaded", loaded);
}

}  // namespace
