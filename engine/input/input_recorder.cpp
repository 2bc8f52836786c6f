/*
 * Encodes input events to a little-endian byte format, decodes them with checks on sizes, codes
 * and order, and records or replays them as the input system's observer. While recording, observer
 * calls become events stamped with the current frame number; while replaying, the start of a frame
 * sends that frame's events back to the input system. Both modes share one capture and one frame
 * counter, so attaching always ends the earlier mode first. Decoding builds a separate capture and
 * returns it only when all its events are accepted.
 */
#include "engine/input/input_recorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/save/atomic_file.h"

namespace engine {
namespace {

constexpr std::array<char, 4> kMagic{'S', 'S', 'I', 'C'};
constexpr std::uint32_t kVersion = 1;
// Magic 4, version 4, event count 8 and total event size 8 bytes.
constexpr std::size_t kHeaderSize = 24;
// Three u32 fields: size, frame and kind. The size field counts itself.
constexpr std::size_t kEventHeaderSize = 12;
// Rests on MouseMotion being the last enumerator; a kind added after it would be refused by
// decodeEvents until this names the new last one.
constexpr std::uint32_t kKindCount = static_cast<std::uint32_t>(InputEvent::Kind::MouseMotion) + 1;

void putU32(std::string& out, std::uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 300 is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void putU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Reads little-endian numbers; the caller checks the length first.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::uint64_t u64() { return take(8); }
    float f32() { return std::bit_cast<float>(u32()); }
    void skip(std::size_t count) { position_ += count; }

private:
    // Does no bounds check, so callers compare remaining() with the size they need before reading.
    std::uint64_t take(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[position_ + i])} << (8 * i);
        position_ += static_cast<std::size_t>(count);
        return value;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

std::string plural(std::uint64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

bool isKeyKind(InputEvent::Kind kind) { return kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp; }

bool isButtonKind(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::MouseButtonDown || kind == InputEvent::Kind::MouseButtonUp;
}

// The fields must be written in the order decodeEvents and decodePayload read them. A key or
// button event takes 16 bytes, a mouse motion 20.
void encodeEvent(std::string& out, const InputEvent& event) {
    putU32(out, static_cast<std::uint32_t>(InputCapture::encodedSize(event.kind)));
    putU32(out, event.frame);
    putU32(out, static_cast<std::uint32_t>(event.kind));
    if (isKeyKind(event.kind)) {
        putU32(out, static_cast<std::uint32_t>(event.key));
    } else if (isButtonKind(event.kind)) {
        putU32(out, static_cast<std::uint32_t>(event.button));
    } else {
        putU32(out, std::bit_cast<std::uint32_t>(event.delta.x));
        putU32(out, std::bit_cast<std::uint32_t>(event.delta.y));
    }
}

// The event's payload, once its size is known to fit; why it is refused otherwise.
std::optional<std::string> decodePayload(ByteReader& reader, std::size_t payloadSize, InputEvent& event) {
    // Cannot wrap, as encodedSize includes the event header; the result is 8 for a mouse motion
    // and 4 for the other kinds.
    const std::size_t expected = InputCapture::encodedSize(event.kind) - kEventHeaderSize;
    if (payloadSize != expected)
        return "has " + plural(payloadSize, "payload byte") + " where its kind has " + std::to_string(expected);
    if (isKeyKind(event.kind)) {
        const std::uint32_t code = reader.u32();
        // Key::Count is itself refused: it marks an unset key in InputEvent and is one past the
        // highest code accepted.
        if (code >= static_cast<std::uint32_t>(Key::Count)) return "names no key, code " + std::to_string(code);
        event.key = static_cast<Key>(code);
    } else if (isButtonKind(event.kind)) {
        const std::uint32_t code = reader.u32();
        if (code >= static_cast<std::uint32_t>(MouseButton::Count))
            return "names no mouse button, code " + std::to_string(code);
        event.button = static_cast<MouseButton>(code);
    } else {
        event.delta.x = reader.f32();
        event.delta.y = reader.f32();
        // NaN and infinity are valid bit patterns of a float, so a file can hold them even though
        // its sizes are right.
        if (!std::isfinite(event.delta.x) || !std::isfinite(event.delta.y))
            return "moves the mouse by a non-finite amount";
    }
    return std::nullopt;
}

// Why the events are refused, or nothing once they are all in `capture`.
std::optional<std::string> decodeEvents(ByteReader& reader, std::uint64_t count, InputCapture& capture) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string which = "event " + std::to_string(i);
        if (reader.remaining() < kEventHeaderSize) return which + " is cut off by the end of the file";
        const std::uint32_t size = reader.u32();
        // Must come before the subtraction of the header size below, which would wrap around for a
        // smaller size.
        if (size < kEventHeaderSize)
            return which + " is " + plural(size, "byte") + " long, shorter than its own header";
        // The four bytes of the size field are already consumed, so an event of size 16 needs 12
        // more.
        if (size - sizeof size > reader.remaining()) return which + " runs past the end of the file";
        InputEvent event;
        event.frame = reader.u32();
        const std::uint32_t kind = reader.u32();
        // Tested on the full 32 bits, before the cast: the enum is one byte wide, so 256 would
        // otherwise turn into kind 0, KeyDown.
        if (kind >= kKindCount) return which + " is of the unknown kind " + std::to_string(kind);
        event.kind = static_cast<InputEvent::Kind>(kind);
        if (auto why = decodePayload(reader, size - kEventHeaderSize, event)) return which + " " + *why;
        if (!capture.append(event)) return which + " goes back to an earlier frame";
    }
    // The header's byte total matched the data, but its event count may still be too low; the
    // leftover bytes show that.
    if (reader.remaining() != 0) return plural(reader.remaining(), "stray byte") + " after the last event";
    return std::nullopt;
}

}  // namespace

