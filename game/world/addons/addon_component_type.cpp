/*
 * Looks up the name, text, icon, colour and default box of a component kind in one constant table
 * indexed by the kind's number. Four of the five lookups go through `row_of`, which sends a number
 * past the table to the unused kind's row; the colour lookup tests the range itself because it has
 * its own answer for such numbers.
 */
#include "game/world/addons/addon_component_type.h"

#include "game/services/localisation/c_localisation_table.h"

namespace
{

// No text id: the name is shown as written.
constexpr uint32_t literal = 0xFFFFFFFFu;
// A fixed colour instead of a hue.
constexpr float fixed_colour = -1.0f;

struct kind_row
{
    const char* script_name;
    uint32_t text_id;
    const char* display_name;
    const char* icon;
    float hue;
    mm_aabb_f64 bounds;
};

constexpr mm_aabb_f64 cube(double half)
{
    return {{-half, -half, -half}, {half, half, half}};
}

// A row's position is its `e_addon_component_type` value, so inserting or swapping rows changes
// what stored kinds mean. Script names repeat: 0, 10 and 11 all read "zone", so a script name does
// not identify a row.
const kind_row kinds[] = {
    {"zone", 1493, "Zone", "zone", 0.0f, {{-5.0, -2.5, -2.5}, {5.0, 2.5, 2.5}}},
    {"object", 1450, "Object", "object", 0.9f, cube(0.5)},
    {"character", 1056, "Character", "character", 0.5f, {{-0.11, -0.8, -0.11}, {0.11, 0.8, 0.11}}},
    {"vehicle", 402, "Vehicle", "vehicle_control", 0.6f, cube(2.5)},
    {"flare", 1480, "Flare", "flare", 0.11f, cube(0.5)},
    {"fire", literal, "Fire", "fire", 0.16f, cube(1.0)},
    {"loot", literal, "Loot", "lootbox", 0.7f, cube(0.5)},
    {"button", literal, "Vehicle Button", "vehiclebutton", 0.65f, cube(0.5)},
    {"animal", literal, "Animal", "shark", 0.8f, {{-0.19, -1.75, -0.19}, {0.19, 1.75, 0.19}}},
    {"", literal, "Mission Component", "component", fixed_colour, cube(0.5)},
    {"zone", 1493, "Zone", "zone", 0.0f, cube(5.0)},
    {"zone", literal, "GRAPH NODE", "graph_node", fixed_colour, cube(0.5)},
    {"creature", 2228, "Creature", "creature", 0.8f, cube(0.5)},
};

constexpr uint32_t kind_count = sizeof kinds / sizeof kinds[0];

// Kinds past the table read as the unused kind.
const kind_row& row_of(uint32_t kind)
{
    return kinds[kind < kind_count ? kind : uint32_t(addon_component_type_unused)];
}

} // namespace

mm_string addon_component_type_name(uint32_t kind)
{
    return mm_string(row_of(kind).script_name);
}

mm_string addon_component_type_display_name(uint32_t kind)
{
    const kind_row& row = row_of(kind);
    // A row with a text id takes its name from the localisation table, so its `display_name` is
    // not used here.
    return row.text_id == literal ? mm_string(row.display_name) : localisation_get_text(row.text_id);
}

mm_string addon_component_type_icon_name(uint32_t kind)
{
    return mm_string(row_of(kind).icon);
}

mm_color8 addon_component_type_color(uint32_t kind)
{
    mm_color8 colour;
    // Kind 13 gets hue 0.1, while kind 9 is in the table and gets the fixed colour.
    const float hue = kind < kind_count ? kinds[kind].hue : 0.1f;
    if (hue == fixed_colour)
        return math_color8_make(colour, 60, 244, 244, 255);
    math_color8_from_hsv(colour, hue, 0.75f, 0.95f);
    colour.a = 255;
    return colour;
}

mm_aabb_f64 addon_component_type_default_bounds(uint32_t kind)
{
    return row_of(kind).bounds;
}
