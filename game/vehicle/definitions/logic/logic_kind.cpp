/*
 * Looks up the colour, name and link width of a logic kind, checking the kind before it is used as
 * an array index.
 */
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/color_palettes.h"

namespace
{

constexpr int32_t kind_count = 9;

bool is_kind(int32_t kind)
{
    return kind >= 0 && kind < kind_count;
}

} // namespace

uint32_t logic_kind_get_color(int32_t kind)
{
    if (!is_kind(kind))
        return 0xFF000000u;
    // Palette entries 0 to 8 are the kinds' colours.
    return color_palettes_get().current.load()->colors[kind];
}

mm_string logic_kind_get_name(int32_t kind)
{
    static constexpr uint32_t name_ids[kind_count] = {1497, 1498, 1263, 1499, 1500, 1501, 1699, 1701, 1704};
    if (!is_kind(kind))
        return mm_string();
    return localisation_get_text(name_ids[kind]);
}

// The kind indexes nothing here, so it needs no range check: a kind other than rope, even -1, gets
// 1.0 or 0.4.
float logic_kind_get_link_width(int32_t kind, bool emphasised)
{
    if (kind == logic_node_type_rope)
        return emphasised ? 4.0f : 3.0f;
    return emphasised ? 1.0f : 0.4f;
}
