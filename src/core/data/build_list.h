#pragma once
// The build list: every scene by name with its build position (its index).
// Scene names found anywhere in content or code are looked up here only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class BuildList {
public:
    struct Entry {
        std::string name;
        std::filesystem::path file;  // inside the content root
    };

    // content/build_list.json: {"scenes": [{"name": "...", "file": "scenes/x.json"}, ...]}
    bool load(const std::filesystem::path& contentRoot, std::string& error);
    void add(std::string name, std::filesystem::path file) { entries_.push_back({std::move(name), std::move(file)}); }

    std::optional<int> positionOf(const std::string& name) const;
    const Entry* at(int position) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // "Startup, MainMenu, ...": every name in build order, for messages about a name that is not here.
    std::string names() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace bm
