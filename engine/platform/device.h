#pragma once

#include <string>
#include <vector>

namespace engine {

// What the game asks of the device and the application. On the desktop both
// flags are false; tests set them to run the mobile and editor branches.
enum class CursorLock { None, Confined, Locked };

struct Device {
    bool isMobilePlatform = false;
    bool isEditor = false;
    std::string systemLanguage = "English";
    int systemMemoryMB = 8192;
    std::vector<std::string> openedUrls;  // every external link the game opened
    CursorLock cursorLock = CursorLock::None;
    bool cursorVisible = true;

    void openUrl(const std::string& url) { openedUrls.push_back(url); }
};

}  // namespace engine
