#pragma once

#include <filesystem>

#include "engine/save/key_value_store.h"

namespace engine {

// The platform's preferences, kept apart from the save store in a file of the
// format "stormysea-prefs" (for the behaviour, see KeyValueStore). Clearing the
// save store leaves them; only the developer tools clear both.
class PreferenceStore : public KeyValueStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    // The process-wide default store: `prefs.json` beside the default save
    // store's `save.json`, following setStandardDirectory() with it.
    static PreferenceStore& standard();
};

}  // namespace engine
