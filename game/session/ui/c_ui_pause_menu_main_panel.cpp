/*
 * Lays out the pause menu's main view from tables and fades it in and out. init builds a left
 * column with the tool buttons and volume sliders, a chat box and a link column that waits at its
 * hidden position; each button gets its command code from the table handed to the constructor.
 * From then on `shown` drives the panel: update slides the link column and moves the alpha towards
 * the matching end, then hands the alpha to the parts through set_alpha. Tool buttons have a
 * second condition, whether they are offered, and both set_alpha and set_tool_button_offered apply
 * it.
 */
#include "game/session/ui/c_ui_pause_menu_main_panel.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/session_screen_style.h"

namespace
{

// The values fit a three by three grid counted row by row from the top left: the middle row's
// first cell is 3, the bottom row's last is 8.
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t anchor_bottom_left = 6;
constexpr uint32_t anchor_bottom_right = 8;
constexpr float column_width = 1.28f;
constexpr float column_height = 0.77f;
constexpr float column_x = 0.1f;
constexpr float column_y = -0.15f;
constexpr float button_gap = 0.025f;
constexpr float group_gap = 0.05f;
constexpr uint32_t tooltip_above = 0;
constexpr float audio_gap = 0.1f;
constexpr float volume_row_pitch = 0.125f;
constexpr float volume_label_width = 0.4f;
constexpr float chat_width = 1.28f;
constexpr float chat_height = 0.6f;
constexpr float link_width = 0.9f;
constexpr float link_pitch = 0.155f;

// One tool button: `text` is a localisation id, and `code` selects the entry of the panel's code
// table that the button pushes.
struct tool_button_entry
{
    const char* sprite;
    uint32_t text;
    e_pause_menu_code code;
    // A separator goes before the button.
    bool group_start;
};

// The position in this table is also the index into tool_buttons and tool_button_offered, and the
// one callers give to set_tool_button_offered, so reordering rows changes which button those calls
// reach. A row missing at the end would be zero-filled and leave init with a null sprite name.
constexpr tool_button_entry tool_button_table[c_ui_pause_menu_main_panel::tool_button_count] = {
    {"resume", 1198, pause_menu_code_resume, false},
    {"save", 1199, pause_menu_code_save, false},
    {"load", 1200, pause_menu_code_load, false},
    {"mechanics", 578, pause_menu_code_settings, false},
    {"camera", 877, pause_menu_code_photo_mode, true},
    {"wake", 876, pause_menu_code_custom_menu, false},
    {"mission", 1202, pause_menu_code_addon_editor, false},
    {"mainmenu", 1184, pause_menu_code_quit_to_menu, true},
};

// In the order master, sounds, environment, music and voice, which the pause menu uses when it
// reads and writes the sliders by index.
constexpr uint32_t volume_text_table[c_ui_pause_menu_main_panel::volume_count] = {502, 503, 504, 505, 885};

struct link_entry
{
    const char* sprite;
    uint32_t text;
    e_pause_menu_code code;
};

// The rows appear from top to bottom in this order, one link_pitch apart.
constexpr link_entry link_table[c_ui_pause_menu_main_panel::link_count] = {
    {"video_logic", 573, pause_menu_code_video_tutorials},   {"bugs", 570, pause_menu_code_report_bug},
    {"community_chat", 571, pause_menu_code_community_chat}, {"steam", 572, pause_menu_code_workshop},
    {"outfit_fire", 2399, pause_menu_code_merch_store},
};

c_ui_element_text* make_text(mm_ui_context& ctx, c_ui_element_composite_ext& parent, float x, float y, float width,
                             float height, uint32_t text_id, uint32_t colour, float glyph_scale)
{
    return parent.add_child(ctx, new c_ui_element_text(x, y, width, height, anchor_top_left,
                                                       localisation_get_text(text_id), anchor_middle_left,
                                                       session_colour(colour), glyph_scale, 0.8f, false));
}

} // namespace

