/*
 * Builds the editor rows of a composite block on top of those of its base class. A light or lamp
 * gets a colour mode and three channel lists, while a panel gets one section per instrument with a
 * name, a type and a custom row. The widgets are given the addresses of the block's own fields, so
 * those fields have to stay in place while the rows use them. Each list is filled with its options
 * before its current value is set.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/composite/instrument_data_ui.h"

#include <string>

// The vehicle editor's rows of a composite block: the colour mode and channels of a light or
// lamp, or a section per instrument of a panel.

namespace
{

constexpr uint32_t text_none = 324;
constexpr uint32_t text_button = 894;
constexpr uint32_t text_type = 1457;
constexpr uint32_t text_color_mode = 1587;
constexpr uint32_t text_rgb = 1588;
constexpr uint32_t text_hsv = 1589;
constexpr uint32_t text_composite_channels = 1590;
// One label for each of input_ch_1 to input_ch_3, in that order.
constexpr uint32_t text_channels[3] = {1591, 1592, 1593};
// The first of four consecutive texts: instrument k uses 1594 + k, up to 1597, just below
// text_display_name. The four must stay together.
constexpr uint32_t text_instrument_1 = 1594;
constexpr uint32_t text_display_name = 1598;

using composite = c_scene_vehicle_component_composite;

// The "Type" options in the order the dropdown lists them, with their texts.
constexpr struct
{
    // This value, not the row's position in the table, is what the dropdown stores in the
    // instrument, so rows can be reordered without changing saved types.
    composite::e_instrument_type type;
    uint32_t text;
} instrument_types[] = {
    {composite::instrument_none, text_none},
    {composite::instrument_dial, 1599},
    {composite::instrument_indicator, 1600},
    {composite::instrument_gauge, 1601},
    {composite::instrument_button, text_button},
    {composite::instrument_arrow_button, 1602},
    {composite::instrument_flip_switch, 1603},
    {composite::instrument_seven_segment, 1604},
    {composite::instrument_radial_segment, 1605},
    {composite::instrument_bar_segment, 1606},
};

} // namespace

void c_scene_vehicle_component_composite::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const int32_t kind = get_composite_type();
    // Both kinds work their colour out of the same three channels in update_colour, so they share
    // these rows.
    if (kind == composite_light || kind == composite_lamp)
    {
        c_ui_element_selector<e_color_mode>* mode =
            builder.add_selector(ctx, localisation_get_text(text_color_mode), &color_mode);
        mode->add_option(ctx, color_mode_rgb, localisation_get_text(text_rgb));
        mode->add_option(ctx, color_mode_hsv, localisation_get_text(text_hsv));
        mode->set_value(color_mode, true);
        builder.add_root_heading(ctx, localisation_get_text(text_composite_channels));
        // Pointers rather than copies, so that each list is bound to the member itself.
        uint32_t* channels[3] = {&input_ch_1, &input_ch_2, &input_ch_3};
        for (uint32_t i = 0; i < 3; ++i)
        {
            c_ui_element_dropdown_list<unsigned int>* list =
                builder.add_dropdown_list(ctx, localisation_get_text(text_channels[i]), channels[i]);
            // Channels are stored from 0 but shown from 1: choosing "1" stores 0, and the default
            // channels 0, 1 and 2 read as 1, 2 and 3.
            for (uint32_t n = 0; n < c_vehicle_logic_data_composite::channel_count; ++n)
                list->add_option(ctx, n, mm_string(std::to_string(n + 1).c_str()));
            list->set_value(ctx, *channels[i]);
        }
        return;
    }
    // Any other kind, including -1 for a block without a definition, keeps only the base rows.
    if (kind != composite_panel)
        return;
    for (uint32_t k = 0; k < instrument_count; ++k)
    {
        instrument_data& instrument = instruments[k];
        builder.begin_section(ctx, localisation_get_text(text_instrument_1 + k));
        builder.add_text_string(ctx, localisation_get_text(text_display_name), &instrument.name);
        // The field is a plain 32-bit number (types outside the list stay as read).
        c_ui_element_dropdown_list<int>* types =
            builder.add_dropdown_list(ctx, localisation_get_text(text_type), &instrument.type);
        for (const auto& option : instrument_types)
            types->add_option(ctx, int(option.type), localisation_get_text(option.text));
        types->set_value(ctx, instrument.type);
        // The row is allocated here and its pointer handed to the builder; this method does not
        // delete it.
        builder.add_custom_row(ctx, new instrument_data_ui(&instrument));
        // The next instrument's rows go into a section of their own.
        builder.current = builder.root;
    }
}
