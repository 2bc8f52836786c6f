#pragma once

// What the interaction ray activates. An implementer is also an
// engine::Component, so that the ray finds it on the object it hits.
class I_Interactable {
public:
    virtual ~I_Interactable() = default;
    virtual void OnInteract() {}
};
