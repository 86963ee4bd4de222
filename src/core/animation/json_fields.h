#pragma once
// Reads the members of one JSON object of a content file. Every failure goes
// through the LoadContext, so the error names the file, the object and the field.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/data/load_context.h"

namespace bm {

class JsonFields {
public:
    // Fails unless `object` is a JSON object whose keys are all in `allowed`.
    // `prefix` is put before member names in errors ("keys[2].").
    JsonFields(const nlohmann::json& object, LoadContext& ctx, std::initializer_list<std::string_view> allowed,
               std::string prefix = {});

    bool has(const char* key) const { return object_.contains(key); }
    // The member, with the context pointing at it; fails when it is missing.
    const nlohmann::json& at(const char* key);
    // Optional members; a present member of the wrong type fails.
    float number(const char* key, float fallback);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, std::string fallback);
    // A required non-empty string.
    std::string name(const char* key);
    // An optional list; null when absent.
    const nlohmann::json* list(const char* key);
    // Points the context at a member (for errors raised by the caller).
    void point(const std::string& member) { ctx_.field = prefix_ + member; }
    [[noreturn]] void fail(const char* key, const std::string& why);

private:
    const nlohmann::json& object_;
    LoadContext& ctx_;
    std::string prefix_;
};

}  // namespace bm
