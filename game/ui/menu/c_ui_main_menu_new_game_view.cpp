/*
 * Builds the new-game form and keeps its parts in step with the chosen mode. The init method makes
 * every child, so it must run before the other methods. A change in the mode list reaches
 * on_game_mode_changed, which swaps the description and picks the preset's start location, while
 * update copies the list's value into current_game_mode and repeats the description check. The
 * title and description are compared with what is shown before any text is refreshed, so calling
 * them at every update costs little.
 */
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{

constexpr float view_width = 2.4f;
constexpr float view_height = 1.8f;
constexpr float list_width = 1.1f;
constexpr float row_spacing = 0.025f;
constexpr uint32_t top_left = 0;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t bottom_right = 8;
constexpr mm_color8 dim_text{0xff, 0xff, 0xff, 0x80};

constexpr uint32_t text_world_seed = 905;
constexpr uint32_t text_game_mode = 912;
// Indexed by the value of e_game_mode, so the order must follow that enum.
constexpr uint32_t mode_texts[3] = {913, 914, 915};
constexpr uint32_t text_custom_description = 456;
constexpr uint32_t text_classic_description = 457;
constexpr uint32_t text_career_description = 458;
constexpr uint32_t text_first_expansion = 1966;
constexpr uint32_t text_second_expansion = 2188;
constexpr uint32_t text_back = 555;
constexpr uint32_t text_confirm = 434;

// The seed is typed as a number; a sign and a point are let through as the box always did.
constexpr const char* seed_characters = "0123456789.-";

} // namespace

// The three descriptions are looked up once, here, and show_description later compares against
// these stored texts.
c_ui_main_menu_new_game_view::c_ui_main_menu_new_game_view()
    : custom_description(localisation_get_text(text_custom_description)),
      classic_description(localisation_get_text(text_classic_description)),
      career_description(localisation_get_text(text_career_description))
{
    width = view_width;
    height = view_height;
    hidden_offset = {0.0f, -0.14f};
}

void c_ui_main_menu_new_game_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    heading = add_child(ctx, new c_ui_element_heading(view_width, localisation_get_text(title_text), 0.0006f, 0.05f));
    // Records what the heading already shows, so show_title does nothing until title_text changes.
    shown_title_text = title_text;
    // The list hangs below the heading, so the heading must be made first for its height.
    list = add_child(ctx, new c_ui_element_list_container(0.0f, -heading->height, list_width, top_left, row_spacing));

    char seed[16];
    // The remainder stays below 65535: a draw of 70000 gives 4465, and 65535 itself gives 0. The
    // buffer has room for any 32-bit unsigned number, which takes ten digits and the terminator.
    std::snprintf(seed, sizeof(seed), "%u", unsigned(mm_rand() % 65535));
    world_seed_box = list->add_element(
        ctx, new c_ui_element_named_editbox(0.0f, 0.0f, list_width, 0.15f, localisation_get_text(text_world_seed),
                                            mm_string(seed)));
    // This limits the characters, not their arrangement: "1.2-3" or an empty text is possible, and
    // world_seed_text hands it on as typed.
    world_seed_box->editbox->content->allowed_chars = mm_string(seed_characters);
    list->add_spacer(ctx, row_spacing);

    game_mode_list = list->add_element(ctx, new c_ui_element_named_dropdown_list<e_game_mode>(
                                                0.0f, 0.0f, 0.56f, 0.15f, top_left,
                                                localisation_get_text(text_game_mode), 0));
    // Each option carries its enum value, which the update and the callback read back. A new mode
    // needs a higher bound here, a text id and a description.
    for (uint32_t mode = 0; mode < 3; ++mode)
        game_mode_list->picker->add_option(ctx, e_game_mode(mode), localisation_get_text(mode_texts[mode]));
    // The callback uses mode_description and start_location_row, which are made further down, so
    // the mode must not change until init is done.
    game_mode_list->picker->change_callback = &c_ui_main_menu_new_game_view::on_game_mode_changed;
    game_mode_list->picker->user_data = this;

    // Starts with the career text to match the initial current_game_mode; update replaces it if
    // the list holds another mode.
    mode_description = list->add_element(ctx, new c_ui_element_text(0.0f, 0.0f, list_width, 0.0f, top_left,
                                                                     career_description, 0, dim_text, 0.0005f, 0.8f,
                                                                     true));
    list->add_spacer(ctx, row_spacing);
    start_location_row = list->add_element(ctx, new settings_location(list_width, 0.3f));
    addons_row = list->add_element(ctx, new settings_env_mods(list_width, 0.095f));
    list->add_spacer(ctx, row_spacing);
    first_expansion_switch = list->add_element(
        ctx, new c_ui_element_named_checkbox(0.0f, 0.0f, list_width, 0.07f, top_left,
                                             localisation_get_text(text_first_expansion)));
    second_expansion_switch = list->add_element(
        ctx, new c_ui_element_named_checkbox(0.0f, 0.0f, list_width, 0.07f, top_left,
                                             localisation_get_text(text_second_expansion)));
    // Both expansions start switched on.
    first_expansion_switch->checkbox->checked = 1;
    second_expansion_switch->checkbox->checked = 1;

    // The two buttons are children of the view, not of the list, so laying out the list does not
    // place them. Their commands are read here, and a different command has to be set before init.
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 0, back_command,
                                                                  0.42f, 0.14f));
    confirm_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_right, 0.0f, 0.0f,
                                                                     mm_string("action_tick"),
                                                                     localisation_get_text(text_confirm), 0,
                                                                     confirm_command, 0.42f, 0.14f));
    // Comes last because apply_alpha uses the children without testing for null, so the view must
    // not be faded before all of them exist.
    set_shown(false, true);
}