c_ui_pause_menu_main_panel::c_ui_pause_menu_main_panel(float box_width, float box_height, const pause_menu_codes& table)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, anchor_centre, mm_color8{}), codes(table)
{
    // Makes the panel take its width and height from its parent, so the box size given here is a
    // starting value.
    follow_parent_width = 1;
    follow_parent_height = 1;
}

void c_ui_pause_menu_main_panel::init(mm_ui_context& ctx)
{
    // The column hangs from the top-left corner, its volumes ending above the chat box.
    left_column = add_child(ctx, new c_ui_element_composite_ext(column_x, column_y, column_width, column_height,
                                                                anchor_top_left, mm_color8{}));
    menu_title = make_text(ctx, *left_column, 0.0f, 0.0f, column_width, session_title_height, 1197,
                           session_panel_accent, session_title_glyph_scale);
    menu_rule =
        left_column->add_child(ctx, new c_ui_element_rectangle(0.0f, session_rule_y, column_width, session_rule_height,
                                                               anchor_top_left, session_colour(session_panel_divider)));
    tool_shelf = left_column->add_child(
        ctx, new c_ui_element_tool_shelf(0.0f, session_first_row_y, session_button_size, anchor_top_left));
    for (uint32_t i = 0; i < tool_button_count; ++i)
    {
        // The text is looked up once, here, so a button keeps the wording of the language in use
        // when the panel was made.
        const tool_button_entry& entry = tool_button_table[i];
        if (entry.group_start)
            tool_shelf->add_separator(ctx, group_gap);
        // A button that opens a group gets no gap of its own, since the separator has already
        // added 0.05; the first needs none either, and the others keep 0.025 from their neighbour.
        tool_buttons[i] = ui_row_append_element(
            *tool_shelf, i == 0 || entry.group_start ? 0.0f : button_gap, ctx,
            ui_make_icon_button_with_tooltip(ctx, anchor_top_left, 0.0f, 0.0f, mm_string(entry.sprite),
                                             localisation_get_text(entry.text), tooltip_above, codes[entry.code],
                                             session_tooltip_width, session_button_size),
            0.0f);
    }

    // Measured down from the tool row: its top, less the height of a button, less a gap of 0.1.
    // The audio title, rule and rows all hang from this value, so they move together when the tool
    // row changes.
    const float audio_y = session_first_row_y - session_button_size - audio_gap;
    audio_title = make_text(ctx, *left_column, 0.0f, audio_y, column_width, session_title_height, 500,
                            session_panel_accent, session_title_glyph_scale);
    audio_rule = left_column->add_child(ctx, new c_ui_element_rectangle(0.0f, audio_y + session_rule_y, column_width,
                                                                        session_rule_height, anchor_top_left,
                                                                        session_colour(session_panel_divider)));
    for (uint32_t i = 0; i < volume_count; ++i)
    {
        // Each row lies 0.125 below the one before, so the fifth is 0.5 under the first.
        const float row_y = audio_y + session_first_row_y - float(i) * volume_row_pitch;
        volume_labels[i] = make_text(ctx, *left_column, 0.0f, row_y, volume_label_width, session_label_height,
                                     volume_text_table[i], session_panel_text, session_label_glyph_scale);
        // The slider takes what the label leaves of the column, 1.28 - 0.4 = 0.88. It runs from 0
        // to 100 in steps of 1, which is why the pause menu multiplies and divides volumes by 100.
        volume_sliders[i] = left_column->add_child(
            ctx,
            new c_ui_element_slider(volume_label_width, row_y, column_width - volume_label_width, session_label_height,
                                    anchor_top_left, 0.0f, 100.0f, 1.0f, mm_string("%.0f%%")));
    }

    // A child of the panel itself and not of the left column, so it keeps to the bottom-left
    // corner whatever the column's place.
    chat_box = add_child(ctx, new c_ui_element_chat_box(0.0f, 0.0f, chat_width, chat_height, anchor_bottom_left,
                                                        codes[pause_menu_code_chat_send]));

    // Starts at the hidden position, so the first time the panel is shown the column slides in
    // instead of standing there already.
    link_column = add_child(ctx, new c_ui_element_composite_ext(link_column_hidden_x, 0.0f, link_width, column_height,
                                                                anchor_bottom_right, mm_color8{}));
    for (uint32_t i = 0; i < link_count; ++i)
        link_buttons[i] = link_column->add_child(
            ctx, new c_ui_element_text_icon_button(0.0f, -float(i) * link_pitch, link_width, session_button_size,
                                                   anchor_top_left, localisation_get_text(link_table[i].text),
                                                   mm_string(link_table[i].sprite), codes[link_table[i].code]));
    // Takes the slot after the last link: with five links its y is -5 * 0.155 = -0.775. The text
    // is left empty here.
    world_seed_label = link_column->add_child(
        ctx, new c_ui_element_text(0.0f, -float(link_count) * link_pitch, link_width, session_label_height,
                                   anchor_top_left, mm_string(), anchor_middle_left, session_colour(session_panel_text),
                                   session_label_glyph_scale, 0.8f, false));
    // Done last, when the parts exist, so that all of them start out transparent.
    alpha = 0.0f;
    set_alpha(ctx, 0);
}

