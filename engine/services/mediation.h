#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// In-process stand-in for the advertising mediation network: it keeps the
// consent flags the game passes on ("gdpr.consent", "privacy.consent").
class Mediation {
public:
    void setConsentFlag(std::string name, bool value) {
        calls_.emplace_back(name, value);
        flags_[std::move(name)] = value;
    }
    // The latest value of the flag; empty when never set.
    std::optional<bool> consentFlag(std::string_view name) const {
        const auto it = flags_.find(name);
        return it != flags_.end() ? std::optional<bool>(it->second) : std::nullopt;
    }
    // Every call, in order.
    const std::vector<std::pair<std::string, bool>>& calls() const { return calls_; }

private:
    std::map<std::string, bool, std::less<>> flags_;
    std::vector<std::pair<std::string, bool>> calls_;
};

}  // namespace engine
