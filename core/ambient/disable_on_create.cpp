/*
 * Deactivates the object during its creation, unless NotActive is set.
 */
#include "core/ambient/disable_on_create.h"

#include "engine/scene/game_object.h"

void DisableOnCreate::whenCreated() {
    if (!NotActive) gameObject().setActive(false);
}
