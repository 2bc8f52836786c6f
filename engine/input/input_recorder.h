#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_system.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace engine {

// One call made to the input system.
struct InputEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, MouseButtonDown, MouseButtonUp, MouseMotion };

    std::uint32_t frame = 0;  // counted from the first frame of the recording
    Kind kind = Kind::KeyDown;
    Key key = Key::Count;                     // for the key kinds
    MouseButton button = MouseButton::Count;  // for the mouse button kinds
    glm::vec2 delta{0.0f};                    // for MouseMotion

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// A recorded stretch of input: its events in frame order.
//
// The file, all numbers little-endian:
//   header (24 bytes): magic "SSIC", u32 version, u64 event count, u64 total size of the events in bytes
//   each event: u32 size of the event in bytes (its header included), u32 frame, u32 kind, then its
//   payload: u32 key code or u32 mouse button code, or f32 x, f32 y of a mouse motion.
// The codes are the values of Key and MouseButton, so renumbering those needs a new version.
class InputCapture {
public:
    // What a loader allocates at most, whatever a file declares.
    static constexpr std::uint64_t kMaxEventBytes = 64u * 1024u * 1024u;

    // An event of an earlier frame than the last one's is refused (false).
    bool append(const InputEvent& event);

    const std::vector<InputEvent>& events() const { return events_; }
    std::uint64_t eventCount() const { return events_.size(); }
    // As they take up in the file, their headers included.
    std::uint64_t totalEventSizeInBytes() const { return totalEventBytes_; }
    // The frames from the first up to that of the last event.
    std::uint64_t frameCount() const { return events_.empty() ? 0 : std::uint64_t{events_.back().frame} + 1; }
    // For the log: "capture: 120 events, 2400 bytes, 300 frames".
    std::string text() const;

    std::string encode() const;
    // Nothing, with one error in the log naming `origin`, when `bytes` are
    // not a whole, well-formed capture.
    static std::optional<InputCapture> decode(std::string_view bytes, std::string_view origin);
    // Nothing, with one error in the log, when the file is missing, unreadable or not a good capture.
    static std::optional<InputCapture> load(const std::filesystem::path& file);
    // Written atomically; false with an error in the log when that failed.
    bool save(const std::filesystem::path& file) const;

    static std::uint64_t encodedSize(InputEvent::Kind kind);

private:
    std::vector<InputEvent> events_;
    std::uint64_t totalEventBytes_ = 0;
};

// Records the running engine's input into a capture, keeps a capture loaded
// from a file, and replays its capture into the input system, each event in
// the update of its own frame. It observes the input system while recording
// or replaying, one of the two at a time; starting either takes the input
// system's observer over.
class InputRecorder : public Component, private InputObserver {
public:
    // A new capture from now on: what is given before the next frame's update is frame 0.
    void startRecording();
    void stopRecording();
    bool isRecording() const { return mode_ == Mode::Recording; }

    // From the next frame's update on; it stops by itself after the last event's frame.
    // Without a capture nothing starts.
    void startReplay();
    void stopReplay();
    bool isReplaying() const { return mode_ == Mode::Replaying; }

    // The capture recorded or loaded last, or nothing.
    const InputCapture* capture() const { return capture_ ? &*capture_ : nullptr; }
    // Replaces the capture with the file's; a file that is no good capture
    // leaves none, with one error in the log. Stops a recording or replay.
    bool loadCaptureFromFile(const std::filesystem::path& file);
    // False, with an error in the log, when there is no capture or the write failed.
    bool saveCaptureToFile(const std::filesystem::path& file) const;

protected:
    void detachFromWorld() override;

private:
    enum class Mode { Idle, Recording, Replaying };

    void attach(Mode mode);
    void detach();
    void record(InputEvent event);
    void replayFrame();

    void keyDown(Key key) override;
    void keyUp(Key key) override;
    void mouseButtonDown(MouseButton button) override;
    void mouseButtonUp(MouseButton button) override;
    void mouseMotion(glm::vec2 delta) override;
    void frameStarting() override;

    std::optional<InputCapture> capture_;
    Mode mode_ = Mode::Idle;
    InputSystem* system_ = nullptr;  // the one observed
    std::uint32_t frame_ = 0;        // of the recording or the replay
    std::size_t nextEvent_ = 0;      // of the replay
};

}  // namespace engine
