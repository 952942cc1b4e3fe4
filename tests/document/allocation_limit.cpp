/*
 * Replaces the test program's global operator new and delete with malloc and free versions. Any
 * request above a process-wide byte limit throws std::bad_alloc. ScopedAllocationLimit sets the
 * limit for its lifetime, and its destructor lifts it entirely.
 */
#include "allocation_limit.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Relaxed ordering is enough because only the value matters, not its order against other memory.
std::atomic<std::size_t> largestAllowed{SIZE_MAX};

void* Allocate(std::size_t size)
{
    if (size > largestAllowed.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    // A zero-byte request takes one byte, so new still returns a distinct non-null pointer.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

ScopedAllocationLimit::ScopedAllocationLimit(std::size_t largest)
{
    largestAllowed = largest;
}

ScopedAllocationLimit::~ScopedAllocationLimit()
{
    largestAllowed = SIZE_MAX;
}

// The replaceable allocation functions of this test program (aligned ones keep the library's own pair).
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report the same limit as nullptr instead of an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every deletion form calls free, since all these allocations come from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
