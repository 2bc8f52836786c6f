/*
 * Declares the rain component that the zone hooks reach through a static handle, valid once
 * whenCreated has run.
 */
#pragma once

#include "engine/base/object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

class FollowPlayer;

// The main rain around the player.
class RainFX : public engine::Component {
public:
    static inline engine::Handle<RainFX> instance;

    void SetMainRainFX_IsEnabled(bool _isEnabled);

protected:
    void whenCreated() override;

private:
    engine::Handle<engine::ParticleSystem> ParticleRainFX;
    // The leading :: names the class, since the member shares its name.
    engine::Handle<::FollowPlayer> FollowPlayer;
};
