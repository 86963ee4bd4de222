// Any bytes as an input script.
#include <cstdint>
#include <string>

#include "core/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = bm::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (script) {
        // Events come out in frame order.
        uint64_t last = 0;
        for (const auto& event : script->events()) {
            if (event.frame < last) __builtin_trap();
            last = event.frame;
        }
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();  // a refusal is one line
    }
    return 0;
}
