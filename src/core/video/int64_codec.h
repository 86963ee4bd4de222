/*
 * Reads and writes signed and unsigned 64-bit whole numbers, checking sign and size before
 * converting, since the JSON library's get would silently wrap a value that does not fit.
 */
#pragma once
// Field codecs for 64-bit whole numbers (video frame counters).
#include <cstdint>

#include "core/data/field_codec.h"

namespace bm {

template <>
struct FieldCodec<std::int64_t> {
    static constexpr const char* kType = "64-bit int";
    static std::int64_t load(const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected a whole number, got " + j.dump());
        // The parser stores non-negative numbers as unsigned, so 9223372036854775808, one above
        // INT64_MAX, would turn negative if converted unchecked.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            ctx.fail("number too large: " + j.dump());
        return j.get<std::int64_t>();
    }
    static Json dump(std::int64_t v) { return v; }
};

template <>
struct FieldCodec<std::uint64_t> {
    static constexpr const char* kType = "64-bit unsigned int";
    static std::uint64_t load(const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer() || (!j.is_number_unsigned() && j.get<std::int64_t>() < 0))
            ctx.fail("expected a whole number from 0, got " + j.dump());
        return j.get<std::uint64_t>();
    }
    static Json dump(std::uint64_t v) { return v; }
};

}  // namespace bm
