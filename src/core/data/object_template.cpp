/*
 * Loads a template file into memory, unexpanded: its name is the file name without the extension,
 * and a root that is not an object is refused with an error.
 */
#include "core/data/object_template.h"
#include "core/data/read_json_file.h"

#include "core/data/read_json_file.h"

namespace bm {

std::shared_ptr<const ObjectTemplate> ObjectTemplate::load(const std::filesystem::path& path, std::string& error) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = path.stem().string();
    t->file = path.string();
    if (!readJsonFile(path, t->root, error)) return nullptr;
    if (!t->root.is_object()) {
        error = path.string() + ": not a JSON object";
        return nullptr;
    }
    return t;
}

}  // namespace bm
