/*
 * Runs a fixed sequence of quality levels without anyone at the controls. whenCreated switches the
 * player's components to touch input, then the first frame starts RunTest, which hides the
 * interface, waits for the scene to settle and walks through kTimetable. Each step goes through
 * SwitchQualityLevel, which updates the label and the log together.
 */
#include "frontend/test_robo.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "frontend/pause_manager.h"
#include "level/level_director.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"

namespace {

struct QualityStep {
    int qualityLevel;
    float waitAfter;  // seconds of game time; the last step has none
};

// Counted from the first step, the changes fall at 0, 10, 20, 35, 55, 70, 90 and 105 seconds.
// Level 0 follows each higher level.
constexpr std::array<QualityStep, 8> kTimetable{{
    {1, 10.0f},
    {0, 10.0f},
    {2, 15.0f},
    {0, 20.0f},
    {2, 15.0f},
    {0, 20.0f},
    {2, 15.0f},
    {0, 0.0f},
}};

}  // namespace

// Set at creation so that every reader, from its own first frame on, follows
// the touch controls, even on the desktop.
void TestRobo::whenCreated() {
    if (!Player) return;
    if (auto* movement = Player->getComponent<PlayerMovement>()) movement->UseMobileInput = true;
    if (auto* look = Player->getComponent<MouseLook>()) look->UseMobileInput = true;
}

void TestRobo::beforeFirstFrame() { startRoutine(RunTest()); }

// The waits before the loop add up to 1 + 1 + 5 = 7 seconds, so the last change comes about 112
// seconds after the start.
engine::Routine TestRobo::RunTest() {
    co_await engine::nextFrame();
    HideInGameUI();
    co_await engine::waitForSeconds(1.0f);

    if (PauseManager::instance) PauseManager::instance->gameObject().setActive(false);
    ShowCurrentQualityName();
    co_await engine::waitForSeconds(1.0f);

    // The start-up may have shown the interface again meanwhile.
    HideInGameUI();
    co_await engine::waitForSeconds(5.0f);

    for (std::size_t i = 0; i < kTimetable.size(); ++i) {
        SwitchQualityLevel(kTimetable[i].qualityLevel);
        // At the last step i + 1 is 8, the size of the table, so the routine ends without waiting
        // and level 0 stays set.
        if (i + 1 < kTimetable.size()) co_await engine::waitForSeconds(kTimetable[i].waitAfter);
    }
}

void TestRobo::HideInGameUI() const {
    if (LevelDirector::instance && LevelDirector::instance->InGameUI)
        LevelDirector::instance->InGameUI->setActive(false);
}

void TestRobo::SwitchQualityLevel(int index) const {
    engine::QualitySettings& quality = engine::Engine::current().quality();
    quality.setLevel(index);
    ShowCurrentQualityName();
    // The name is looked up by the level read back from the settings, so the log tells what is in
    // force and not merely what was asked for.
    engine::Log::info("Set QualityLevel to " + quality.names()[quality.level()]);
}

void TestRobo::ShowCurrentQualityName() const {
    const engine::QualitySettings& quality = engine::Engine::current().quality();
    if (QualityText) QualityText->setText(quality.names()[quality.level()]);
}
