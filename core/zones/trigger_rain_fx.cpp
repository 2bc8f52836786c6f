/*
 * Passes the flag on inverted, so its default of false turns the rain on.
 */
#include "core/zones/trigger_rain_fx.h"

#include "core/rain_fx.h"

void Trigger_RainFX::OnEventEnterTrigger() { RainFX::instance->SetMainRainFX_IsEnabled(!DisableRainFX); }
