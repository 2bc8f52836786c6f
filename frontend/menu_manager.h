#pragma once

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// The main menu: marks the run as being in the menu, asks for the banner,
// fades in with the menu music, offers Play after 2 s and launches the level.
class MenuManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> MainMenu;
    engine::AudioClipRef Click_Confirm;

    void OnClickButton_PLAY();

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    engine::Routine OpenMenu();
    engine::Routine LaunchGame();

    engine::Handle<engine::AudioSource> AudioSource;
};
