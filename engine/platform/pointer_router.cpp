/*
 * Tracks each pressed pointer in a fixed slot from press to release. A press looks up what lies
 * beneath it once; later moves and the release go to the controls found then, wherever the finger
 * is by that time. A lifted slot stays occupied until frameStarting() clears it, so that its last
 * touchpad drag can still be read during the frame.
 */
#include "engine/platform/pointer_router.h"

#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"

namespace engine {

PointerRouter::Finger* PointerRouter::find(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.used && !f.lifted && f.id == id) return &f;
    return nullptr;
}

const PointerRouter::Finger* PointerRouter::find(std::int64_t id) const {
    return const_cast<PointerRouter*>(this)->find(id);
}

PointerRouter::Finger* PointerRouter::freeSlot() {
    for (Finger& f : fingers_)
        if (!f.used) return &f;
    return nullptr;
}

void PointerRouter::down(std::int64_t id, glm::vec2 point) {
    if (find(id) != nullptr) return;
    Finger* finger = freeSlot();
    // With all 12 slots taken the press is dropped, and its moves and release then find nothing.
    if (finger == nullptr) return;
    *finger = Finger{};
    finger->used = true;
    finger->id = id;
    finger->last = point;
    Image* hit = interface_->hitTest(point);
    GameObject* object = hit != nullptr ? &hit->gameObject() : nullptr;
    if (object != nullptr) {
        // The rectangle is fixed at the press, and steering measures against it until the finger
        // lifts.
        finger->rect = placedRect(*hit);
        finger->joystick = object->getComponent<OnScreenJoystick>();
        finger->touchpad = object->getComponent<OnScreenTouchpad>();
        finger->hold = object->getComponent<HoldArea>();
        if (auto* button = object->getComponent<OnScreenButton>()) button->press();
        if (HoldArea* hold = finger->hold.get()) hold->pointerDown();
        if (finger->joystick || finger->touchpad || finger->hold || object->getComponent<OnScreenButton>()) {
            steer(*finger, point);
            return;
        }
    }
    // The interface follows one finger at a time. A further one keeps its slot but drives nothing.
    for (const Finger& other : fingers_)
        if (other.used && !other.lifted && other.toInterface) return;
    finger->toInterface = true;
    interface_->pointerDown(point);
}

void PointerRouter::move(std::int64_t id, glm::vec2 point) {
    Finger* finger = find(id);
    if (finger == nullptr) return;
    if (OnScreenTouchpad* pad = finger->touchpad.get())
        pad->setValues(pad->values() + (point - finger->last) * screen_);
    finger->last = point;
    steer(*finger, point);
    if (finger->toInterface) interface_->pointerMove(point);
}

void PointerRouter::up(std::int64_t id, glm::vec2 point) {
    if (Finger* finger = find(id)) release(*finger, point);
}

void PointerRouter::steer(Finger& finger, glm::vec2 point) const {
    OnScreenJoystick* stick = finger.joystick.get();
    if (stick == nullptr) return;
    const glm::vec2 centre = (finger.rect.min + finger.rect.max) * 0.5f;
    // With edges at 0.1 and 0.3 the centre is 0.2 and the half 0.1, so a point at 0.25 gives 0.5.
    // Points outside give values beyond 1. The lower bound avoids dividing by zero.
    const glm::vec2 half = glm::max((finger.rect.max - finger.rect.min) * 0.5f, glm::vec2(1e-4f));
    stick->setAxes((point - centre) / half);
}

void PointerRouter::release(Finger& finger, glm::vec2 point) {
    // The touchpad is left alone here, while the stick returns to its centre at once.
    finger.lifted = true;
    if (OnScreenJoystick* stick = finger.joystick.get()) stick->setAxes(glm::vec2(0.0f));
    if (HoldArea* hold = finger.hold.get()) hold->pointerUp();
    if (finger.toInterface) interface_->pointerUp(point);
    finger.toInterface = false;
}

void PointerRouter::frameStarting() {
    for (Finger& f : fingers_) {
        if (!f.used) continue;
        // Must come before the slot is reset, which forgets the touchpad.
        if (OnScreenTouchpad* pad = f.touchpad.get()) pad->setValues(glm::vec2(0.0f));
        if (f.lifted) f = Finger{};
    }
}

}  // namespace engine
