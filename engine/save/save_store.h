#pragma once

#include <filesystem>

#include "engine/save/key_value_store.h"

namespace engine {

// The game's settings and progress, in a file of the format "stormysea-save"
// (for the behaviour, see KeyValueStore).
class SaveStore : public KeyValueStore {
public:
    explicit SaveStore(std::filesystem::path file);

    // The process-wide default store: `<defaultDirectory()>/save.json`, or
    // `<folder>/save.json` after setStandardDirectory(folder). The object lives
    // for the whole program, so a reference to it never dangles.
    static SaveStore& standard();
};

}  // namespace engine
