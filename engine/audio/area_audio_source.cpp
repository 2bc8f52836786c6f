/*
 * Rewrites an attached source's volume every frame, so a volume set directly on that source does
 * not last; change baseVolume instead.
 */
#include "engine/audio/area_audio_source.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

namespace engine {

void AreaAudioSource::whenCreated() { source_ = gameObject().getComponent<AudioSource>(); }

float AreaAudioSource::zoneFactor() const {
    if (zones.empty()) return 1.0f;
    // An empty handle counts as inactive: if every listed zone is gone the source is silent, not
    // heard everywhere.
    const bool inZone = std::any_of(zones.begin(), zones.end(),
                                    [](const Handle<GameObject>& zone) { return zone && zone->activeInHierarchy(); });
    return inZone ? 1.0f : 0.0f;
}

void AreaAudioSource::afterEveryFrame() {
    if (source_ != nullptr) source_->setVolume(baseVolume * zoneFactor() * distanceFactor);
}

}  // namespace engine
