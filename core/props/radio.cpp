/*
 * Repeated uses click again, but nothing here restarts the radio.
 */
#include "core/props/radio.h"

void Radio::OnInteract() {
    AudioSource_Button->play();
    AudioSource_Radio->stop();
    SphereLightRenderer->material = Mat_LightBlack;
}
