// The "menu_clicks" role, which plays with the X display's real pointer and keyboard (see
// x_window.h).
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_map_sun_moon.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/menu/c_ui_main_menu_community_links.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstring>
#include <string>

namespace session_peer
{
namespace
{

// The steps of the pointer role, in order; the pause menu's way out (leave_*) returns to
// `after_leaving`.
enum e_menu_clicks_step : uint32_t
{
    clicks_title,
    clicks_career_loading,
    clicks_career_playing,
    clicks_title_again,
    clicks_new_game_view,
    clicks_mode_list_open,
    clicks_custom_chosen,
    clicks_custom_loading,
    clicks_custom_playing,
    clicks_title_last,
    clicks_quitting,
    clicks_leave_pause,
    clicks_leave_quit_dialog,
    clicks_leave_unsaved_dialog,
    clicks_leave_to_menu,
    clicks_look_around,
    clicks_chat_open,
    clicks_chat_sent,
};

// The look test's relative pointer moves, in window pixels: less than half the window, so
// that a pointer the game did not capture would stop at the window's edge.
constexpr int look_move_pixels = 300;
// Frames between two moves, for the game to take each in a frame of its own.
constexpr uint32_t look_move_frames = 3;
// Two whole turns.
constexpr float look_turn_wanted = 4.0f * 3.14159265f;
constexpr const char* typed_chat_line = "hello";

// The menu's pictures also wait for the island's frames: its temporal history settles with
// them, and the idle menu draws it more slowly than its steps. The count when the step that
// takes the picture began, and that step.
uint32_t island_frames_from = 0;
uint32_t island_frames_step = ~0u;

// The step's picture is due and the island has drawn `frames` frames since the step began.
bool menu_picture_due(const c_application_state_menu& menu, uint32_t frames)
{
    if (island_frames_step != script.step)
    {
        island_frames_step = script.step;
        island_frames_from = menu.pacing.world_frames;
    }
    return picture_due(frames) && menu.pacing.world_frames - island_frames_from >= frames;
}

// The camera's yaw of the running simulation; 0 without one.
float camera_yaw(c_application_state_game* game)
{
    return game != nullptr && game->simulation != nullptr ? game->simulation->camera_controller.yaw : 0.0f;
}

// The pointer is hidden and held by the game (GLFW's disabled cursor).
bool pointer_captured(const mm_platform& platform)
{
    return platform.window != nullptr && glfwGetInputMode(platform.window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
}

// Writes "game_probes.txt": the middles of the HUD clock's dial and of its date's calendar
// icon, opaque over the world.
void write_hud_probes(mm_platform& platform, c_application_state_game& game)
{
    c_mission_map* map = game.simulation != nullptr ? dynamic_cast<c_mission_map*>(game.simulation->map) : nullptr;
    if (map == nullptr || map->hud_root == nullptr || map->hud_root->time_date_panel == nullptr)
        return fail("the game shows no HUD clock");
    const c_ui_element_time_date_panel& clock = *map->hud_root->time_date_panel;
    write_probes(platform, map->ui_root, "game",
                 {clock.dial, clock.calendar != nullptr ? clock.calendar->icon : nullptr});
}

// The title screen shows its logo, six buttons and five links where a pointer reaches them.
void check_title_screen(mm_platform& platform, c_application_state_menu& menu)
{
    const c_ui_main_menu_default_view& title = *menu.interface->default_view;
    const mm_ui_element* parts[] = {title.logo,
                                    title.continue_button,
                                    title.new_game_button,
                                    title.load_game_button,
                                    title.multiplayer_button,
                                    title.settings_button,
                                    title.quit_button};
    for (const mm_ui_element* part : parts)
        if (part == nullptr || !ui_click_point(menu.ui, *part, platform.window_width, platform.window_height))
            fail("the title screen lacks a part");
    for (const mm_ui_element* link : menu.interface->community_links->links)
        if (link == nullptr || !ui_click_point(menu.ui, *link, platform.window_width, platform.window_height))
            fail("the title screen lacks a link");
}

// The row of the game mode list that holds `mode`.
const mm_ui_element* game_mode_row(const c_ui_main_menu_new_game_view& view, uint32_t mode)
{
    const c_ui_element_dropdown_list<e_game_mode>* list = view.game_mode_list->picker;
    uint32_t index = 0;
    while (index < list->values.size() && list->values.get(index) != mode)
        ++index;
    for (mm_ui_element* child : list->list_box_element->scroll_container->children)
        if (auto* row = dynamic_cast<c_ui_element_dropdown_list_base::list_item*>(child))
            if (index < list->labels.size() && row->label.equals(list->labels.get(index)))
                return row->button;
    return nullptr;
}

// Menu clicks: from a fresh user folder the title screen; New Game starts the first game at
// once; back to the menu through Escape and the pause menu's quit; New Game shows the new
// game view, whose mode list is set to Custom; Confirm starts on Custom's island; back again
// and Quit. Every step is a click or a key of the X display's own pointer and keyboard.
void step_menu_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    c_application_state_menu* menu = running_menu(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case clicks_title:
        if (!menu_shown(application))
            return;
        if (script.acted_frame == 0)
        {
            // The title screen's picture once the menu has faded in and settled.
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        if (!menu_picture_due(*menu, title_settle_frames) && !script.pictured)
            return;
        if (picture_due(title_settle_frames))
        {
            check_title_screen(platform, *menu);
            // The opaque parts: the logo, the enabled buttons and the links.
            const c_ui_main_menu_default_view& title = *menu->interface->default_view;
            const auto& links = menu->interface->community_links->links;
            write_probes(platform, menu->ui, "menu",
                         {title.logo, title.new_game_button, title.load_game_button, title.multiplayer_button,
                          title.settings_button, title.quit_button, links[0], links[1], links[2], links[3],
                          links[4]});
        }
        if (take_picture("menu", title_settle_frames))
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_career_loading);
        return;
    case clicks_career_loading:
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            fail("the first New Game showed the new game view");
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        clicks_next_step(clicks_career_playing);
        return;
    case clicks_career_playing:
    case clicks_custom_playing:
        if (!played_enough(view))
            return;
        if (script.step == clicks_career_playing)
        {
            // The game's picture once the fade from black has ended and its last step is
            // drawn, with the HUD's clock, the opaque part of the HUD, as its probes.
            if (script.picture_frame == 0)
            {
                if (game == nullptr || !faded_in(application))
                    return;
                script.picture_frame = script.frame + title_settle_frames;
                write_hud_probes(platform, *game);
            }
            if (!take_picture("game", script.picture_frame - script.acted_frame))
                return;
            // The player looks around and says hello before leaving.
            script.window.focus();
            script.last_yaw = camera_yaw(game);
            script.turned = 0.0f;
            clicks_next_step(clicks_look_around);
            return;
        }
        script.window.key("Escape");
        script.after_leaving = script.step == clicks_career_playing ? clicks_title_again : clicks_title_last;
        clicks_next_step(clicks_leave_pause);
        return;
    case clicks_leave_pause:
        expect_response("the pause menu");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_main)
            clicks_click(platform, game->ui, game->pause_menu->main_panel->tool_buttons[7], clicks_leave_quit_dialog);
        return;
    case clicks_leave_quit_dialog:
        expect_response("the quit question");
        if (game != nullptr && game->pause_menu != nullptr && game->pause_menu->current_view == pause_menu_view_quit)
            clicks_click(platform, game->ui, game->pause_menu->quit_dialog->confirm_button, clicks_leave_unsaved_dialog);
        return;
    case clicks_leave_unsaved_dialog:
        // A game with nothing to save leaves without the question.
        if (menu != nullptr)
        {
            clicks_next_step(clicks_leave_to_menu);
            return;
        }
        expect_response("the unsaved progress question");
        if (game != nullptr && game->pause_menu != nullptr &&
            game->pause_menu->current_view == pause_menu_view_unsaved_progress)
            clicks_click(platform, game->ui, game->pause_menu->unsaved_progress_dialog->cancel_button, clicks_leave_to_menu);
        return;
    case clicks_leave_to_menu:
        if (!menu_shown(application))
            return;
        clicks_next_step(script.after_leaving);
        return;
    case clicks_look_around: {
        // Two whole turns by relative motion, which only a captured pointer gives.
        expect_response("the captured pointer's turn");
        const float yaw = camera_yaw(game);
        // The yaw wraps at a half turn; each frame turns it by less.
        float change = yaw - script.last_yaw;
        change -= 2.0f * 3.14159265f * std::round(change / (2.0f * 3.14159265f));
        script.turned += std::abs(change);
        script.last_yaw = yaw;
        if (!pointer_captured(platform))
            return;
        if (script.turned >= look_turn_wanted)
        {
            script.window.key("Return");
            clicks_next_step(clicks_chat_open);
            return;
        }
        if ((script.frame - script.acted_frame) % look_move_frames == 0 && !script.window.move_by(look_move_pixels, 0))
            fail("xdotool could not move the pointer");
        return;
    }
    case clicks_chat_open:
        // Enter opens the chat entry and gives the pointer back; the line is typed and sent.
        expect_response("the chat entry");
        if (game == nullptr || game->pause_screen() != pause_menu_view_chat)
            return;
        if (pointer_captured(platform))
            return fail("the pointer stays captured while the chat entry is open");
        script.window.key(std::string("h e l l o Return"));
        clicks_next_step(clicks_chat_sent);
        return;
    case clicks_chat_sent:
        expect_response("the chat line");
        if (game != nullptr && game->simulation != nullptr && game->simulation->is_map_open())
            return fail("a letter typed into the chat reached the game's keys");
        if (game == nullptr || game->pause_screen() != 0 ||
            view.last_chat.size() < std::strlen(typed_chat_line) + 2 ||
            view.last_chat.compare(view.last_chat.size() - std::strlen(typed_chat_line) - 2, std::string::npos,
                                   std::string(": ") + typed_chat_line) != 0)
            return;
        script.window.key("Escape");
        script.after_leaving = clicks_title_again;
        clicks_next_step(clicks_leave_pause);
        return;
    case clicks_title_again:
        if (menu != nullptr)
            clicks_click(platform, menu->ui, menu->interface->default_view->new_game_button, clicks_new_game_view);
        return;
    case clicks_new_game_view:
        expect_response("the new game view");
        if (menu != nullptr && menu->interface->current_view == c_ui_main_menu_interface::view_new_game)
            clicks_click(platform, menu->ui, menu->interface->new_game_view->game_mode_list->picker->button,
                  clicks_mode_list_open);
        return;
    case clicks_mode_list_open:
        expect_response("the game mode list");
        if (menu != nullptr && menu->interface->new_game_view->game_mode_list->picker->is_open())
            clicks_click(platform, menu->ui, game_mode_row(*menu->interface->new_game_view, game_mode_custom),
                  clicks_custom_chosen);
        return;
    case clicks_custom_chosen: {
        expect_response("the Custom mode");
        if (menu == nullptr)
            return;
        const c_ui_main_menu_new_game_view& new_game = *menu->interface->new_game_view;
        if (new_game.current_game_mode != game_mode_custom || new_game.game_mode_list->picker->is_open())
            return;
        // The new game view's picture once the list has closed and the form settled; a probe in
        // the middle of the location square reads the chosen tile's map.
        if (!menu_picture_due(*menu, title_settle_frames) && !script.pictured)
            return;
        if (picture_due(title_settle_frames))
            write_probes(platform, menu->ui, "new_game",
                         {new_game.back_button, new_game.confirm_button, new_game.game_mode_list->picker->button,
                          new_game.start_location_row->button, new_game.start_location_row->image});
        if (take_picture("new_game", title_settle_frames))
            clicks_click(platform, menu->ui, new_game.confirm_button, clicks_custom_loading);
        return;
    }
    case clicks_custom_loading:
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        clicks_next_step(clicks_custom_playing);
        return;
    case clicks_title_last:
        if (menu != nullptr)
            clicks_click(platform, menu->ui, menu->interface->default_view->quit_button, clicks_quitting);
        return;
    case clicks_quitting:
        expect_response("the game's end");
        return;
    default:
        return;
    }
}

} // namespace

const journey menu_clicks_journey = {
    .name = "menu_clicks",
    .role = role_menu_clicks,
    .first_step = 0,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_menu_clicks,
    .quit_step = clicks_quitting,
};

} // namespace session_peer
