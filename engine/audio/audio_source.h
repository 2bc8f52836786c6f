#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

AudioClipRef makeClip(std::string name, float lengthSeconds);

// A sound player. Playback runs on real time: pausing the game does not pause it.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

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

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;
    Ticks position_ = 0;
    int playCount_ = 0;
    int playFrame_ = -1;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
