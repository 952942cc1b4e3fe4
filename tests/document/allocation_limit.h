#pragma once
#include <cstddef>

// Makes every allocation larger than `largest` bytes fail with std::bad_alloc for the scope, as it would
// in a process near its address-space limit. The test program's operator new honours it.
class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(std::size_t largest);
    ~ScopedAllocationLimit();
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};
