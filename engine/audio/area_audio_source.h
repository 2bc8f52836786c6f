#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource;
class GameObject;

// An ambient source bound to zones of the level. Every frame it writes its
// source's volume from its base volume (which the game reads and fades)
// times its zone and distance factors.
class AreaAudioSource : public Component {
public:
    float baseVolume = 1.0f;
    // Zone objects; with none the source is heard everywhere, otherwise only
    // while at least one of them is active.
    std::vector<Handle<GameObject>> zones;
    float distanceFactor = 1.0f;

    AudioSource* source() const { return source_; }
    float zoneFactor() const;

protected:
    void whenCreated() override;
    void afterEveryFrame() override;

private:
    AudioSource* source_ = nullptr;
};

}  // namespace engine
