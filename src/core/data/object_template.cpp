#include "core/data/object_template.h"

#include <fstream>

namespace bm {

std::shared_ptr<const ObjectTemplate> ObjectTemplate::load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return nullptr;
    }
    auto t = std::make_shared<ObjectTemplate>();
    t->name = path.stem().string();
    t->file = path.string();
    t->root = nlohmann::json::parse(in, nullptr, false);
    if (t->root.is_discarded() || !t->root.is_object()) {
        error = path.string() + ": not a JSON object";
        return nullptr;
    }
    return t;
}

}  // namespace bm
