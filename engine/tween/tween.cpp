#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/base/block_pool.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    }
    return t;
}

Tween::Tween(float duration, Handle<Object> target)
    : duration_(ticksFromSeconds(std::max(0.0f, duration))),
      target_(target),
      hasTarget_(static_cast<bool>(target)),
      createdFrame_(Engine::current().frameCount()) {}

void Tween::restart() {
    elapsed_ = 0;
    delayElapsed_ = 0;
    complete_ = false;
    createdFrame_ = Engine::current().frameCount();
    if (!active_) {
        active_ = true;
        Engine::current().tweens().add(shared_from_this());
    }
}

void Tween::kill() { active_ = false; }

bool Tween::update(int frame, Ticks gameDelta, Ticks realDelta) {
    if (!active_) return false;
    if (hasTarget_ && !target_) {
        active_ = false;
        return false;
    }
    Ticks dt = frame == createdFrame_ ? 0 : (ignoreTimeScale_ ? realDelta : gameDelta);
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return true;
        dt = delayElapsed_ - delay_;
    }
    if (!begun_) {
        begin();
        begun_ = true;
    }
    elapsed_ = std::min(elapsed_ + dt, duration_);
    const float t = duration_ == 0 ? 1.0f : static_cast<float>(elapsed_) / static_cast<float>(duration_);
    apply(applyEase(ease_, t));
    if (elapsed_ < duration_) return true;
    active_ = false;
    complete_ = true;
    if (onComplete_) onComplete_();
    return false;
}

// Room for the tweens of a busy moment, so that starting one does not grow the lists.
TweenManager::TweenManager() {
    tweens_.reserve(kReserved);
    pass_.reserve(kReserved);
}

void TweenManager::add(TweenRef tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::update(int frame, Ticks gameDelta, Ticks realDelta) {
    // Completion steps may start new tweens; those begin with the next pass.
    pass_.swap(tweens_);
    tweens_.clear();
    for (auto& t : pass_)
        if (t->update(frame, gameDelta, realDelta)) tweens_.push_back(std::move(t));
    pass_.clear();
}

namespace {

template <class V>
class ValueTween final : public Tween {
public:
    using Lerp = V (*)(const V&, const V&, float);
    ValueTween(std::function<V()> get, std::function<void(V)> set, V to, float duration, Handle<Object> target,
               Lerp lerp)
        : Tween(duration, target), get_(std::move(get)), set_(std::move(set)), to_(to), lerp_(lerp) {}

protected:
    void begin() override { from_ = get_(); }
    void apply(float eased) override { set_(lerp_(from_, to_, eased)); }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{};
    V to_;
    Lerp lerp_;
};

float lerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }
glm::vec3 lerpVec(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
glm::quat slerpQuat(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

template <class V>
TweenRef make(std::function<V()> get, std::function<void(V)> set, V to, float duration, Handle<Object> target,
              typename ValueTween<V>::Lerp lerp) {
    auto t = std::allocate_shared<ValueTween<V>>(BlockAllocator<ValueTween<V>>(), std::move(get), std::move(set), to,
                                                 duration, target, lerp);
    Engine::current().tweens().add(t);
    return t;
}

}  // namespace

namespace tween {

TweenRef value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
               Handle<Object> target) {
    return make<float>(std::move(get), std::move(set), to, duration, target, lerpFloat);
}

TweenRef volume(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return make<float>([s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, std::clamp(to, 0.0f, 1.0f),
                       duration, Handle<Object>(source), lerpFloat);
}

TweenRef opacity(Image& image, float to, float duration) {
    Image* i = &image;
    return make<float>([i] { return i->color().a; },
                       [i](float a) {
                           glm::vec4 c = i->color();
                           c.a = a;
                           i->setColor(c);
                       },
                       to, duration, Handle<Object>(image), lerpFloat);
}

TweenRef scale(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return make<glm::vec3>([t] { return t->localScale(); }, [t](glm::vec3 v) { t->setLocalScale(v); }, to, duration,
                           Handle<Object>(transform.gameObject()), lerpVec);
}

TweenRef move(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return make<glm::vec3>([t] { return t->position(); }, [t](glm::vec3 v) { t->setPosition(v); }, to, duration,
                           Handle<Object>(transform.gameObject()), lerpVec);
}

TweenRef moveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return make<float>([t] { return t->position().y; },
                       [t](float v) {
                           glm::vec3 p = t->position();
                           p.y = v;
                           t->setPosition(p);
                       },
                       y, duration, Handle<Object>(transform.gameObject()), lerpFloat);
}

TweenRef turnTowards(Transform& transform, glm::vec3 point, float duration) {
    Transform* t = &transform;
    glm::vec3 direction = point - transform.position();
    direction.y = 0.0f;
    const glm::quat to = glm::dot(direction, direction) > 1e-12f ? lookRotation(direction) : transform.rotation();
    return make<glm::quat>([t] { return t->rotation(); }, [t](glm::quat q) { t->setRotation(q); }, to, duration,
                           Handle<Object>(transform.gameObject()), slerpQuat);
}

}  // namespace tween
}  // namespace engine
