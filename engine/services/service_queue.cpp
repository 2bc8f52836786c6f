/*
 * Holds answers with a due time in real ticks and runs the due ones when deliver() is called. They
 * leave the pending list before the first one runs, so an answer may post another without
 * disturbing the loop.
 */
#include "engine/services/service_queue.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/engine.h"

namespace engine {

void ServiceQueue::post(Ticks realDelay, std::function<void()> answer) {
    // A negative delay counts as zero. The order number separates answers due at the same tick,
    // which std::sort alone would not keep in posting order.
    pending_.push_back(
        {Engine::current().realTicks() + std::max<Ticks>(realDelay, 0), nextOrder_++, std::move(answer)});
}

void ServiceQueue::post(const Reply& reply, std::function<void()> answer) {
    if (reply.latencySeconds) post(ticksFromSeconds(*reply.latencySeconds), std::move(answer));
}

void ServiceQueue::deliver(Ticks now) {
    // Answers posted while these run wait for the next delivery.
    const auto waits = [&](const Pending& p) { return p.due > now; };
    const auto split = std::stable_partition(pending_.begin(), pending_.end(), waits);
    std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& p : due) {
        // An answer that throws a std::exception is logged, and the ones after it still run.
        try {
            p.answer();
        } catch (const std::exception& e) {
            Log::error(std::string("A service's answer failed: ") + e.what());
        }
    }
}

}  // namespace engine
