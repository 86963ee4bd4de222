// Any bytes as the player's input_bindings.json.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/sdl/input_bindings.h"
#include "core/data/read_json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    nlohmann::json json;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Text refused here is skipped without checking its error; only refusals from
    // InputBindings::parse are tested below.
    if (!bm::parseJsonText(text, "input_bindings.json", json, error)) return 0;
    auto bindings = bm::InputBindings::parse(json, "input_bindings.json", error);
    // The length limit is inclusive: an error of 400 bytes passes and one of 401 traps.
    if (!bindings && (error.empty() || error.find('\n') != std::string::npos || error.size() > 400))
        __builtin_trap();  // a refusal is one short line
    return 0;
}
