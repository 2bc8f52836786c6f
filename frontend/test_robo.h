#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"

// The automatic quality test run: drives the player by the touch controls,
// clears the screen and steps through the graphics quality levels on a fixed
// timetable, naming each in a label and in the log.
class TestRobo : public engine::Component {
public:
    // The player object, carrying PlayerMovement and MouseLook.
    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::Text> QualityText;

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    engine::Routine RunTest();
    void HideInGameUI() const;
    void SwitchQualityLevel(int index) const;
    void ShowCurrentQualityName() const;
};
