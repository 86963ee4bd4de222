/*
 * Compares sortByKey with std::stable_sort on the same records and expects identical results. Each
 * record carries its starting index as its item, so records with equal keys can still be told
 * apart and a lost order shows. The expected result is built from a copy before the call, because
 * sortByKey changes the records in place.
 */
#include "core/physics/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace bm::physics {
namespace {

// What the radix sort must give: a stable sort by key.
std::vector<KeyedItem> reference(std::vector<KeyedItem> records) {
    std::stable_sort(records.begin(), records.end(), [](const KeyedItem& x, const KeyedItem& y) { return x.key < y.key; });
    return records;
}

// The four-iterator form of std::equal also compares lengths, so a dropped or extra record makes
// this false.
bool same(const std::vector<KeyedItem>& x, const std::vector<KeyedItem>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](const KeyedItem& p, const KeyedItem& q) { return p.key == q.key && p.item == q.item; });
}

TEST(KeySort, SortsLikeAStableSortForEveryKindOfKey) {
    struct Case {
        const char* name;
        std::size_t count;
        uint64_t (*key)(std::mt19937_64&);
    };
    // A slot index below 3000 fits in 12 bits, so in the first case bits 12 to 31 and 44 to 63 are
    // zero in every key.
    const Case cases[] = {
        {"pairs of small slot indices", 700,
         [](std::mt19937_64& r) { return (r() % 3000) << 32 | (r() % 3000); }},
        {"full 64-bit keys", 500, [](std::mt19937_64& r) { return static_cast<uint64_t>(r()); }},
        {"many equal keys (stability)", 400, [](std::mt19937_64& r) { return r() % 5; }},
        {"keys differing only in the top byte", 300, [](std::mt19937_64& r) { return (r() % 256) << 56 | 0x1234; }},
        {"one key for all", 50, [](std::mt19937_64&) { return uint64_t{42}; }},
        {"two records", 2, [](std::mt19937_64& r) { return r() % 2; }},
        {"one record", 1, [](std::mt19937_64& r) { return static_cast<uint64_t>(r()); }},
        {"none", 0, [](std::mt19937_64& r) { return static_cast<uint64_t>(r()); }},
    };
    // One fixed seed serves the whole table: runs repeat exactly, but adding or moving a case
    // changes the keys of those after it.
    std::mt19937_64 rng(5);
    for (const Case& c : cases) {
        std::vector<KeyedItem> records;
        for (std::size_t i = 0; i < c.count; ++i) records.push_back({c.key(rng), static_cast<uint32_t>(i)});
        std::vector<KeyedItem> want = reference(records);
        std::vector<KeyedItem> scratch{{7, 7}};  // any content
        sortByKey(records, scratch);
        EXPECT_TRUE(same(records, want)) << c.name;
    }
}

// Already sorted and reversed input, and a buffer that is reused: no growth once it has room.
TEST(KeySort, SortedAndReversedInputWithAReusedBuffer) {
    std::vector<KeyedItem> records;
    std::vector<KeyedItem> scratch;
    records.reserve(1000);
    scratch.reserve(1000);
    for (bool reversed : {false, true, false}) {
        records.clear();
        // The smallest reversed key is 5000 - 3 * 999 = 2003, so the unsigned subtraction does not
        // wrap.
        for (uint32_t i = 0; i < 1000; ++i) records.push_back({reversed ? 5000u - 3u * i : 3u * i, i});
        std::vector<KeyedItem> want = reference(records);
        sortByKey(records, scratch);
        EXPECT_TRUE(same(records, want)) << (reversed ? "reversed" : "sorted");
        EXPECT_GE(records.capacity(), 1000u);
        EXPECT_GE(scratch.capacity(), 1000u);
    }
}

}  // namespace
}  // namespace bm::physics
