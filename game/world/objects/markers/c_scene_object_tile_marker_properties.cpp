/*
 * Builds the property rows of a tile marker from constant tables of value and name pairs. The
 * choice rows reach the marker through a getter and a setter, while the bool and string rows take
 * a pointer to the field and a setter for writing. The setters change just their own field, so
 * switching the type leaves icon, loot and fluid data as they were. Rows refer to the marker by
 * raw pointer and must not be used after it is gone.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

namespace
{

// `value` is what the marker stores and `name` is only the label, so renaming an entry does not
// change stored markers.
struct tile_marker_option
{
    int32_t value;
    const char* name;
};

// Types 0 to 4 and 10 have no option: the row shows the first one for them.
constexpr tile_marker_option tile_marker_type_options[] = {
    {5, "fast travel"}, {6, "vista from"}, {7, "vista to"},     {8, "position"},      {9, "Loot"},
    {11, "NPC"},        {12, "vehicle spawn"}, {13, "map label"}, {14, "fuel purchase"},
};

constexpr tile_marker_option tile_marker_icon_options[] = {
    {0, "None"},      {1, "Cross"},    {2, "Wreckage"}, {3, "Terminal"},  {4, "Military"},
    {5, "Heritage"},  {6, "Oil Rig"},  {7, "Industrial"}, {8, "Hospital"}, {9, "Science"},
    {10, "Airport"},  {11, "Coastguard"}, {12, "Lighthouse"},
};

constexpr tile_marker_option tile_marker_loot_options[] = {{0, "crate floating"}, {1, "chest sinking"}};

// The values have gaps: choosing the third entry stores 5, not 2, so a new entry needs its own
// explicit value.
constexpr tile_marker_option tile_marker_fluid_options[] = {{1, "Diesel"}, {2, "Jet Fuel"}, {5, "Crude Oil"}};

c_scene_object_tile_marker* tile_marker_row_target(void* user)
{
    return static_cast<c_scene_object_tile_marker*>(user);
}

// Taking the table by reference keeps its length in the type: the loot table gives a `count` of 2,
// and a longer table needs no other change.
template <size_t count>
void tile_marker_add_options(c_properties_element_mode* row, const tile_marker_option (&options)[count])
{
    for (const tile_marker_option& option : options)
        row->add_option(option.value, mm_string(option.name));
}

void tile_marker_get_type(void* user, int32_t* out)
{
    *out = tile_marker_row_target(user)->marker_type;
}

void tile_marker_set_type(void* user, int32_t value)
{
    tile_marker_row_target(user)->marker_type = value;
}

void tile_marker_get_icon(void* user, int32_t* out)
{
    *out = tile_marker_row_target(user)->icon;
}

void tile_marker_set_icon(void* user, int32_t value)
{
    tile_marker_row_target(user)->icon = value;
}

void tile_marker_set_in_ocean(void* user, bool value)
{
    tile_marker_row_target(user)->is_in_ocean = value;
}

// Kept as typed: labels and names keep their capitals.
void tile_marker_set_string_data(void* user, const mm_string& text)
{
    tile_marker_row_target(user)->string_data = text;
}

void tile_marker_get_loot(void* user, int32_t* out)
{
    *out = tile_marker_row_target(user)->loot_type;
}

void tile_marker_set_loot(void* user, int32_t value)
{
    tile_marker_row_target(user)->loot_type = value;
}

void tile_marker_get_fluid(void* user, int32_t* out)
{
    *out = tile_marker_row_target(user)->fluid_type;
}

void tile_marker_set_fluid(void* user, int32_t value)
{
    tile_marker_row_target(user)->fluid_type = value;
}

void tile_marker_set_fluid_sell(void* user, bool value)
{
    tile_marker_row_target(user)->fluid_is_sell = value;
}

} // namespace

void c_scene_object_tile_marker::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    tile_marker_add_options(container.add_mode(mm_string("type"), tile_marker_get_type, tile_marker_set_type, this),
                            tile_marker_type_options);
    tile_marker_add_options(container.add_mode(mm_string("Icon"), tile_marker_get_icon, tile_marker_set_icon, this),
                            tile_marker_icon_options);
    container.add_bool(mm_string("is in ocean"), &is_in_ocean, tile_marker_set_in_ocean, this);
    container.add_string(mm_string("string data"), &string_data, tile_marker_set_string_data, this);
    // The loot and fluid rows are added whatever the marker's type is, not just for 9 or 14.
    tile_marker_add_options(
        container.add_mode(mm_string("loot type"), tile_marker_get_loot, tile_marker_set_loot, this),
        tile_marker_loot_options);
    tile_marker_add_options(
        container.add_mode(mm_string("Fluid Type"), tile_marker_get_fluid, tile_marker_set_fluid, this),
        tile_marker_fluid_options);
    container.add_bool(mm_string("is fluid trade sell"), &fluid_is_sell, tile_marker_set_fluid_sell, this);
}