// --- the capture

std::uint64_t InputCapture::encodedSize(InputEvent::Kind kind) {
    return kEventHeaderSize + (kind == InputEvent::Kind::MouseMotion ? 8 : 4);
}

bool InputCapture::append(const InputEvent& event) {
    // Equal frames are accepted, since many events can fall in one frame. Replay depends on this
    // order, because it walks the list forward only.
    if (!events_.empty() && event.frame < events_.back().frame) return false;
    events_.push_back(event);
    totalEventBytes_ += encodedSize(event.kind);
    return true;
}

std::string InputCapture::text() const {
    return "capture: " + plural(eventCount(), "event") + ", " + plural(totalEventBytes_, "byte") + ", " +
           plural(frameCount(), "frame");
}

// The header needs no later patching, because append has kept the byte total up to date. A key
// event and a mouse motion give 24 + 16 + 20 = 60 bytes.
std::string InputCapture::encode() const {
    std::string out(kMagic.begin(), kMagic.end());
    putU32(out, kVersion);
    putU64(out, eventCount());
    putU64(out, totalEventBytes_);
    out.reserve(kHeaderSize + totalEventBytes_);
    for (const InputEvent& event : events_) encodeEvent(out, event);
    return out;
}

std::optional<InputCapture> InputCapture::decode(std::string_view bytes, std::string_view origin) {
    // Gives each refusal the same form of log line and the empty result, so that one failure logs
    // one error.
    const auto refuse = [&](const std::string& why) -> std::optional<InputCapture> {
        Log::error("Input capture " + std::string(origin) + " " + why + "; no capture is loaded");
        return std::nullopt;
    };
    if (bytes.empty()) return refuse("is empty");
    // The magic comparison and the header reads below rely on these 24 bytes being present.
    if (bytes.size() < kHeaderSize)
        return refuse("is " + plural(bytes.size(), "byte") + " long, too short for its header");
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return refuse("is not an input capture (wrong magic number)");
    ByteReader reader(bytes);
    reader.skip(kMagic.size());
    const std::uint32_t version = reader.u32();
    if (version != kVersion)
        return refuse("is of version " + std::to_string(version) +
                      ", which this build does not read (it reads version " + std::to_string(kVersion) + ")");
    const std::uint64_t count = reader.u64();
    const std::uint64_t totalBytes = reader.u64();
    // The declared sizes are checked against what is there before anything is allocated for them.
    if (totalBytes != reader.remaining())
        return refuse("declares " + plural(totalBytes, "byte") + " of events but holds " +
                      std::to_string(reader.remaining()));
    if (totalBytes > kMaxEventBytes)
        return refuse("holds more than the " + plural(kMaxEventBytes, "byte") + " of events allowed");
    // Dividing avoids the overflow that multiplying a huge count could cause. With 48 bytes of
    // events at most 4 headers fit, so a count of 5 is refused. This also bounds the reserve
    // below.
    if (count > totalBytes / kEventHeaderSize)
        return refuse("declares " + plural(count, "event") + ", more than its " + plural(totalBytes, "byte") +
                      " of events can hold");

    InputCapture capture;
    capture.events_.reserve(static_cast<std::size_t>(count));
    // append adds up the sizes again, so the capture's own total does not depend on the declared
    // one.
    if (const auto why = decodeEvents(reader, count, capture)) return refuse("is corrupt (" + *why + ")");
    return capture;
}

std::optional<InputCapture> InputCapture::load(const std::filesystem::path& file) {
    const auto refuse = [&](const std::string& why) -> std::optional<InputCapture> {
        Log::error("Input capture " + file.string() + " " + why + "; no capture is loaded");
        return std::nullopt;
    };
    // The limit is the largest file decode could accept, header included, so a bigger one is
    // refused without being decoded.
    const FileContent content = readWholeFile(file, kHeaderSize + kMaxEventBytes);
    switch (content.status) {
        // decode logs its own refusals under the file's name, so nothing is logged here.
        case FileContent::Status::Read: return decode(content.data, file.string());
        case FileContent::Status::Missing: return refuse("does not exist");
        case FileContent::Status::CannotOpen: return refuse("could not be opened (" + content.error + ")");
        case FileContent::Status::CannotRead: return refuse("could not be read (" + content.error + ")");
        case FileContent::Status::NotRegular: return refuse("is " + content.error);
        case FileContent::Status::TooLarge:
            return refuse("holds more than the " + plural(kMaxEventBytes, "byte") + " of events allowed");
    }
    return std::nullopt;
}

