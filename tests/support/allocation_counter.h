#pragma once
// Counts heap allocations made by the current thread while an AllocationCount is alive.
// The test binary replaces the global operator new once (allocation_counter.cpp); it only
// counts on threads that have a scope open, so the audio thread and other tests are unaffected.
//
//   test::AllocationCount count;
//   world.step(0.02f);
//   EXPECT_EQ(count.allocations(), 0u);
#include <cstddef>

namespace bm::test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Calls of any operator new on this thread since this scope opened; nested scopes each count.
    std::size_t allocations() const;

private:
    std::size_t start_;
};

}  // namespace bm::test
