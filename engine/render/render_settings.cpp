/*
 * Starts at the highest of three levels and counts every accepted change, even to the level
 * already set; a refused index alters nothing.
 */
#include "engine/render/render_settings.h"

#include "engine/base/log.h"

namespace engine {

QualitySettings::QualitySettings() : names_{"Performance", "Balanced", "Quality"}, level_(2) {}

bool QualitySettings::setLevel(int index) {
    if (index < 0 || index >= count()) {
        Log::error("Quality level " + std::to_string(index) + " does not exist");
        return false;
    }
    level_ = index;
    ++changes_;
    return true;
}

}  // namespace engine
