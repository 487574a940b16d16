/*
 * Collects the huge page address of each definition and of the data its cell pack and three lists
 * point to, sorts the addresses, and collapses each page that at least sixteen of them share.
 */
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "engine/foundation/memory/mm_huge_pages.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <vector>

namespace
{

// A huge page pays for itself only where many records lie: one holding a few would take
// 2 MiB of memory for them.
constexpr std::size_t least_records_on_a_page = 16;

template <typename T>
void add_list(std::vector<std::uintptr_t>& pages, const mm_queue<T>& list)
{
    // An empty list has no element 0 whose address could be taken.
    if (list.size() != 0)
        pages.push_back(mm_huge_page_of(&list.get(0)));
}

} // namespace

void component_definition_library::collapse_onto_huge_pages() const
{
    std::vector<std::uintptr_t> pages;
    pages.reserve(std::size_t(definitions.size()) * 5);
    for (const component_definition* definition : definitions)
    {
        pages.push_back(mm_huge_page_of(definition));
        if (const void* cells = definition->cell_pack.data())
            pages.push_back(mm_huge_page_of(cells));
        add_list(pages, definition->voxels);
        add_list(pages, definition->logic_nodes);
        add_list(pages, definition->couplings);
    }
    // Sorting puts equal addresses side by side, so the length of a run is that page's record
    // count: 16 equal entries collapse it, 15 do not.
    std::sort(pages.begin(), pages.end());
    for (std::size_t run = 0; run < pages.size();)
    {
        std::size_t end = run;
        while (end < pages.size() && pages[end] == pages[run])
            ++end;
        if (end - run >= least_records_on_a_page)
            mm_huge_page_collapse(pages[run]);
        run = end;
    }
}
