#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/input/input_recorder.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

// A developer tool: shortly after the level starts, loads a recorded input
// capture from FilePath into the input recorder beside it and logs what it got.
// It replays nothing; the capture stays with the recorder.
class InputReplay : public engine::Component {
public:
    engine::Handle<engine::InputRecorder> InputRecorder;
    std::string FilePath;

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    engine::Routine LoadCapture();
};
