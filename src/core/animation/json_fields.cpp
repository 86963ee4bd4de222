/*
 * Rejects a wrong shape or unknown key at construction, then hands out members by type. The typed
 * readers fetch through at, which points the context at the member first, so a failure there or in
 * the caller names the right field. The object and context are held by reference and must outlive
 * the reader.
 */
#include "core/animation/json_fields.h"
#include "core/data/json_limits.h"

#include <algorithm>

namespace bm {

JsonFields::JsonFields(const nlohmann::json& object, LoadContext& ctx, std::initializer_list<std::string_view> allowed,
                       std::string prefix)
    : object_(object), ctx_(ctx), prefix_(std::move(prefix)) {
    if (!object_.is_object()) {
        // Drops the prefix's closing dot, so "keys[2]." is reported as "keys[2]".
        ctx_.field = prefix_.empty() ? std::string() : prefix_.substr(0, prefix_.size() - 1);
        ctx_.fail("expected a JSON object, got " + jsonExcerpt(object_));
    }
    for (auto& [key, value] : object_.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) fail(key.c_str(), "unknown key");
}

const nlohmann::json& JsonFields::at(const char* key) {
    point(key);
    // Indexing a const JSON object with an absent key is undefined, so presence is tested first.
    if (!object_.contains(key)) ctx_.fail("missing");
    return object_[key];
}

float JsonFields::number(const char* key, float fallback) {
    // The fallback covers an absent key only; an explicit null is present and fails the type check
    // below.
    if (!has(key)) return fallback;
    const auto& v = at(key);
    if (!v.is_number()) ctx_.fail("expected a number, got " + jsonExcerpt(v));
    if (!isFloatNumber(v)) ctx_.fail("expected a number within ±3.4e38, got " + jsonExcerpt(v));
    return jsonFloat(v);
}

bool JsonFields::flag(const char* key, bool fallback) {
    if (!has(key)) return fallback;
    const auto& v = at(key);
    if (!v.is_boolean()) ctx_.fail("expected true or false, got " + jsonExcerpt(v));
    return v.get<bool>();
}

std::string JsonFields::text(const char* key, std::string fallback) {
    if (!has(key)) return fallback;
    const auto& v = at(key);
    if (!v.is_string()) ctx_.fail("expected a string, got " + jsonExcerpt(v));
    return v.get<std::string>();
}

std::string JsonFields::name(const char* key) {
    const auto& v = at(key);
    if (!v.is_string() || v.get<std::string>().empty()) ctx_.fail("expected a non-empty string, got " + jsonExcerpt(v));
    return v.get<std::string>();
}

const nlohmann::json* JsonFields::list(const char* key) {
    if (!has(key)) return nullptr;
    const auto& v = at(key);
    if (!v.is_array()) ctx_.fail("expected a list, got " + jsonExcerpt(v));
    // Points into the caller's JSON. An empty list gives a non-null pointer, unlike an absent one.
    return &v;
}

void JsonFields::fail(const char* key, const std::string& why) {
    point(key);
    ctx_.fail(why);
}

}  // namespace bm
