#pragma once

// What a list comparator answers for (first, second).
enum e_sort_compare_result
{
    sort_compare_before = 0, // the first goes before the second
    sort_compare_after = 1,  // the first goes after the second
    sort_compare_equal = 2,
};
