// Loads any bytes as a save file, then checks that what loaded saves and
// loads again to the very same values (the written file is their full account).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/log.h"
#include "engine/save/file_calls.h"
#include "engine/save/save_store.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;

// A key the inputs are unlikely to hold, saved to make the store write what it loaded.
constexpr const char* kMarker = "\x01 fuzz marker";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "stormysea-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        // Flushing to disk proves nothing here and costs most of the time.
        engine::fileCalls().fsync = [](int) { return 0; };
        return fs::path(pattern);
    }();
    return made;
}

// Saves the marker and returns the file it wrote.
std::string resave(const fs::path& file) {
    SaveStore store(file);
    store.saveBool(kMarker, true);
    require(store.lastWrite() == SaveStore::WriteState::Durable, "a loaded store saves");
    return readText(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "save.json";
    fs::remove_all(folder());
    fs::create_directory(folder());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log::clear();
    const std::string written = resave(file);
    engine::Log::clear();
    const std::string again = resave(file);
    require(engine::Log::entries().empty(), "what the store wrote reads back without a complaint");
    require(again == written, "what loads re-saves to the same values");
    return 0;
}
