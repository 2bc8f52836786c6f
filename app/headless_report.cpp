/*
 * Compares values read from the engine and the level's singletons with copies kept from the
 * previous look, and logs a line for what differs. Plain values go through report, positions
 * through reportPose and the fog through reportFog, and these differ in what they count as a
 * change. The copies are the only state, so a value that changes and changes back between two
 * looks leaves no line.
 */
#include "app/headless_report.h"

#include <cstdio>

#include "core/game_manager.h"
#include "core/rain_fx.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"

namespace {

// A state without a case here prints as "?" instead of failing, so a new GameState needs a case to
// be readable in the log.
const char* nameOf(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::Menu: return "Menu";
        case GameState::InGame: return "InGame";
        case GameState::StartScreen: return "StartScreen";
    }
    return "?";
}

const char* onOff(bool on) { return on ? "on" : "off"; }

// Text beyond 159 characters is cut, as snprintf keeps one of the 160 bytes for the final zero.
// The values pass through C varargs, so a std::string has to be given as c_str().
std::string format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

}  // namespace

// The first comparison is with the header's initial values: a level that starts with walking off
// logs nothing, since canMove_ starts false, while quality level 0 is logged, since quality_
// starts at -1.
template <class T, class Line>
void HeadlessReport::report(T& last, const T& now, Line&& line) {
    if (last == now) return;
    last = now;
    engine::Log::info(line());
}

// The step is measured from the previous call, not from the last logged place. At 60 frames a
// second, 0.5 in one frame is a speed of 30 a second. A first position within 0.5 of the origin
// counts as walking, because the stored one starts at zero.
void HeadlessReport::reportPose(glm::vec3& last, glm::vec3 now, const char* what) {
    // Walking moves a little each frame; a placement jumps.
    if (glm::length(now - last) < 0.5f) {
        // Small steps must be stored too: otherwise a walk of 0.1 a frame would add up and be
        // logged as a placement after some five frames.
        last = now;
        return;
    }
    last = now;
    engine::Log::info(format("%s placed at (%.2f, %.2f, %.2f)", what, now.x, now.y, now.z));
}

// Logs the end of a fog change, not its steps. With end distances 100, 90, 80, 80 over four calls,
// moving is false, true, true, false, and the fourth call logs the line. A jump within one frame
// is logged one call later.
void HeadlessReport::reportFog() {
    const auto& render = engine::Engine::current().renderSettings();
    const glm::vec2 now{render.fogStartDistance, render.fogEndDistance};
    // The first call has nothing to compare with. Without fogSeen_ the step from the initial zeros
    // would count as movement, and the second call could log a settling that never happened.
    const bool moving = fogSeen_ && now != fog_;
    fogSeen_ = true;
    if (fogMoving_ && !moving) engine::Log::info(format("Fog settled at %.1f to %.1f m", now.x, now.y));
    fogMoving_ = moving;
    fog_ = now;
}

void HeadlessReport::afterEveryFrame() {
    engine::Engine& e = engine::Engine::current();
    // The lambdas capture by reference and read the value again, which works because report runs
    // them before it returns.
    report(scene_, e.activeSceneName(), [&] { return "Scene \"" + e.activeSceneName() + "\" running"; });
    report(state_, GlobalVariablesManager::CurrentGameState,
           [&] { return std::string("Game state ") + nameOf(GlobalVariablesManager::CurrentGameState); });
    report(quality_, e.quality().level(), [&] {
        // The level is used as an index into names(), so the two must agree.
        return format("Quality level %d (%s)", e.quality().level(), e.quality().names()[e.quality().level()].c_str());
    });
    // A missing manager or object skips its check and leaves the stored value alone, so one that
    // comes back with the same value logs nothing.
    if (FadeManager::instance && FadeManager::instance->FadeNoir)
        report(overlayShown_, FadeManager::instance->FadeNoir->activeSelf(), [&] {
            return std::string("Fade overlay ") + (FadeManager::instance->FadeNoir->activeSelf() ? "shown" : "hidden");
        });
    if (PlayerMovement::instance)
        report(canMove_, PlayerMovement::instance->canMove,
               [&] { return std::string("Walking ") + onOff(PlayerMovement::instance->canMove); });
    if (MouseLook::instance)
        report(canLook_, MouseLook::instance->canLook,
               [&] { return std::string("Looking ") + onOff(MouseLook::instance->canLook); });
    if (SimpleInteractManager::instance)
        report(interaction_, SimpleInteractManager::instance->GetInteractionIsEnabled(), [&] {
            return std::string("Interaction ray ") + onOff(SimpleInteractManager::instance->GetInteractionIsEnabled());
        });
    if (PauseManager::instance && PauseManager::instance->Button_Pause)
        report(pauseButton_, PauseManager::instance->Button_Pause->activeSelf(), [&] {
            return std::string("Pause button ") +
                   (PauseManager::instance->Button_Pause->activeSelf() ? "shown" : "hidden");
        });
    if (AudioManager::instance && AudioManager::instance->MusicInGame)
        report(music_, AudioManager::instance->MusicInGame->isPlaying(), [&] {
            return std::string("In-game music ") +
                   (AudioManager::instance->MusicInGame->isPlaying() ? "playing" : "stopped");
        });
    // The source is checked as well as the area, since both the comparison and the line call
    // through it.
    if (GameManager::instance && GameManager::instance->AreaAudio_SoftWind &&
        GameManager::instance->AreaAudio_SoftWind->source() != nullptr)
        report(ambience_, GameManager::instance->AreaAudio_SoftWind->source()->isPlaying(), [&] {
            return std::string("Outdoor ambience ") +
                   (GameManager::instance->AreaAudio_SoftWind->source()->isPlaying() ? "playing" : "stopped");
        });
    if (RainFX::instance)
        if (auto* rain = RainFX::instance->gameObject().getComponent<engine::ParticleSystem>())
            report(rain_, rain->isPlaying(), [&] { return std::string("Main rain ") + onOff(rain->isPlaying()); });
    if (PlayerMovement::instance)
        report(landing_, PlayerMovement::instance->GetCanPlayLandingAudio(), [&] {
            return std::string("Landing sounds ") + onOff(PlayerMovement::instance->GetCanPlayLandingAudio());
        });
    if (GameManager::instance && GameManager::instance->Player) {
        reportPose(player_, GameManager::instance->Player->transform().position(), "Player");
        if (const auto* body = GameManager::instance->Player->getComponent<engine::CharacterController>())
            report(grounded_, body->isGrounded(),
                   [&] { return std::string("Player ") + (body->isGrounded() ? "on the ground" : "in the air"); });
    }
    if (RubberBoatController::instance)
        reportPose(boat_, RubberBoatController::instance->transform().position(), "Boat");
    reportFog();
}
