/*
 * Keeps the log's lines in one process-wide state and hands each one to the sinks. The public
 * logging calls build a LogEntry and pass it to write, which serves the sinks first and then
 * stores the entry.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/object.h"

namespace engine {
namespace {

// Kept bounded so that a long run that logs every frame does not grow without end.
constexpr std::size_t kMaxKeptEntries = 20000;

struct LogState {
    std::vector<LogEntry> entries;
    std::vector<Log::Sink> sinks;
};

// Built on first use, so logging from another file's static initialisers works.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::info(std::string_view text) { write({LogLevel::Info, std::string(text), {}}); }

void Log::info(std::string_view text, const Object* context) {
    write({LogLevel::Info, std::string(text), context != nullptr ? context->name() : std::string()});
}

void Log::error(std::string_view text) { write({LogLevel::Error, std::string(text), {}}); }

void Log::currentException(std::string_view where) {
    std::string line = "Exception in " + std::string(where);
    try {
        // Rethrown to learn its type; with no exception in flight this ends the program. One not
        // derived from std::exception is logged without a message.
        throw;
    } catch (const std::exception& e) {
        line += ": ";
        line += e.what();
    } catch (...) {
    }
    error(line);
}

void Log::addSink(Sink sink) { state().sinks.push_back(std::move(sink)); }

void Log::clearSinks() { state().sinks.clear(); }

const std::vector<LogEntry>& Log::entries() { return state().entries; }

void Log::clear() { state().entries.clear(); }

bool Log::contains(std::string_view text) { return count(text) > 0; }

// Matches whole texts, not parts of them.
int Log::count(std::string_view text) {
    const auto& entries = state().entries;
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

void Log::write(LogEntry entry) {
    auto& s = state();
    for (const auto& sink : s.sinks) sink(entry);
    // At 20000 entries the oldest 10000 go at once, so that erasing from the front stays rare.
    if (s.entries.size() >= kMaxKeptEntries)
        s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxKeptEntries / 2);
    s.entries.push_back(std::move(entry));
}

}  // namespace engine
