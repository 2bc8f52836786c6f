#pragma once

#include "engine/physics/collider.h"

// Whether the player stood in a trigger volume at the latest physics step,
// kept from the volume's trigger callbacks. The owner reads it once per frame,
// so that a key press is neither lost in a frame without a physics step nor
// counted twice in a frame with two.
class PlayerInVolume {
public:
    // From the volume's entry and stay callbacks. A collider switched off
    // inside the volume leaves it without an exit, so presence is renewed at
    // every step rather than kept from entry to exit.
    void Saw(const engine::Collider& other);
    bool IsInside() const;
    // The key E went down this frame while the player stood inside.
    bool WasKeyEPressedInside() const;

private:
    int StepLastSeen = -1;
};
