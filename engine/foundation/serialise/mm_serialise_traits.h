#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// The binary width of a value type that cannot declare one itself; 0 when unknown.
template <class value_t>
inline constexpr uint32_t mm_binary_size_hint = 0;

// The fewest bytes one item of a saved list can take in binary form: the item type's
// `min_binary_size` when it declares one, the width of a plain number, else its hint.
// Readers check a list's count against it before they allocate anything.
template <class item_t>
constexpr uint32_t mm_min_binary_size()
{
    if constexpr (requires { item_t::min_binary_size; })
        return uint32_t(item_t::min_binary_size);
    else if constexpr (std::is_arithmetic_v<item_t>)
        return uint32_t(sizeof(item_t));
    else
        return mm_binary_size_hint<item_t>;
}

// The element type of a list or array whose at(i) returns a pointer to its slot.
template <class list_t>
using mm_list_slot_t = std::remove_pointer_t<decltype(std::declval<list_t&>().at(0))>;
