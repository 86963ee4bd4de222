#pragma once
// A stored object (with children and components) to instantiate at run time.
// Files: content/templates/<name>.json holding one object as in a scene file.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace bm {

struct ObjectTemplate {
    std::string name;
    std::string file;
    nlohmann::json root;

    static std::shared_ptr<const ObjectTemplate> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace bm
