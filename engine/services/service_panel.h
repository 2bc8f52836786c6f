#pragma once

#include <functional>
#include <string>

#include "engine/base/object.h"
#include "engine/ui/image.h"

namespace engine {

class GameObject;

// What a service draws over the game: an element on a canvas above every
// canvas of the game (the fader's included), kept across scene loads. Like
// the real thing, it takes the touches that land on it.
class ServicePanel {
public:
    static constexpr int kSortOrder = 40000;
    static constexpr ScreenRect kFullScreen{};

    // Shows the panel over `rect` (replacing one shown before); a click on it
    // runs `onClick`.
    void show(std::string name, ScreenRect rect, std::function<void()> onClick = {});
    void hide();
    bool isShown() const;
    ScreenRect rect() const;

private:
    Handle<GameObject> object_;
};

}  // namespace engine
