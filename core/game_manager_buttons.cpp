#include <stdexcept>

#include "core/game_manager.h"
#include "core/landmarks/door_end.h"
#include "core/landmarks/stay_at_player_radius.h"
#include "core/monster_manager.h"
#include "player/rubber_boat_controller.h"

namespace {
bool isButtonColor(Button_Color color) { return color >= Button_Color::Red && color <= Button_Color::White; }

void switchOff(const engine::Handle<engine::GameObject>& object) { object->setActive(false); }

void startMarker(const engine::Handle<engine::GameObject>& landmark) {
    landmark->getComponent<StayAtPlayerRadius>()->StartUpdating();
}
}  // namespace

void GameManager::ActivationButton(Button_Color ActivatedButtonColor) {
    AudioSource_DoorsEnd->play();
    // Checked before counting, so that a bad colour cannot use up the third activation.
    if (!isButtonColor(ActivatedButtonColor)) throw std::invalid_argument("ActivatedButtonColor");
    ++NumberOfButtonsActivated;
    ApplyActivatedColor(ActivatedButtonColor);
    if (NumberOfButtonsActivated == 3) MonsterManager::instance->ActivateTriggerEvent_Monster_Appear_Far_EndArea();
}

// Opens the colour's door, hides its marker and arms the colour's own effect.
void GameManager::ApplyActivatedColor(Button_Color ActivatedButtonColor) {
    switch (ActivatedButtonColor) {
        case Button_Color::Red: Door_Red->OpenDoor(); break;
        case Button_Color::Yellow:
            Door_Yellow->OpenDoor();
            switchOff(Landmark_Yellow);
            break;
        case Button_Color::Green:
            Door_Green->OpenDoor();
            switchOff(Landmark_Green);
            RubberBoatController::instance->OnUseRubberBoat.add(*this, &GameManager::Event_OnUseRubberBoat);
            break;
        case Button_Color::Blue:
            Door_Blue->OpenDoor();
            switchOff(Landmark_Blue);
            switchOff(Landmark_Button_Blue_Cave);
            MonsterManager::instance->ActivateTriggerEvent_Monster_Audio_Roar();
            break;
        case Button_Color::Purple: Door_Purple->OpenDoor(); break;
        case Button_Color::White: Door_White->OpenDoor(); break;
    }
}

// The markers start at the first boarding only.
void GameManager::OnFirstTimeUseRubberBoat() {
    RubberBoatController::instance->OnUseRubberBoat.remove(*this, &GameManager::OnFirstTimeUseRubberBoat);
    for (const auto* landmark : {&Landmark_Red, &Landmark_Blue, &Landmark_Green, &Landmark_Yellow})
        startMarker(*landmark);
}

// Armed by the green button: the next boarding leads the boat out of the coral labyrinth.
void GameManager::Event_OnUseRubberBoat() {
    RubberBoatController::instance->OnUseRubberBoat.remove(*this, &GameManager::Event_OnUseRubberBoat);
    Start_AutoExit_CoralLabyrinth();
}
