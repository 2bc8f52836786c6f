#include "player/rubber_boat_controller.h"

#include "engine/tween/tween.h"

void RubberBoatController::SetReflectionProbeIntensity(float intensity) {
    engine::ReflectionProbe* probe = ReflectionProbe.get();
    engine::tween::value([probe] { return probe->intensity; }, [probe](float v) { probe->intensity = v; }, intensity,
                         kReflectionTweenSeconds, engine::Handle<engine::Object>(*probe));
}
