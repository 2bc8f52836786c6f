/*
 * Sets the format and file names that tell saves from preferences; KeyValueStore does the rest.
 */
#include "engine/save/save_store.h"

#include <utility>

namespace engine {

SaveStore::SaveStore(std::filesystem::path file) : KeyValueStore(std::move(file), "stormysea-save", "save store") {}

SaveStore& SaveStore::standard() { return standardStore<SaveStore>("save.json"); }

}  // namespace engine