void c_ui_main_menu_new_game_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    show_title(ctx);
    const uint32_t value = game_mode_list->picker->get_value();
    // A value outside the three modes leaves the last valid mode and its description in place.
    if (value > game_mode_custom)
        return;
    // The list is the source of the mode: a value written to current_game_mode from elsewhere is
    // replaced here at the next update.
    current_game_mode = value;
    game_mode_list->picker->set_value(ctx, e_game_mode(value));
    show_description(ctx, value);
}

void c_ui_main_menu_new_game_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    heading->set_alpha(ctx, value);
    list->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
    confirm_button->set_alpha(ctx, value);
    // The switches sit inside the list but are also given the value directly, after the list has
    // had it.
    first_expansion_switch->set_alpha(ctx, value);
    second_expansion_switch->set_alpha(ctx, value);
}

void c_ui_main_menu_new_game_view::on_game_mode_changed(mm_ui_context& ctx, void* user_data)
{
    auto& view = *static_cast<c_ui_main_menu_new_game_view*>(user_data);
    // Reads the list itself, because current_game_mode is brought up to date only in update and
    // may still hold the previous mode.
    const uint32_t mode = view.game_mode_list->picker->get_value();
    if (mode > game_mode_custom)
        return;
    view.show_description(ctx, mode);
    // The preset depends on the multiplayer flag as well as on the mode, so the flag must be set
    // before the mode changes.
    view.select_start_location(ctx, game_settings_get_game_mode_preset(mode, view.multiplayer));
    // show_description lays out the list only when the text differs, so the layout is repeated
    // here for a changed start location.
    view.list->layout(ctx);
}

void c_ui_main_menu_new_game_view::select_start_location(mm_ui_context& ctx, const game_settings::game_mode& preset)
{
    for (location_entry* entry : locations)
        if (entry->tile_path == preset.second_base_island)
        {
            // The row keeps the entry's address, not a copy, so the entry must stay in place for
            // as long as the row shows it.
            start_location_row->set_location(ctx, *entry);
            return;
        }
}

// Valid only after init, like the two switch readers below, since the widgets are null until then.
mm_string c_ui_main_menu_new_game_view::world_seed_text() const
{
    return world_seed_box->editbox->get_text();
}

bool c_ui_main_menu_new_game_view::first_expansion_enabled() const
{
    return first_expansion_switch->checkbox->checked != 0;
}

bool c_ui_main_menu_new_game_view::second_expansion_enabled() const
{
    return second_expansion_switch->checkbox->checked != 0;
}

void c_ui_main_menu_new_game_view::show_description(mm_ui_context& ctx, uint32_t mode)
{
    // Whatever is neither career nor classic gets the custom text; both callers have turned away
    // values above custom by then. The reference is to a member, so no text is copied for the
    // comparison.
    const mm_string& wanted = mode == game_mode_career    ? career_description
                              : mode == game_mode_classic ? classic_description
                                                          : custom_description;
    if (mode_description->text == wanted)
        return;
    mode_description->text = wanted;
    mode_description->refresh_text(ctx);
    // The new text may take a different height, so the rows below it are placed again, after the
    // refresh.
    list->layout(ctx);
}

void c_ui_main_menu_new_game_view::show_title(mm_ui_context& ctx)
{
    // Compares ids, not texts, so the same id is not looked up twice in a row.
    if (shown_title_text == title_text)
        return;
    shown_title_text = title_text;
    heading->title = localisation_get_text(title_text);
    // The heading's title keeps its own case, and only the displayed text is raised. The raising
    // covers ASCII letters, so accented ones stay as they are.
    heading->text_element->text = ui_ascii_upper(heading->title);
    heading->text_element->refresh_text(ctx);
}
