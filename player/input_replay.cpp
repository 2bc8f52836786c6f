#include "player/input_replay.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

void InputReplay::whenCreated() { InputRecorder = gameObject().getComponent<engine::InputRecorder>(); }

void InputReplay::beforeFirstFrame() { startRoutine(LoadCapture()); }

// A missing recorder or a file that is no capture both read as "no capture": the first line, then the end.
engine::Routine InputReplay::LoadCapture() {
    co_await engine::nextFrame();
    if (InputRecorder) InputRecorder->loadCaptureFromFile(FilePath);
    co_await engine::nextFrame();
    const engine::InputCapture* capture = InputRecorder ? InputRecorder->capture() : nullptr;
    engine::Log::info("InputRecorder.capture = " + (capture != nullptr ? capture->text() : std::string()));
    if (capture == nullptr) co_return;
    engine::Log::info("InputRecorder.totalEventSizeInBytes = " + std::to_string(capture->totalEventSizeInBytes()));
    co_await engine::waitForSeconds(3.0f);
}
