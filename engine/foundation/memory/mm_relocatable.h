#pragma once

#include <type_traits>

// Whether a value survives being moved to another address by a plain byte copy (and the
// old bytes then being forgotten without running the destructor). Containers relocate such
// elements with memcpy and all others with their move constructor. Trivially copyable
// types qualify; a type that owns heap memory but holds no pointer into itself opts in with
// MM_DECLARE_TRIVIALLY_RELOCATABLE.
template <typename T>
struct mm_is_trivially_relocatable : std::bool_constant<std::is_trivially_copyable_v<T>>
{
};

template <typename T>
inline constexpr bool mm_is_trivially_relocatable_v = mm_is_trivially_relocatable<T>::value;

#define MM_DECLARE_TRIVIALLY_RELOCATABLE(type)                                                     \
    template <>                                                                                    \
    struct mm_is_trivially_relocatable<type> : std::true_type                                      \
    {                                                                                              \
    }
