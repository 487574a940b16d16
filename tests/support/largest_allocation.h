#pragma once

#include <cstddef>

// The largest single block asked of the allocator, from any thread, while one of these
// lives; seen through the sanitizer runtime's allocation hooks. Without a sanitizer
// runtime nothing is seen and available() is false.
class test_largest_allocation
{
public:
    test_largest_allocation();
    ~test_largest_allocation();
    test_largest_allocation(const test_largest_allocation&) = delete;
    test_largest_allocation& operator=(const test_largest_allocation&) = delete;

    static bool available();
    std::size_t largest() const;
};
