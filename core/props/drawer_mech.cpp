/*
 * Flips the drawer's target state on a key press inside the volume, then moves a 0 to 1 timer
 * towards that state every frame and places the drawer by it.
 */
#include "core/props/drawer_mech.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

void DrawerMech::beforeFirstFrame() { drawerBool = false; }

void DrawerMech::onTriggerEnter(engine::Collider& other) { PlayerInside.Saw(other); }

void DrawerMech::onTriggerStay(engine::Collider& other) { PlayerInside.Saw(other); }

void DrawerMech::everyFrame() {
    if (PlayerInside.WasKeyEPressedInside()) drawerBool = !drawerBool;
    Slide();
}

// At constant speed: a full travel takes one second.
void DrawerMech::Slide() {
    moveSpeed = drawerBool ? 1.0f : -1.0f;
    // Clamping stops it at the ends: 0.9 plus a 0.25 second frame gives 1. A press midway reverses
    // from the current point.
    lerpTimer = std::clamp(lerpTimer + engine::Time::deltaTime() * moveSpeed, 0.0f, 1.0f);
    transform().setLocalPosition(ClosePosition + (OpenPosition - ClosePosition) * lerpTimer);
}