bool InputCapture::save(const std::filesystem::path& file) const {
    const WriteResult result = writeFileAtomically(file, encode());
    if (!result.replaced())
        Log::error("Input capture " + file.string() + " could not be written (" + result.error + ")");
    return result.replaced();
}

// --- the recorder

void InputRecorder::startRecording() {
    // Drops the capture held before, even if it was never saved.
    capture_.emplace();
    frame_ = 0;
    attach(Mode::Recording);
}

void InputRecorder::stopRecording() {
    // Guarded by mode, so that this call leaves a running replay alone; stopReplay does the same
    // for a recording.
    if (isRecording()) detach();
}

void InputRecorder::startReplay() {
    // The capture stays in place after a replay, so it can be replayed again from the start.
    if (!capture_) return;
    frame_ = 0;
    nextEvent_ = 0;
    attach(Mode::Replaying);
}

void InputRecorder::stopReplay() {
    if (isReplaying()) detach();
}

bool InputRecorder::loadCaptureFromFile(const std::filesystem::path& file) {
    // Comes before the capture is replaced, since both recording and replaying work on it through
    // capture_.
    detach();
    capture_ = InputCapture::load(file);
    return capture_.has_value();
}

bool InputRecorder::saveCaptureToFile(const std::filesystem::path& file) const {
    if (!capture_) {
        Log::error("Input capture " + file.string() + " was not written: the recorder holds no capture");
        return false;
    }
    return capture_->save(file);
}

void InputRecorder::detachFromWorld() { detach(); }

// Callers reset frame_ and, for a replay, nextEvent_ beforehand. Needs a running engine, whose
// input system is then observed until detach.
void InputRecorder::attach(Mode mode) {
    detach();
    system_ = &Engine::current().input();
    system_->setObserver(this);
    mode_ = mode;
}

void InputRecorder::detach() {
    // Another observer may have taken over in the meantime; it must not be removed by this
    // recorder. Calling detach when idle changes nothing.
    if (system_ != nullptr && system_->observer() == this) system_->setObserver(nullptr);
    system_ = nullptr;
    mode_ = Mode::Idle;
}

void InputRecorder::record(InputEvent event) {
    if (!isRecording()) return;  // the replay's own calls
    // Tested before appending, so the total never passes the limit decode enforces. The event that
    // would exceed it is left out, and the capture up to there is kept and can still be saved.
    if (capture_->totalEventSizeInBytes() + InputCapture::encodedSize(event.kind) > InputCapture::kMaxEventBytes) {
        Log::error("Input recording stopped: the capture reached the " + plural(InputCapture::kMaxEventBytes, "byte") +
                   " a capture file may hold");
        detach();
        return;
    }
    // The observer callbacks leave the frame unset; it is stamped here, in the one place they all
    // pass through.
    event.frame = frame_;
    capture_->append(event);
}

void InputRecorder::keyDown(Key key) { record({.kind = InputEvent::Kind::KeyDown, .key = key}); }

void InputRecorder::keyUp(Key key) { record({.kind = InputEvent::Kind::KeyUp, .key = key}); }

void InputRecorder::mouseButtonDown(MouseButton button) {
    record({.kind = InputEvent::Kind::MouseButtonDown, .button = button});
}

void InputRecorder::mouseButtonUp(MouseButton button) {
    record({.kind = InputEvent::Kind::MouseButtonUp, .button = button});
}

void InputRecorder::mouseMotion(glm::vec2 delta) { record({.kind = InputEvent::Kind::MouseMotion, .delta = delta}); }

// Counting after the replay step makes both modes number frames alike. An event recorded before
// the first call gets frame 0 and is replayed in the first call; one recorded between the first
// and second gets frame 1 and is replayed in the second.
void InputRecorder::frameStarting() {
    if (isReplaying()) replayFrame();
    ++frame_;
}

void InputRecorder::replayFrame() {
    const std::vector<InputEvent>& events = capture_->events();
    // Testing for equality is enough: frame_ starts at 0 and rises by one per call, and the events
    // are in frame order, so none is passed over. A frame without events leaves nextEvent_ where
    // it is.
    for (; nextEvent_ < events.size() && events[nextEvent_].frame == frame_; ++nextEvent_) {
        const InputEvent& event = events[nextEvent_];
        switch (event.kind) {
            case InputEvent::Kind::KeyDown: system_->keyDown(event.key); break;
            case InputEvent::Kind::KeyUp: system_->keyUp(event.key); break;
            case InputEvent::Kind::MouseButtonDown: system_->mouseButtonDown(event.button); break;
            case InputEvent::Kind::MouseButtonUp: system_->mouseButtonUp(event.button); break;
            case InputEvent::Kind::MouseMotion: system_->mouseMotion(event.delta); break;
        }
    }
    // Ends the replay in the same frame as its last event; an empty capture ends in its first
    // frame. It comes after the loop because detach clears system_, which the loop uses.
    if (nextEvent_ == events.size()) detach();
}

}  // namespace engine
