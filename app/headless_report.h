#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "level/game_state.h"

// Writes to the log what changes in the level as it runs, so that a headless
// run shows the start-up and the fades as they happen.
class HeadlessReport : public engine::Component {
public:
    int executionOrder() const override { return 1000; }

protected:
    void afterEveryFrame() override;

private:
    // The line is made only when the value changed.
    template <class T, class Line>
    void report(T& last, const T& now, Line&& line);
    void reportPose(glm::vec3& last, glm::vec3 now, const char* what);
    void reportFog();

    std::string scene_;
    GameState state_ = GameState::None;
    int quality_ = -1;
    bool overlayShown_ = false;
    bool canMove_ = false;
    bool canLook_ = false;
    bool interaction_ = false;
    bool pauseButton_ = false;
    bool music_ = false;
    bool ambience_ = false;
    bool rain_ = false;
    bool landing_ = false;
    bool grounded_ = false;
    glm::vec3 player_{0.0f};
    glm::vec3 boat_{0.0f};
    glm::vec2 fog_{0.0f};
    bool fogMoving_ = false;
    bool fogSeen_ = false;
};
