#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/object.h"
#include "engine/time/clock.h"

namespace engine {

class AudioSource;
class Image;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

float applyEase(Ease ease, float t);

// A value moving from where it stands when the tween starts (after its delay)
// to a target over a duration. Out-quadratic on game time unless told otherwise.
// Tweens on one target are not exclusive; a tween whose target is destroyed
// ends without its completion step.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(float duration, Handle<Object> target);
    virtual ~Tween() = default;

    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& setDelay(float seconds) {
        delay_ = ticksFromSeconds(seconds);
        return *this;
    }
    Tween& setIgnoreTimeScale(bool ignore = true) {
        ignoreTimeScale_ = ignore;
        return *this;
    }
    Tween& onComplete(std::function<void()> step) {
        onComplete_ = std::move(step);
        return *this;
    }

    // Prepared tweens are created paused, kept by their owner and replayed
    // with restart(); they take their start value at the first run only.
    Tween& pause() {
        active_ = false;
        return *this;
    }
    // Runs the tween again from its first start value, with its delay.
    void restart();
    void kill();
    bool isActive() const { return active_; }
    bool isComplete() const { return complete_; }
    float duration() const { return static_cast<float>(secondsFromTicks(duration_)); }

protected:
    virtual void begin() = 0;
    virtual void apply(float eased) = 0;

private:
    friend class TweenManager;
    // Returns false once the tween is over.
    bool update(int frame, Ticks gameDelta, Ticks realDelta);

    Ticks duration_;
    Ticks delay_ = 0;
    Ticks elapsed_ = 0;
    Ticks delayElapsed_ = 0;
    Handle<Object> target_;
    bool hasTarget_;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool begun_ = false;
    bool active_ = true;
    bool complete_ = false;
    int createdFrame_ = 0;
    std::function<void()> onComplete_;
};

using TweenRef = std::shared_ptr<Tween>;

class TweenManager {
public:
    TweenManager();
    void add(TweenRef tween);
    void update(int frame, Ticks gameDelta, Ticks realDelta);
    int activeCount() const { return static_cast<int>(tweens_.size()); }

private:
    static constexpr std::size_t kReserved = 64;
    std::vector<TweenRef> tweens_;
    std::vector<TweenRef> pass_;
};

// The tweens the game uses.
namespace tween {

TweenRef value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
               Handle<Object> target = {});
// Volume is clamped to 0..1, target included.
TweenRef volume(AudioSource& source, float to, float duration);
TweenRef opacity(Image& image, float to, float duration);
TweenRef scale(Transform& transform, glm::vec3 to, float duration);
TweenRef move(Transform& transform, glm::vec3 to, float duration);
TweenRef moveY(Transform& transform, float y, float duration);
// Turns about the y axis only, to face the point.
TweenRef turnTowards(Transform& transform, glm::vec3 point, float duration);

}  // namespace tween

}  // namespace engine
