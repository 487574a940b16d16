#include "game/vehicle/definitions/c_render_draw_lists.h"

#include <algorithm>
#include <bit>

namespace
{
// Lists start no smaller than this once anything is reserved.
constexpr uint32_t least_reserved_capacity = 32;
} // namespace

void c_render_draw_lists::get_counts(c_render_draw_list_counts& out) const
{
    out = counts_;
}

void c_render_draw_lists::reserve(const c_render_draw_list_counts& counts)
{
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (capacities_[i] < counts[i])
            capacities_[i] = std::max(least_reserved_capacity, std::bit_ceil(counts[i]));
}
