/*
 * Runs the base set-up, which fetches the Animator, then publishes itself.
 */
#include "core/props/main_door_office.h"

void MainDoor_Office::whenCreated() {
    Door_Office::whenCreated();
    instance = this;
}
