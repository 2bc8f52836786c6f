/*
 * Publishes the rain as instance and switches its particles and its FollowPlayer together, both
 * taken from its own object.
 */
#include "core/rain_fx.h"

#include "core/follow_player.h"
#include "engine/scene/game_object.h"

void RainFX::whenCreated() {
    instance = this;
    ParticleRainFX = gameObject().getComponent<engine::ParticleSystem>();
    FollowPlayer = gameObject().getComponent<::FollowPlayer>();
}

void RainFX::SetMainRainFX_IsEnabled(bool _isEnabled) {
    if (_isEnabled)
        ParticleRainFX->play();
    else
        ParticleRainFX->stop();
    // Kept in step with the particles, so stopped rain does not go on following.
    FollowPlayer->SetIsEnabled(_isEnabled);
}
