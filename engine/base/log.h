#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the object the message is about, if any
};

// The engine's log. Every line is kept in memory (tests read it) and passed to
// the sinks (the program prints them).
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void info(std::string_view text);
    static void info(std::string_view text, const Object* context);
    static void error(std::string_view text);
    // Inside a catch block: logs "Exception in <where>: <what>" as an error.
    static void currentException(std::string_view where);

    static void addSink(Sink sink);
    static void clearSinks();

    static const std::vector<LogEntry>& entries();
    static void clear();
    static bool contains(std::string_view text);
    static int count(std::string_view text);

private:
    static void write(LogEntry entry);
};

}  // namespace engine