void c_ui_pause_menu_main_panel::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (link_column != nullptr)
    {
        const float rest = shown ? link_column_shown_x : link_column_hidden_x;
        // Each step covers a fifth of the remaining way: a distance of 1 shrinks to 0.8, 0.64 and
        // 0.512. The column slows down as it arrives and cannot overshoot, and its speed depends
        // on how often update runs.
        link_column->x += (rest - link_column->x) * 0.2f;
    }
    // The fade runs on every step, also when nothing changes, so an alpha set on a part from
    // elsewhere lasts only until the next update.
    alpha = session_panel_fade_step(alpha, shown != 0);
    set_alpha(ctx, session_panel_alpha(alpha));
}

void c_ui_pause_menu_main_panel::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The chat box is left out on purpose of its separate fade: the pause menu sets its alpha from
    // the chat countdown, and it can be visible while this panel is not.
    c_ui_element_composite_ext* parts[] = {menu_title, menu_rule, tool_shelf, audio_title, audio_rule, world_seed_label};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    // A point button shows itself at any alpha but 0.
    for (uint32_t i = 0; i < tool_button_count; ++i)
        if (tool_buttons[i] != nullptr)
            tool_buttons[i]->set_alpha(ctx, tool_button_offered[i] ? value : 0);
    for (uint32_t i = 0; i < volume_count; ++i)
    {
        if (volume_labels[i] != nullptr)
            volume_labels[i]->set_alpha(ctx, value);
        if (volume_sliders[i] != nullptr)
            volume_sliders[i]->set_alpha(ctx, value);
    }
    for (c_ui_element_text_icon_button* button : link_buttons)
        if (button != nullptr)
            button->set_alpha(ctx, value);
}

void c_ui_pause_menu_main_panel::set_tool_button_offered(mm_ui_context& ctx, uint32_t index, bool offered)
{
    // An index past the table is ignored, and so is a repeated value, which makes it cheap to call
    // this on every step.
    if (index >= tool_button_count || tool_button_offered[index] == offered)
        return;
    // Stored even while the button does not exist yet; set_alpha applies it once init has made the
    // button.
    tool_button_offered[index] = offered;
    // Applied at once instead of at the next update. The panel's current alpha is used, so a
    // button offered in the middle of a fade joins at the same level as its neighbours.
    if (tool_buttons[index] != nullptr)
        tool_buttons[index]->set_alpha(ctx, offered ? session_panel_alpha(alpha) : 0);
}
