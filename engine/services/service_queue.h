#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/clock.h"

namespace engine {

// A service's error message; empty when the operation succeeded.
using ServiceError = std::optional<std::string>;

// How a stand-in answers one kind of operation: after a latency in real
// seconds (none: never), with an error or without one.
struct Reply {
    std::optional<double> latencySeconds = 0.2;
    ServiceError error;

    static Reply never() { return {std::nullopt, std::nullopt}; }
};

// The services' answers wait here until the engine delivers them, once per
// frame after the routines, on the main thread. A call never answers inside
// itself: even an answer without latency comes at the next delivery.
class ServiceQueue {
public:
    // `realDelay` is counted from the engine's real time now.
    void post(Ticks realDelay, std::function<void()> answer);
    // Posts after the reply's latency; a reply that never comes is dropped.
    void post(const Reply& reply, std::function<void()> answer);
    // Runs the answers due by `now`, by due time, then in posting order.
    // Answers posted meanwhile wait for the next delivery.
    void deliver(Ticks now);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Ticks due;
        std::uint64_t order;
        std::function<void()> answer;
    };

    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
