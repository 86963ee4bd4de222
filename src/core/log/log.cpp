#include "core/log/log.h"

#include <cstdio>

namespace bm {

void Log::write(LogLevel level, std::string_view text) {
    static constexpr const char* kPrefix[] = {"info", "warning", "error"};
    // Bounded so a message in a per-frame hook cannot grow memory without end.
    constexpr size_t kKept = 4096;
    if (entries_.size() >= kKept) entries_.erase(entries_.begin(), entries_.begin() + kKept / 2);
    entries_.push_back({level, std::string(text)});
    if (echo_) {
        std::fprintf(stderr, "brindlemoor: %s: %.*s\n", kPrefix[static_cast<int>(level)],
                     static_cast<int>(text.size()), text.data());
    }
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace bm
