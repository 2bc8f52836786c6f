#pragma once

#include <string>
#include <vector>

namespace engine {

struct RenderSettings {
    bool fog = true;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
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
