/*
 * Builds the property rows of the editor for one block, choosing them by its kind. The widgets are
 * given pointers to the block's own fields, which `serialise` saves with the design, so there is
 * no separate step here that copies values back. Kinds not named below show just the base's rows.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/net/records/resource_kind.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

// The editor's rows of a steam block by kind.

namespace
{

constexpr uint32_t text_off = 1156;
constexpr uint32_t text_on = 1157;
constexpr uint32_t text_fill_level = 2162;

// The smelter's recipes as the drop-down names them.
const char* const recipe_names[] = {"iron", "aluminium", "gold dirt", "impure gold", "gold", "uranium", "steel"};

} // namespace

void c_scene_vehicle_component_steam::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const int32_t kind = get_kind();
    // Shown as 0 to 100 but kept as a fraction: 75% is 0.75, matching the 0 to 1 clamp in
    // `serialise`.
    if (kind == steam_hopper || kind == steam_duct)
        builder.add_slider(ctx, mm_string("Coal Level"), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f, &coal_fill, 0.01f);
    if (kind == steam_boiler)
        builder.add_slider(ctx, localisation_get_text(text_fill_level), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f,
                           &fluid_fill, 0.01f);
    if (kind == steam_piston)
        builder.add_slider(ctx, mm_string("Rotation Offset"), mm_string("%.2f%"), -0.5f, 0.5f, 0.01f,
                           &starting_rotation, 1.0f);
    if (kind == steam_hopper || kind == steam_dispenser)
        for (int32_t resource = 0; resource < coal_network::kind_count; ++resource)
        {
            // The resource's number is also its bit in `ore_filter`.
            const uint32_t bit = uint32_t(resource);
            c_ui_properties_element_flag* row =
                builder.add_flag(ctx, resource_kind_name(bit), &ore_filter, bit);
            row->selector->add_option(ctx, false, localisation_get_text(text_off));
            row->selector->add_option(ctx, true, localisation_get_text(text_on));
            // Shows the stored bit: a filter of 5 turns on resources 0 and 2 and leaves 1 off.
            row->selector->set_value((ore_filter >> bit & 1u) != 0, true);
        }
    if (kind == steam_smelter)
    {
        c_ui_element_dropdown_list<int32_t>* list =
            builder.add_dropdown_list(ctx, mm_string("Output Metal"), &convert_type);
        // The index itself is stored in `convert_type` and saved, so reordering `recipe_names`
        // would change the recipe of existing designs.
        for (int32_t recipe = 0; recipe < int32_t(std::size(recipe_names)); ++recipe)
            list->add_option(ctx, recipe, mm_string(recipe_names[recipe]));
        // Comes after the options, so that the entry to select already exists.
        list->set_value(ctx, convert_type);
    }
}
