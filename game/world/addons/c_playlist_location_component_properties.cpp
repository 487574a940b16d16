/*
 * Builds the editor's property panel for one addon component, from option tables and small helpers
 * that each add one kind of row. The rows shared by the kinds come first, then a switch on the
 * component type adds the special ones. Rows are given the addresses of the component's own
 * fields, so edits go straight into the record. Labels come from the localisation table or, where
 * a text has no id there, from the English written here.
 */
#include "game/world/addons/c_playlist.h"

#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_container_base.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"
#include "engine/ui/text/c_ui_properties_element_text_string_multiline.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_vec3_display.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cstdio>

namespace
{

// A label from the built-in texts, or written as given where they hold none.
struct panel_text
{
    // With a non-zero id only the table is asked, and `english` merely tells the reader what to
    // expect: {1460, "Worker"} shows text 1460, while {0, "Fishing"} shows "Fishing".
    uint32_t id;
    const char* english;
};

constexpr uint32_t no_text_id = 0;

mm_string text_of(const panel_text& text)
{
    return text.id == no_text_id ? mm_string(text.english) : localisation_get_text(text.id);
}

// `value` is what lands in the component's field and so in the saved addon. Options may be
// reordered freely, but changing a value changes the meaning of addons already saved.
struct panel_option
{
    uint32_t value;
    panel_text label;
};

constexpr panel_text text_false{73, "False"};
constexpr panel_text text_true{72, "True"};

// Civilian leads although its value is 11, which is also what a new component starts with.
const panel_option outfit_options[] = {
    {11, {1459, "Civilian"}},     {1, {1460, "Worker"}},           {2, {0, "Fishing"}},
    {3, {0, "Waiter"}},           {4, {0, "Swimsuit"}},            {5, {1464, "Military"}},
    {6, {0, "Office"}},           {7, {0, "Police Outfit"}},       {8, {0, "Scientist Outfit"}},
    {9, {0, "Medical"}},          {10, {0, "Wetsuit"}},
};
const panel_option character_type_options[] = {{1, {1461, "Survivor"}}, {2, {1462, "NPC"}}};
// The values have gaps, from 3 to 5, then to 29 and 74, so they must be written out and not
// derived from an option's position.
const panel_option special_outfit_options[] = {
    {0, {324, "None"}},       {1, {0, "Diving"}},        {2, {326, "Firefighter"}},
    {3, {325, "Scuba"}},      {5, {0, "Arctic"}},        {29, {0, "Hazmat"}},
    {74, {0, "Bomb Disposal Outfit"}}, {75, {0, "Chest rig"}}, {76, {0, "Black Hawk Vest"}},
    {77, {0, "Plate Vest"}},  {78, {0, "Armour Vest"}},
};
// Radius is stored as 2, not as its position 1 in the list.
const panel_option zone_type_options[] = {{0, {0, "Box"}}, {2, {0, "Radius"}}};
const panel_option loot_type_options[] = {{0, {0, "Crate (floats)"}}, {1, {0, "Chest (sinks)"}}};
const panel_option animal_options[] = {
    {0, {0, "Shark"}}, {1, {0, "Whale"}}, {4, {0, "Megalodon"}}, {5, {0, "Kraken"}}};
// Types 3, 6, 7, 8, 12 and 24 are not placed by addons.
const uint32_t object_types[] = {2,  25, 56, 9,  10, 11, 32, 34, 13, 14, 23, 15, 5,  4,  16, 17, 18,
                                 19, 20, 21, 22, 26, 27, 28, 29, 30, 31, 33, 35, 36, 37, 38, 39, 40,
                                 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
// An exclusive bound: the dropdown offers creature types 0 to 102.
constexpr uint32_t panel_creature_types = 103;

// The array length is deduced from the table, so adding an option to a table needs no count
// changed elsewhere.
template <std::size_t n>
void add_dropdown(mm_ui_context& ctx, c_ui_properties_builder& builder, const panel_text& label, uint32_t* field,
                  const panel_option (&options)[n])
{
    c_ui_element_dropdown_list<uint32_t>* list = builder.add_dropdown_list(ctx, text_of(label), field);
    for (const panel_option& option : options)
        list->add_option(ctx, option.value, text_of(option.label));
    // Set after the options are in, so that the field's present value has an entry to select.
    list->set_value(ctx, *field);
}

template <std::size_t n>
void add_selector(mm_ui_context& ctx, c_ui_properties_builder& builder, const panel_text& label, uint32_t* field,
                  const panel_option (&options)[n])
{
    c_ui_element_selector<uint32_t>* selector = builder.add_selector(ctx, text_of(label), field);
    for (const panel_option& option : options)
        selector->add_option(ctx, option.value, text_of(option.label));
    selector->set_value(*field, true);
}

// A bool offered as False then True, or True then False.
void add_bool(mm_ui_context& ctx, c_ui_properties_builder& builder, const panel_text& label, bool* field,
              bool true_first = false)
{
    c_ui_element_selector<bool>* selector = builder.add_selector(ctx, text_of(label), field);
    // With `true_first` false the pair is False, True; with it true the pair is True, False. Only
    // the order on screen changes, not the value stored.
    for (bool value : {true_first, !true_first})
        selector->add_option(ctx, value, text_of(value ? text_true : text_false));
    selector->set_value(*field, true);
}

void add_divider(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    builder.root->add_row(ctx, new c_ui_properties_element_divider);
}

// Works for any row type that has `icon_sprite` and `icon_color`. The row is handed back so that
// the caller can set `bound`, whose type differs between the position and rotation rows.
template <class display>
display* add_display(mm_ui_context& ctx, c_ui_properties_builder& builder, const char* icon, uint32_t colour)
{
    display* row = new display;
    row->icon_sprite.assign_c_string(icon);
    row->icon_color = math_color8_from_u32(colour);
    return builder.add_custom_row(ctx, row);
}

} // namespace

// The rows keep pointers into this record, so it must stay at its address for as long as the panel
// is in use. The component type is read once, here, so a change of kind needs the rows built
// again.
void c_playlist_location_component::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    // The longest prefix, "[4294967295] ", takes 13 characters and a terminator, which fits in 24.
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "[%u] ", unsigned(id));
    c_ui_element_heading* heading =
        new c_ui_element_heading(0.0f, mm_string(prefix).concat(addon_component_type_display_name(component_type)),
                                 0.0005f, 0.05f);
    builder.root->add_row(ctx, heading);
    heading->text_element->color = math_color8_from_u32(0xffb49140u);
    heading->text_element->update_color(ctx);

    auto* tags = new c_ui_properties_element_text_string_multiline;
    tags->label = text_of({1476, "Tags"});
    // For a cargo zone this row edits the imported cargo type, because `name` holds it for that
    // kind.
    tags->bound = &name;
    builder.add_custom_row(ctx, tags);
    builder.add_text_string(ctx, text_of({1598, "Display Name"}), &display_name);
    add_divider(ctx, builder);
    // The position is edited in place in the matrix, starting at element 12, where its translation
    // begins. The rotation row below gets the whole matrix, so both rows work on the same data.
    add_display<c_ui_properties_element_vec3_display>(ctx, builder, "move_axis", 0xff82f43cu)->bound =
        &spawn_transform.m[12];
    add_display<c_ui_properties_element_rotation_display>(ctx, builder, "rotate", 0xffa03cf4u)->bound =
        &spawn_transform;
    add_divider(ctx, builder);
    if (component_type != addon_component_type_vehicle_button)
        add_bool(ctx, builder, {1451, "Spawn Relative to Sea Floor"}, &is_sea_floor_object);
    add_divider(ctx, builder);

    // Each case offers only the fields its kind uses. The others keep their values in the record,
    // unseen in the panel.
    switch (component_type)
    {
    case addon_component_type_zone:
        add_selector(ctx, builder, {1475, "Zone Type"}, &zone_type, zone_type_options);
        break;
    case addon_component_type_object: {
        // Filled by hand instead of through the dropdown helper, since these labels come from a
        // naming function and not from a table of texts.
        c_ui_element_dropdown_list<uint32_t>* list =
            builder.add_dropdown_list(ctx, text_of({1457, "Type"}), &dynamic_object_type);
        for (uint32_t type : object_types)
            list->add_option(ctx, type, dynamic_object_type_display_name(int32_t(type)));
        list->set_value(ctx, dynamic_object_type);
        break;
    }
    case addon_component_type_character:
        add_dropdown(ctx, builder, {1458, "Outfit"}, &character_outfit_category, outfit_options);
        add_selector(ctx, builder, {1457, "Type"}, &character_type, character_type_options);
        add_dropdown(ctx, builder, {323, "Special Outfit"}, &character_special_outfit, special_outfit_options);
        break;
    case addon_component_type_vehicle:
        add_bool(ctx, builder, {1456, "Is Static"}, &vehicle_is_static);
        add_bool(ctx, builder, {0, "Keep Vehicle Active"}, &vehicle_is_no_sleep);
        add_bool(ctx, builder, {0, "Is Editable"}, &vehicle_is_editable);
        add_bool(ctx, builder, {0, "Show on Map"}, &vehicle_is_show_on_map);
        add_bool(ctx, builder, {0, "Transponder Active"}, &vehicle_is_transponder_active);
        add_bool(ctx, builder, {0, "Is Invulnerable"}, &vehicle_is_invulnerable);
        break;
    case addon_component_type_flare:
        builder.add_slider_hue(ctx, text_of({1495, "Color"}), 0.95f, &flare_hue, 0.75f);
        add_bool(ctx, builder, {1467, "Is Lit"}, &is_flare_lit, true);
        break;
    case addon_component_type_fire:
        // A fire has no size field of its own and borrows `zone_radius`, limited here to 1 to 10;
        // a new component's 2.5 lies inside that range.
        builder.add_slider(ctx, text_of({1468, "Fire Size"}), mm_string("%.2f"), 1.0f, 10.0f, 0.1f, &zone_radius, 1.0f);
        add_bool(ctx, builder, {1467, "Is Lit"}, &is_fire_lit, true);
        add_bool(ctx, builder, {0, "Is Explosion"}, &is_explosion, true);
        builder.add_slider(ctx, text_of({0, "Explosion magnitude"}), mm_string("%.2f"), 0.5f, 5.0f, 0.1f,
                           &explosion_magnitude, 1.0f);
        break;
    case addon_component_type_loot:
        add_selector(ctx, builder, {0, "Loot Type"}, &loot_type, loot_type_options);
        break;
    case addon_component_type_vehicle_button:
        builder.add_text_string(ctx, text_of({0, "Button's Display Name"}), &vehicle_button_name);
        break;
    case addon_component_type_animal:
        add_dropdown(ctx, builder, {0, "Animal"}, &animal_type, animal_options);
        break;
    case addon_component_type_cargo_zone:
        builder.add_checkbox(ctx, text_of({0, "Show on Map"}), &show_zone_on_map);
        break;
    case addon_component_type_creature: {
        c_ui_element_dropdown_list<uint32_t>* list =
            builder.add_dropdown_list(ctx, text_of({2228, "Creature"}), &creature_type);
        // The loop counter is both the stored value and the key of the display name, so the list
        // needs no table but relies on the types being numbered without gaps.
        for (uint32_t type = 0; type < panel_creature_types; ++type)
            list->add_option(ctx, type, creature_type_display_name(int32_t(type)));
        list->set_value(ctx, creature_type);
        break;
    }
    // Kinds without a case of their own show just the shared rows.
    default:
        break;
    }
}
