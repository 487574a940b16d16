#include "engine/net/records/resource_kind.h"

#include "engine/ui/mm_ui_services.h"

#include <iterator>

namespace
{

struct resource_kind_entry
{
    uint32_t text_id;
    uint32_t lifespan;
};

// Coal, iron ore, aluminium ore, gold ore, gold-rich dirt, uranium ore, then the iron,
// steel, aluminium, impure gold, gold and uranium ingots.
constexpr resource_kind_entry resource_kinds[] = {
    {1976, 3600},  {2208, 3600},  {2209, 3600},  {2210, 14400}, {2211, 3600},  {2212, 3600},
    {2213, 14400}, {2214, 14400}, {2215, 14400}, {2216, 14400}, {2217, 14400}, {2218, 14400},
};

const resource_kind_entry& entry_of(uint32_t kind)
{
    return kind < std::size(resource_kinds) ? resource_kinds[kind] : resource_kinds[0];
}

} // namespace

mm_string resource_kind_name(uint32_t kind)
{
    return ui_services().get_text(entry_of(kind).text_id);
}

uint32_t resource_kind_lifespan(uint32_t kind)
{
    return entry_of(kind).lifespan;
}
