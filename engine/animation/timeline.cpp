/*
 * Advances a clock each frame and calls, in list order, the receivers whose times it has just
 * passed.
 */
#include "engine/animation/timeline.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

void TimelinePlayer::play() {
    playing_ = true;
    time_ = 0.0f;
    // A signal at the very start fires at once.
    for (const auto& signal : signals)
        if (signal.time <= 0.0f && signal.receiver) signal.receiver();
}

void TimelinePlayer::everyFrame() {
    if (!playing_) return;
    const float before = time_;
    time_ = std::min(time_ + Time::deltaTime(), length);
    // Open at the start and closed at the end: a step from 1.0 to 1.5 fires a signal at 1.5 but
    // not one at 1.0, which the step before already covered.
    for (const auto& signal : signals)
        if (signal.time > before && signal.time <= time_ && signal.receiver) signal.receiver();
    if (time_ >= length) playing_ = false;
}

}  // namespace engine
