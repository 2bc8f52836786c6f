#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device and the application. On the desktop both
// flags are false; tests set them to run the mobile and editor branches.
enum class CursorLock { None, Confined, Locked };

struct Device {
    bool isMobilePlatform = false;
    bool isEditor = false;
    // The English name of the system language, or "Unknown"; set from the
    // environment by readSystem(), else left as tests and the defaults say.
    std::string systemLanguage = "English";
    int systemMemoryMB = 8192;
    CursorLock cursorLock = CursorLock::None;
    bool cursorVisible = true;
    // The drawable size in pixels: the window's when there is one.
    int screenWidth = 1280;
    int screenHeight = 720;

    // Fills the language and the memory from the running system.
    void readSystem();
    // Opens an external link through the engine's link opener.
    void openUrl(const std::string& url);
};

// The English name of a language code ("pt", "pt_BR", "de-AT"), or an empty
// view for a code we don't know.
std::string_view languageNameForCode(std::string_view code);

// The system language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first
// that is set and not empty: its language's English name, or "Unknown" for
// "C", "POSIX" and codes we don't know.
std::string systemLanguageFromEnvironment();

// The MemTotal line of /proc/meminfo's text, in megabytes.
std::optional<int> memoryMBFromMeminfo(std::string_view meminfo);

}  // namespace engine
