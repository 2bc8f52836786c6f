#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct RenderSettings {
    bool fog = true;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec3 fogColor{0.075f, 0.085f, 0.1f};  // a dark storm grey
};

// The graphics quality levels, lowest first.
class QualitySettings {
public:
    QualitySettings();

    int count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& names() const { return names_; }
    int level() const { return level_; }
    // An index outside the levels is refused with a log line.
    bool setLevel(int index);
    int changeCount() const { return changes_; }

private:
    std::vector<std::string> names_;
    int level_;
    int changes_ = 0;
};

}  // namespace engine
