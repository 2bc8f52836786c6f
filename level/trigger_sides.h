#pragma once

#include <cstdint>

// The side from which a hazard was approached; it picks the respawn point.
// A hole has three points: there TriggerSideD counts as TriggerSideA.
enum class TriggerSides : std::int32_t { TriggerSideA = 0, TriggerSideB = 1, TriggerSideC = 2, TriggerSideD = 3 };
