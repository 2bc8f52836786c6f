/*
 * Gives tests of saving an empty folder and small helpers to write, read and count files in it.
 * SetUp names the folder after the process and the test, and TearDown deletes it. The log and the
 * file calls are shared by the whole process, so they are reset to keep one test from affecting
 * the next.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/save/file_calls.h"

namespace save_test {

namespace fs = std::filesystem;

inline int errorCount() {
    const auto& entries = engine::Log::entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const auto& e) { return e.level == engine::LogLevel::Error; }));
}

inline std::string readText(const fs::path& path) {
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The files beside `file` whose name starts with its name and `marker`.
inline int filesMarked(const fs::path& file, const std::string& marker) {
    // For save.json and the marker .tmp- this counts save.json.tmp-1 but not save.json itself.
    const std::string prefix = file.filename().string() + marker;
    int n = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) ++n;
    return n;
}

inline int temporariesOf(const fs::path& file) { return filesMarked(file, ".tmp-"); }

// A fresh folder per test, an empty log, and the real system calls put back after.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would make nested folders:
        // Seeds/Suite_Case/0 becomes Seeds_Suite_Case_0.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("stormysea_save_test_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::clear();
    }
    void TearDown() override {
        engine::fileCalls() = engine::FileCalls::system();
        // With an error code given, a failed removal is ignored instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::Log::clear();
    }

    fs::path file() const { return dir_ / "save.json"; }

    fs::path dir_;
};

}  // namespace save_test
