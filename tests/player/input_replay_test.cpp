/*
 * Writes capture files of different quality, loads a scene whose InputReplay points at the file,
 * and checks the log lines and the capture that the recorder ends up with. buildLevel prepares
 * file and scene; the log is cleared after it, so start-up lines do not count. Frames are then
 * stepped by hand, since the loading happens some time after the start.
 */
#include "player/input_replay.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input_recorder.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::InputCapture;
using engine::InputEvent;
using engine::Log;
using engine::LogLevel;
using Strings = std::vector<std::string>;

Strings linesOf(LogLevel level) {
    Strings lines;
    for (const auto& entry : Log::entries())
        if (entry.level == level) lines.push_back(entry.text);
    return lines;
}

// The last event is on frame 4 and frames count from 0, so the loader reports 5 frames for these 3
// events.
std::string captureBytes() {
    InputCapture capture;
    capture.append({.frame = 0, .kind = InputEvent::Kind::KeyDown, .key = engine::Key::W});
    capture.append({.frame = 2, .kind = InputEvent::Kind::MouseMotion, .delta = {1.0f, 0.5f}});
    capture.append({.frame = 4, .kind = InputEvent::Kind::KeyUp, .key = engine::Key::W});
    return capture.encode();
}

class InputReplayTest : public EngineTest {
protected:
    // The level's replay object; `bytes` is the capture file's content (none: no file).
    void buildLevel(const std::optional<std::string>& bytes, bool withRecorder = true) {
        std::filesystem::create_directories(saveFolder_);
        const std::filesystem::path file = saveFolder_ / "level.capture";
        // The cases share one path, so a file left by the previous case would otherwise be found
        // by the one that expects none.
        std::filesystem::remove(file);
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the scene loads. Binary mode keeps them unchanged on Windows.
        if (bytes) std::ofstream(file, std::ios::binary) << *bytes;
        loadScene("Game", [&](engine::Scene& s) {
            engine::GameObject& object = s.createObject("InputReplay");
            // Without a recorder, recorder_ is not set and must not be dereferenced.
            if (withRecorder) recorder_ = &object.addComponent<engine::InputRecorder>();
            object.addComponent<InputReplay>().FilePath = file.string();
        });
    }

    engine::InputRecorder* recorder_ = nullptr;
};

TEST_F(InputReplayTest, TheLoaderLogsTheCaptureAndItsSizeTwoFramesAfterTheStart) {
    const std::string good = captureBytes();
    const std::string empty = InputCapture().encode();
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        Strings lines;
        std::size_t errors;
    };
    // A file that can't be loaded gives one error and an empty capture line, with no size line
    // after it. The garbled file has the length of a good one, so its length alone can't give it
    // away.
    const std::vector<Case> cases = {
        {"a good capture",
         good,
         {"InputRecorder.capture = capture: 3 events, 52 bytes, 5 frames", "InputRecorder.totalEventSizeInBytes = 52"},
         0},
        {"a capture without events",
         empty,
         {"InputRecorder.capture = capture: 0 events, 0 bytes, 0 frames", "InputRecorder.totalEventSizeInBytes = 0"},
         0},
        {"no file", std::nullopt, {"InputRecorder.capture = "}, 1},
        {"a truncated file", good.substr(0, good.size() - 1), {"InputRecorder.capture = "}, 1},
        {"a garbled file", std::string(good.size(), '\x5a'), {"InputRecorder.capture = "}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildLevel(c.bytes);
        Log::clear();
        step(2);
        // Two frames in, nothing may have been logged at Info level yet. The 200 frames that
        // follow last 3.3 s.
        EXPECT_TRUE(linesOf(LogLevel::Info).empty());
        step(200);  // beyond its 3 s wait
        EXPECT_EQ(linesOf(LogLevel::Info), c.lines);
        EXPECT_EQ(linesOf(LogLevel::Error).size(), c.errors);
        // A capture with no events still counts as loaded, so the pointer is null just in the
        // error cases.
        EXPECT_EQ(recorder_->capture() != nullptr, c.errors == 0);
    }
}

TEST_F(InputReplayTest, WithoutARecorderItLogsThatThereIsNoCapture) {
    buildLevel(captureBytes(), /*withRecorder=*/false);
    Log::clear();
    step(5);
    // One entry in total means that the missing recorder raises no error, and it is there within 5
    // frames.
    EXPECT_EQ(Log::entries().size(), 1u);
    EXPECT_EQ(linesOf(LogLevel::Info), Strings{"InputRecorder.capture = "});
}

}  // namespace
