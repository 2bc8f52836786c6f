#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace engine {

// A sound player. Playback runs on real time: pausing the game does not pause it.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;
    // 0: heard flat (music, the interface); 1: heard from where the source is,
    // relative to the listening camera.
    float spatialBlend = 0.0f;
    // Placed sources are at full volume within minDistance and fall off as
    // minDistance / distance out to maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    struct OneShot {
        AudioClipRef clip;
        float volumeScale;
        int frame;
    };

    // From the start, restarting a clip that plays.
    void play();
    void stop();
    // Plays a clip beside the main one, at the source's volume times the scale.
    void playOneShot(AudioClipRef oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }

    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    float playbackTime() const { return static_cast<float>(secondsFromTicks(position_)); }

    int playCount() const { return playCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

protected:
    void whenEnabled() override;
    void whenDisabled() override;
    void afterEveryFrame() override;
    void attachToWorld() override;
    void detachFromWorld() override;

private:
    friend class AudioSystem;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;
    Ticks position_ = 0;
    int playCount_ = 0;
    int stopCount_ = 0;  // stops asked for, not the clip's own end
    int oneShotCount_ = 0;
    int playFrame_ = -1;
    int mixSlot_ = -1;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
