#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

// The replaced operator new has to reach its counter without an object, so the counter is
// per thread: a scope only ever sees its own thread's allocations, without locks.
namespace {

thread_local int openScopes = 0;
thread_local std::size_t allocationTotal = 0;

void* allocate(std::size_t size) {
    if (openScopes > 0) ++allocationTotal;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (openScopes > 0) ++allocationTotal;
    auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments (bytes).
    std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The array and nothrow forms of the standard library call these two, so they are counted too.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bm::test {

AllocationCount::AllocationCount() : start_(allocationTotal) { ++openScopes; }

AllocationCount::~AllocationCount() { --openScopes; }

std::size_t AllocationCount::allocations() const { return allocationTotal - start_; }

}  // namespace bm::test
