/*
 * Gives KeyValueStore the preferences' own format name, so that another store's file here reads as
 * corrupt.
 */
#include "engine/save/preference_store.h"

#include <utility>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : KeyValueStore(std::move(file), "stormysea-prefs", "preference store") {}

PreferenceStore& PreferenceStore::standard() { return standardStore<PreferenceStore>("prefs.json"); }

}  // namespace engine
