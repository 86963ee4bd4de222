/*
 * Reads the ordered list of scenes from JSON and answers lookups by name or position. load()
 * checks the entries one by one and stops at the first fault, with an error naming the file and,
 * for a faulty entry, its index. A scene's position is its index in the list, so the order in the
 * file matters.
 */
#include "core/data/build_list.h"
#include "core/data/read_json_file.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/data/read_json_file.h"

namespace bm {

std::string BuildList::names() const {
    std::string out;
    for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
    return out.empty() ? "none" : out;
}

bool BuildList::load(const std::filesystem::path& contentRoot, std::string& error) {
    std::filesystem::path file = contentRoot / "build_list.json";
    nlohmann::json j;
    if (!readJsonFile(file, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = file.string() + ": expected {\"scenes\": [...]}";
        return false;
    }
    // Collected aside, so a load that fails halfway leaves the current list as it was.
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& s = j["scenes"][i];
        std::string where = file.string() + ": scene " + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            error = where + ": needs a string 'name' and 'file'";
            return false;
        }
        // Normalising first moves any climb out of the folder to the front, where the check below
        // sees it: "scenes/../../x.json" becomes "../x.json" and is refused, while "a/../b.json"
        // becomes "b.json" and passes.
        std::filesystem::path rel = std::filesystem::path(s["file"].get<std::string>()).lexically_normal();
        // Scene files stay inside the content folder.
        if (rel.is_absolute() || rel.empty() || *rel.begin() == "..") {
            error = where + ": field 'file': must be a path inside the content folder";
            return false;
        }
        // A set keeps the check n log n for any length of list.
        if (!names.insert(s["name"].get<std::string>()).second) {
            error = where + ": field 'name': '" + s["name"].get<std::string>() + "' is listed twice";
            return false;
        }
        entries.push_back({s["name"].get<std::string>(), contentRoot / rel});
    }
    // Replaces the whole list, including entries put in earlier through add().
    entries_ = std::move(entries);
    return true;
}

// add() does not check for duplicates; if a name occurs twice, the first position is returned.
std::optional<int> BuildList::positionOf(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

// Returns null outside the list. The pointer refers into entries_, so a later add() or load() can
// invalidate it.
const BuildList::Entry* BuildList::at(int position) const {
    if (position < 0 || position >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[position];
}

}  // namespace bm
