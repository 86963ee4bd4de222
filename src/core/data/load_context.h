#pragma once
// What field codecs need while a scene or template is built: the objects made
// so far by id, the asset library, and where we are, for error messages.
#include <map>
#include <stdexcept>
#include <string>

#include "core/data/json_limits.h"

namespace bm {

class AssetLibrary;
class GameObject;

// A content error; the message names the file, the object and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadContext {
    AssetLibrary& assets;
    std::string file;
    std::string object;  // id or name of the object being filled
    std::string field;
    std::map<std::string, GameObject*, std::less<>> ids;

    GameObject* findId(const std::string& id) const {
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : it->second;
    }
    [[noreturn]] void fail(const std::string& why) const {
        std::string where = file;
        // Ids and keys come from the file: only their start is quoted.
        if (!object.empty()) where += ": object '" + textExcerpt(object) + "'";
        if (!field.empty()) where += ": field '" + textExcerpt(field) + "'";
        throw LoadError(where + ": " + why);
    }
};

}  // namespace bm
