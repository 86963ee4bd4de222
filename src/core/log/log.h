#pragma once
// The engine's log: one line per message on stderr, and a copy kept for tests.
// The game never logs; engine services do.
#include <string>
#include <string_view>
#include <vector>

namespace bm {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    void clear() { entries_.clear(); }
    // Tests keep stderr quiet; the kept copy is still written.
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<Entry> entries_;
    bool echo_ = true;
};

}  // namespace bm
