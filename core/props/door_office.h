#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "level/i_interactable.h"

// An office door that opens and closes on each use, refuses while locked and
// ignores the player for half a second after each toggle.
class Door_Office : public engine::Component, public I_Interactable {
public:
    bool isLocked = false;
    engine::AudioClipRef Audio_Open;
    engine::AudioClipRef Audio_Close;
    engine::AudioClipRef Audio_TryLockedDoor;
    engine::Handle<engine::AudioSource> AudioSource;

    void OnInteract() override;
    void SetIsLocked(bool _isLocked) { isLocked = _isLocked; }
    // Called by the closing clip, so that the sound matches the door's swing.
    void Anim_EventCloseDoor();
    bool callMethod(std::string_view methodName) override;

protected:
    void whenCreated() override;

private:
    engine::Routine InteractionLock();

    engine::Handle<engine::Animator> Animator;
    bool isOpen = false;
    static inline const std::int32_t IsOpen = engine::animatorHash("isOpen");
    bool isAnimating = false;
};
