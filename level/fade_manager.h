#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

// The one full-screen fader of the run: every fade is a tween of the
// opacity of one overlay image, drawn above every canvas of every scene.
class FadeManager : public engine::Component {
public:
    static inline engine::Handle<FadeManager> instance;

    engine::Handle<engine::GameObject> FadeNoir;

    void FadeToBlack(float FadeDuration);
    void FadeToWhite(float FadeDuration);
    void Start_FirstFadeToWhite();

protected:
    void whenCreated() override;

private:
    engine::Routine Routine_FadeToWhite(float FadeDuration);
    engine::Routine FirstFadeToWhite();
    void SetOverlayColor(float grey, float opacity);
    void HideOverlay();

    engine::Handle<engine::Image> FadeNoirImage;
};
