/*
 * Fills the editor's property panel for a water block, choosing the rows by the block's kind. The
 * base class adds its rows first, then one switch adds selectors, sliders, flag rows or a sound
 * button. The widgets are given the addresses of the block's own fields, so the block must outlive
 * the panel that edits it. The fields edited here are the design settings that serialise stores.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/developer_options.h"

// The editor's rows of a fluid block by kind.

namespace
{

// Entry numbers for localisation_get_text, not array positions in this code.
constexpr uint32_t text_open = 714;
constexpr uint32_t text_off = 1156;
constexpr uint32_t text_on = 1157;
constexpr uint32_t text_default_state = 1579;
constexpr uint32_t text_pitch = 1633;
constexpr uint32_t text_preview = 1635;
constexpr uint32_t text_fluid_type = 1676;
constexpr uint32_t text_closed = 2035;
constexpr uint32_t text_fill_level = 2162;
constexpr uint32_t text_allow_liquids = 2382;
constexpr uint32_t text_allow_gases = 2383;

// Every whistle previews the same sound, so no block keeps a copy of its name. The preview
// button takes the text by pointer and only reads it.
mm_string* whistle_sound_path()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // after the function returns.
    static mm_string path("audio/fx4/whistle.ogg");
    return &path;
}

// A fluid offered by a selector: its type and the text of its name.
struct fluid_option
{
    uint32_t type;
    uint32_t text;
};

// Options reach the selector in array order, not in type order. The type number is what ends up in
// fluid_type, so it must stay the same for saved blocks.
constexpr fluid_option ordinary_fluids[] = {{0, 1677}, {6, 1678}, {1, 1021}, {2, 1022}, {8, 2375}};
constexpr fluid_option developer_fluids[] = {{5, 1023}, {3, 2224}, {4, 2225}, {7, 2227}, {9, 2376}};
constexpr fluid_option gas_fluids[] = {{3, 2224}, {4, 2225}, {7, 2227}};

// The filter's rows: the label's text and the fluid type bit it sets.
struct filter_row
{
    uint32_t text;
    uint32_t bit;
};

// Each bit is a shift count, not a mask: bit 6 stands for the value 64 in fluid_filter.
constexpr filter_row filter_rows[] = {{1680, 0}, {1685, 6}, {1681, 1}, {1682, 2}, {1683, 3},
                                      {1684, 4}, {1686, 5}, {2377, 7}, {2378, 8}, {2379, 9}};

// Taking the array by reference lets the compiler deduce its length, so a list can grow without a
// separate count to maintain.
template <size_t count>
void add_fluid_options(mm_ui_context& ctx, c_ui_element_selector<uint32_t>& selector,
                       const fluid_option (&options)[count])
{
    for (const fluid_option& option : options)
        selector.add_option(ctx, option.type, localisation_get_text(option.text));
}

void add_flag_row(mm_ui_context& ctx, c_ui_properties_builder& builder, uint32_t text, uint32_t* flags, uint32_t bit)
{
    // The row edits one bit of the shared flags word, so several rows can point at the same field.
    c_ui_properties_element_flag* row = builder.add_flag(ctx, localisation_get_text(text), flags, bit);
    row->selector->add_option(ctx, false, localisation_get_text(text_off));
    row->selector->add_option(ctx, true, localisation_get_text(text_on));
    // Shows the bit's present state. With flags 9 and bit 3, 9 >> 3 is 1 and the row reads on;
    // with bit 1, 9 >> 1 is 4, whose lowest bit is 0, so it reads off.
    row->selector->set_value((*flags >> bit & 1u) != 0, true);
}

} // namespace

void c_scene_vehicle_component_water::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    switch (get_kind())
    {
    case water_fluid_spawner:
    case water_tank:
    case water_compressed_tank:
    {
        c_ui_element_selector<uint32_t>* selector =
            builder.add_selector(ctx, localisation_get_text(text_fluid_type), &fluid_type);
        // A compressed tank is offered gases only, whatever the developer option says.
        if (get_kind() == water_compressed_tank)
            add_fluid_options(ctx, *selector, gas_fluids);
        else
        {
            add_fluid_options(ctx, *selector, ordinary_fluids);
            if (developer_options_get().fluid_types)
                add_fluid_options(ctx, *selector, developer_fluids);
        }
        selector->set_value(fluid_type, true);
        // The last argument scales percent to the stored fraction: 75 on the slider is 0.75 in
        // fluid_fill.
        builder.add_slider(ctx, localisation_get_text(text_fill_level), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f,
                           &fluid_fill, 0.01f);
        break;
    }
    case water_valve_manual:
    {
        c_ui_element_selector<bool>* selector =
            builder.add_selector(ctx, localisation_get_text(text_default_state), &interactive_default_state);
        selector->add_option(ctx, false, localisation_get_text(text_closed));
        selector->add_option(ctx, true, localisation_get_text(text_open));
        selector->set_value(interactive_default_state, true);
        break;
    }
    case water_filter_deprecated:
        for (const filter_row& row : filter_rows)
            add_flag_row(ctx, builder, row.text, &fluid_filter, row.bit);
        break;
    case water_filter:
        // These two rows use the same word as the deprecated filter's ten, but touch only bits 0
        // and 3.
        add_flag_row(ctx, builder, text_allow_liquids, &fluid_filter, 0);
        add_flag_row(ctx, builder, text_allow_gases, &fluid_filter, 3);
        break;
    case water_steam_whistle:
        builder.add_slider(ctx, localisation_get_text(text_pitch), mm_string("%.0f%%"), 50.0f, 150.0f, 1.0f,
                           &audio_base_pitch, 0.01f);
        // Takes the address of the pitch that the slider above edits, not a copy made when the
        // panel is built.
        builder.add_audio_play_once(ctx, localisation_get_text(text_preview), whistle_sound_path(), &vent_gain,
                                    &audio_base_pitch);
        break;
    // Other kinds show just the base's rows.
    default:
        break;
    }
}
