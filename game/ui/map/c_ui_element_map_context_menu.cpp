/*
 * Runs a cursor menu whose six rows are made once in init and then shown, hidden and restacked by
 * each open. open and close set targets, and update moves the alpha and the offsets toward them,
 * so the menu has to keep being updated after close for its background to fade. The same alpha is
 * handed to the background and the rows by apply_alpha.
 */
#include "game/ui/map/c_ui_element_map_context_menu.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/c_ui_element_map_button_push.h"
#include "game/ui/map/map_panel_style.h"

namespace
{

constexpr mm_color8 entry_normal{0, 0, 0, 0};
constexpr mm_color8 entry_hovered{64, 145, 180, 255};
constexpr mm_color8 entry_pressed{192, 120, 86, 255};

// Truncates, so 0.5 gives 127 and 1.0 gives 255. The mask would wrap larger values, but the easing
// keeps alpha between 0 and 1.
uint8_t alpha_byte(float alpha)
{
    return uint8_t(math_trunc_to_s32(double(alpha * 255.0f)) & 0xff);
}

} // namespace

c_ui_element_map_context_menu::c_ui_element_map_context_menu(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_map_context_menu::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, map_panel_style::panel));
    auto make = [&](const mm_string& label, uint32_t command) {
        return add_child(ctx, new c_ui_element_map_button_push(0.0f, 0.0f, width, row_height, label, command,
                                                               entry_normal, entry_hovered, entry_pressed));
    };
    set_waypoint = make(localisation_get_text(1506), set_waypoint_command);
    remove_waypoint = make(localisation_get_text(1507), remove_waypoint_command);
    center_waypoint = make(localisation_get_text(1508), center_waypoint_command);
    center_active_mission = make(localisation_get_text(1509), center_active_mission_command);
    center_player = make(localisation_get_text(1511), center_player_command);
    teleport_here = make(mm_string("Teleport Here"), teleport_command);
    c_ui_element_map_button_push* in_order[] = {set_waypoint,          remove_waypoint, center_waypoint,
                                                center_active_mission, center_player,   teleport_here};
    for (c_ui_element_map_button_push* entry : in_order)
        entries.push_back(entry);
    // Needs the filled entries list, as close hides the rows by walking it.
    close();
    apply_alpha(ctx);
}

void c_ui_element_map_context_menu::open(mm_ui_context& ctx, float aspect, bool has_waypoint, bool has_active_mission,
                                         float cursor_x, float cursor_y)
{
    closed = 0;
    set_visible(true);
    // The slide and the fade restart from their first values, so opening again during a fade-out
    // does not continue from the old state.
    horizontal_offset = 0.01f;
    vertical_offset = 0.01f;
    horizontal_offset_target = 0.0f;
    vertical_offset_target = 0.0f;
    alpha = 0.0f;
    alpha_target = 1.0f;

    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    set_waypoint->set_visible(true);
    teleport_here->set_visible(mode.dev_goto);
    center_player->set_visible(game_settings_get_difficulty_settings().map_show_players);
    remove_waypoint->set_visible(has_waypoint);
    center_waypoint->set_visible(has_waypoint);
    center_active_mission->set_visible(has_active_mission);

    uint32_t shown = 0;
    // Hidden rows take no slot. With only set_waypoint, center_active_mission and center_player
    // shown, they sit at 0, -0.1 and -0.2, and the height becomes 0.3. Visibility has to be
    // settled before this loop, and the height before the placement below.
    for (c_ui_element_map_button_push* entry : entries)
        if (entry->visible)
            entry->y = -float(shown++) * row_height;
    height = float(shown) * row_height;
    background->set_size(ctx, width, height);

    opened_upward = 0;
    opened_leftward = 0;
    x = cursor_x + width / 2.0f;
    y = cursor_y - height / 2.0f;
    // x and y are the box's centre here. With a height of 0.3 and the cursor at -0.8 the lower
    // edge would be at -1.1, so the menu moves up to -0.65 and its lower edge meets the cursor.
    if (y - height / 2.0f < -1.0f)
    {
        opened_upward = 1;
        y = cursor_y + height / 2.0f;
    }
    // The right edge is divided by the aspect ratio to compare it with 1, because x in UI units
    // reaches as far as the aspect.
    if ((x + width / 2.0f) / aspect > 1.0f)
    {
        opened_leftward = 1;
        x = cursor_x - width / 2.0f;
    }
    apply_alpha(ctx);
}

void c_ui_element_map_context_menu::close()
{
    closed = 1;
    alpha_target = 0.0f;
    horizontal_offset_target = 0.0f;
    vertical_offset_target = 0.0f;
    for (c_ui_element_map_button_push* entry : entries)
        entry->set_visible(false);
}

void c_ui_element_map_context_menu::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Each step closes 40 percent of the gap at the default rate: 0.4, 0.64, 0.784 and so on,
    // without overshooting.
    alpha += (alpha_target - alpha) * rate;
    horizontal_offset += (horizontal_offset_target - horizontal_offset) * rate;
    vertical_offset += (vertical_offset_target - vertical_offset) * rate;
    apply_alpha(ctx);
}

void c_ui_element_map_context_menu::apply_alpha(mm_ui_context& ctx)
{
    const uint8_t value = alpha_byte(alpha);
    if (background != nullptr && background->color.a != value)
    {
        // The panel colour is taken afresh and its alpha replaced, not scaled, so a fully open
        // menu has an opaque background.
        background->color = map_panel_style::panel;
        background->color.a = value;
    }
    for (c_ui_element_map_button_push* entry : entries)
        entry->set_alpha(ctx, value);
}

void c_ui_element_map_context_menu::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x_at,
                                           float y_at)
{
    // The offset shifts just the drawing, and x and y already hold the final place. A menu opened
    // upward settles downward, the other one upward.
    const float slid_y = opened_upward != 0 ? y_at + vertical_offset : y_at - vertical_offset;
    c_ui_element_composite_ext::render(platform, ctx, camera, x_at + horizontal_offset, slid_y);
}
