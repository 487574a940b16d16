// The "settings" and "settings_restarted" roles: the settings journey's two runs, before and
// after the restart.
//
// The settings journey. The player changes the window's size and the map's key through the
// menu's settings with the pointer and the keyboard (xdotool at the widgets' own places),
// quits, and in the restarted game finds both kept. Each run records the window's size as
// the X server reports it ("window W H").
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/ui/map/c_mission_map.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_controls_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"
#include "support/ui_pointer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace session_peer
{
namespace
{

using settings_view_t = c_ui_main_menu_settings_view;
using key_row_t = settings_view_t::key_table::key_action;

// The map's action and the key the journey gives it: free among the miscellaneous actions
// (the map's category) in the default table.
constexpr uint32_t map_action = 111;
constexpr uint32_t journey_map_key = key_a + ('n' - 'a');
constexpr const char* journey_map_key_name = "n";
constexpr const char* journey_map_key_text = "n";
// Network ticks the old key is given to (wrongly) open the map.
constexpr uint32_t old_key_ticks = 90;

// The pointer to the element's middle and a click, through the X server.
void click(const mm_platform& platform, const mm_ui& root, const mm_ui_element* element, const char* what)
{
    const std::optional<ui_window_pixel> at =
        element != nullptr ? ui_click_point(root, *element, platform.window_width, platform.window_height)
                           : std::nullopt;
    if (!at)
        return fail(std::string("no ") + what + " to click in the window");
    if (!script.window.click(at->x, at->y))
        fail(std::string("xdotool could not click ") + what);
}

void record_window(const window_geometry& g)
{
    if (script.report != nullptr)
    {
        std::fprintf(script.report, "window %d %d\n", g.width, g.height);
        std::fflush(script.report);
    }
}

// Waits until the X server reports the size; fails once the step's time has run out.
bool window_has_size(int width, int height)
{
    const window_geometry g = script.window.geometry();
    if (g.width == width && g.height == height)
    {
        record_window(g);
        return true;
    }
    if (std::chrono::steady_clock::now() - script.step_started > settle_limit)
    {
        record_window(g);
        fail("the window is " + std::to_string(g.width) + " x " + std::to_string(g.height) + ", not " +
             std::to_string(width) + " x " + std::to_string(height));
    }
    return false;
}

void next_step(uint32_t step)
{
    script.step = step;
    script.step_frames = 0;
    script.wheel_frame = 0;
    script.step_started = std::chrono::steady_clock::now();
}

// Fails a step that waited too long for what it needs.
bool waited_too_long(const char* what)
{
    if (std::chrono::steady_clock::now() - script.step_started <= settle_limit)
        return false;
    fail(std::string("waited too long for ") + what);
    return true;
}

settings_view_t* settings_screen(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    if (menu == nullptr || menu->interface == nullptr ||
        menu->interface->current_view != c_ui_main_menu_interface::view_settings)
        return nullptr;
    return menu->interface->settings_view;
}

// The settings screen has faded in with the tab fully shown.
template <class T>
bool settled(settings_view_t* view, T* settings_view_t::*tab)
{
    if (view == nullptr || view->fade < 0.99f)
        return false;
    const T& page = *(view->*tab);
    return page.fade.alpha >= 250 && std::abs(page.y - page.fade.base_y) < 0.001f;
}

// The tab's visible box: its button reaches below it, under the tab's clip.
const mm_ui_element* controls_tab(settings_view_t& view)
{
    return view.tab_buttons->tabs.get(settings_view_t::tab_controls);
}

key_row_t* map_row(settings_view_t& view)
{
    c_input_action* map = &view.controls->working_bindings.actions[map_action];
    for (settings_view_t::key_table::action* row : view.controls->binder->table->rows)
        if (row->bound_action == map)
            return dynamic_cast<key_row_t*>(row);
    return nullptr;
}

// Turns the wheel over the binding list until the map's keyboard box lies wholly inside it
// and the list has stopped moving; true then.
bool map_row_in_view(const mm_platform& platform, const mm_ui& root, settings_view_t& view)
{
    key_row_t* row = map_row(view);
    c_ui_element_scroll_container* list = view.controls->binder->scroll;
    if (row == nullptr || row->keyboard_box == nullptr)
    {
        fail("the controls tab has no keyboard box for the map");
        return false;
    }
    const mm_vec2 box = ui_element_corner(*row->keyboard_box);
    const mm_vec2 area = ui_element_corner(*list);
    const float below = area.y - box.y;
    const float above = box.y + row->keyboard_box->height - (area.y + list->height);
    const bool still = std::abs(list->scroll - list->target_scroll) < 0.001f;
    if (below <= 0.0f && above <= 0.0f)
        return still;
    // The notches that bring the box up past the list's bottom edge (the list moves 0.1 a
    // notch), then the list's glide before the next look.
    if (still && below > 0.0f && script.step_frames >= script.wheel_frame + 5)
    {
        script.wheel_frame = script.step_frames;
        const int notches = int(std::ceil(below / 0.1f)) + 1;
        const std::optional<ui_window_pixel> at =
            ui_click_point(root, *list, platform.window_width, platform.window_height);
        if (!at || !script.window.wheel_down(at->x, at->y, notches))
            fail("xdotool could not turn the wheel over the binding list");
    }
    if (above > 0.0f && still)
        fail("the binding list scrolled past the map's row");
    waited_too_long("the map's row to scroll into view");
    return false;
}

bool map_bound_to(const c_input_bindings& bindings, uint32_t key)
{
    return bindings.actions[map_action].key == key;
}

// A picture of the binding list as the player sees it, with the pointer moved off it.
void picture_of_bindings(const mm_platform& platform, const mm_ui& root, settings_view_t& view)
{
    const std::optional<ui_window_rect> r =
        ui_element_window_rect(root, *view.controls->binder->scroll, platform.window_width, platform.window_height);
    if (!r || r->empty() ||
        !script.window.save_picture("controls.png", r->left, r->top, r->right - r->left, r->bottom - r->top))
        fail("no picture of the controls tab");
}

// First run: the window opens at the seeded 1280 x 720; Settings, the resolution list,
// "1920 x 1080", Apply/Save make it 1920 x 1080; on Controls the map's keyboard box, the
// new key and Apply/Save rebind the map; Back, Quit.
void step_settings(mm_platform& platform, c_application& application, const frame_view&)
{
    script.step_frames += script.advance;
    c_application_state_menu* menu = running_menu(application);
    settings_view_t* view = settings_screen(application);
    c_application_data& data = application.data;
    switch (script.step)
    {
    case 0:
        // The step's time runs from the title screen on: loading takes what it takes.
        if (!menu_shown(application))
            return next_step(0);
        if (!window_has_size(1280, 720))
            return;
        click(platform, menu->ui, menu->interface->default_view->settings_button, "Settings");
        next_step(1);
        return;
    case 1:
        if (!settled(view, &settings_view_t::graphics_page))
            return void(waited_too_long("the settings screen"));
        click(platform, menu->ui, view->graphics_page->resolution->picker->button, "the resolution list");
        next_step(2);
        return;
    case 2:
    {
        c_ui_element_dropdown_list<window_resolution>& sizes = *view->graphics_page->resolution->picker;
        if (!sizes.is_open() || script.step_frames < 10)
            return void(waited_too_long("the resolution list to open"));
        c_ui_element_scroll_container* rows = sizes.list_box_element->scroll_container;
        const c_ui_element_dropdown_list_base::list_item* wanted = nullptr;
        std::string offered;
        for (c_ui_element_composite_ext* item : rows->items)
        {
            const auto* row = static_cast<const c_ui_element_dropdown_list_base::list_item*>(item);
            offered += std::string(" \"") + row->label.c_str() + "\"";
            if (row->label.equals_c_string("1920 x 1080"))
                wanted = row;
        }
        if (wanted == nullptr)
            return fail("the resolution list offers no \"1920 x 1080\":" + offered);
        click(platform, menu->ui, wanted->button, "\"1920 x 1080\"");
        next_step(3);
        return;
    }
    case 3:
        if (view->graphics_page->resolution->picker->is_open() || view->graphics_page->working.resolution_x != 1920 ||
            view->apply_button->enabled == 0)
            return void(waited_too_long("the picked size"));
        click(platform, menu->ui, view->apply_button, "Apply/Save");
        next_step(4);
        return;
    case 4:
        if (data.graphics.resolution_x != 1920 || data.graphics.resolution_y != 1080)
            return void(waited_too_long("the applied size"));
        if (!window_has_size(1920, 1080))
            return;
        next_step(5);
        return;
    case 5:
        // The root follows the new size in a later frame.
        if (script.step_frames < 30)
            return;
        click(platform, menu->ui, controls_tab(*view), "the Controls tab");
        next_step(6);
        return;
    case 6:
        if (!settled(view, &settings_view_t::controls))
            return void(waited_too_long("the controls tab"));
        if (!map_row_in_view(platform, menu->ui, *view))
            return;
        click(platform, menu->ui, map_row(*view)->keyboard_box, "the map's keyboard box");
        next_step(7);
        return;
    case 7:
        if (view->capture_target->mode != 1)
            return void(waited_too_long("the key capture"));
        if (!script.window.key(journey_map_key_name))
            fail("xdotool could not press the key");
        next_step(8);
        return;
    case 8:
        if (view->capture_target->mode != 0 || !map_bound_to(view->controls->working_bindings, journey_map_key) ||
            view->apply_button->enabled == 0)
            return void(waited_too_long("the captured key"));
        click(platform, menu->ui, view->apply_button, "Apply/Save");
        next_step(9);
        return;
    case 9:
        if (!map_bound_to(input_get_bindings(), journey_map_key))
            return void(waited_too_long("the applied binding"));
        click(platform, menu->ui, view->back_button, "Back");
        next_step(10);
        return;
    case 10:
        if (!menu_shown(application))
            return void(waited_too_long("the title screen"));
        click(platform, menu->ui, menu->interface->default_view->quit_button, "Quit");
        next_step(11);
        return;
    default:
        waited_too_long("the game to quit");
        return;
    }
}

// The open map's camera stands over the local character, where the logic last placed it.
void check_map_centred_on_player(c_application_state_game& game, const frame_view& frame)
{
    const auto* map = game.simulation != nullptr ? dynamic_cast<const c_mission_map*>(game.simulation->map) : nullptr;
    if (map == nullptr || !frame.has_character)
        return fail("no map or no local character to centre it on");
    const mm_vec3_f64& centre = math_mat4_f64_translation(map->map_camera.transform);
    const double off = std::hypot(centre.x - frame.character.x, centre.z - frame.character.z);
    if (!(off <= 1.0))
        fail("the map opened " + std::to_string(off) + " m away from the player");
}

// After the restart: the window opens at 1920 x 1080; the Controls tab shows the new key for
// the map (a picture); a new game from the title screen, where the old key leaves the map
// closed and the new one opens it centred on the player (a picture); leave and quit.
void step_settings_restarted(mm_platform& platform, c_application& application, const frame_view& frame)
{
    script.step_frames += script.advance;
    c_application_state_menu* menu = running_menu(application);
    settings_view_t* view = settings_screen(application);
    c_application_state_game* game = running_game(application);
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return next_step(0);
        if (!window_has_size(1920, 1080))
            return;
        click(platform, menu->ui, menu->interface->default_view->settings_button, "Settings");
        next_step(1);
        return;
    case 1:
        if (!settled(view, &settings_view_t::graphics_page))
            return void(waited_too_long("the settings screen"));
        click(platform, menu->ui, controls_tab(*view), "the Controls tab");
        next_step(2);
        return;
    case 2:
        if (!settled(view, &settings_view_t::controls))
            return void(waited_too_long("the controls tab"));
        if (!map_row_in_view(platform, menu->ui, *view))
            return;
        if (!map_row(*view)->keyboard_text->text.equals_c_string(journey_map_key_text))
            return fail(std::string("the map's keyboard box reads \"") + map_row(*view)->keyboard_text->text.c_str() +
                        "\"");
        // Off the list, so no row shows the pointer's highlight.
        script.window.move(4, 4);
        next_step(3);
        return;
    case 3:
        if (script.step_frames < 20)
            return;
        picture_of_bindings(platform, menu->ui, *view);
        click(platform, menu->ui, view->back_button, "Back");
        next_step(4);
        return;
    case 4:
        if (!menu_shown(application))
            return void(waited_too_long("the title screen"));
        click(platform, menu->ui, menu->interface->default_view->new_game_button, "New Game");
        next_step(5);
        return;
    case 5:
        leave_wardrobe(application, frame);
        if (!in_simulation(frame))
            return;
        enter_simulation(frame);
        next_step(6);
        return;
    case 6:
        // The player has stood in the world a while: the old key, which must do nothing now.
        if (frame.network_tick < script.first_tick + ticks_played)
            return;
        if (!script.window.key("m"))
            fail("xdotool could not press the key");
        script.first_tick = frame.network_tick;
        next_step(7);
        return;
    case 7:
        if (game->simulation != nullptr && game->simulation->is_map_open())
            return fail("the map's old key still opens the map");
        if (frame.network_tick < script.first_tick + old_key_ticks)
            return;
        if (!script.window.key(journey_map_key_name))
            fail("xdotool could not press the key");
        next_step(8);
        return;
    case 8:
        if (game->simulation == nullptr || !game->simulation->is_map_open())
            return void(waited_too_long("the map to open with the new key"));
        next_step(9);
        return;
    case 9:
        // The map's opening glide and its first pictures.
        if (script.step_frames < 60)
            return;
        if (!script.window.save_picture("map.png", 0, 0, 1920, 1080, 2))
            fail("no picture of the map");
        check_map_centred_on_player(*game, frame);
        queue_codes(2, {1, 12, 11, 11});
        next_step(10);
        return;
    default:
        // Steps 10 and 11.
        back_to_menu_then_quit(application, 11);
        return;
    }
}

} // namespace

const journey settings_journey = {
    .name = "settings",
    .role = role_settings,
    .first_step = 0,
    .pointer = true,
    .limit = time_limit,
    .step = step_settings,
    .quit_step = 11,
};

const journey settings_restarted_journey = {
    .name = "settings_restarted",
    .role = role_settings_restarted,
    .first_step = 0,
    .pointer = true,
    .limit = time_limit,
    .step = step_settings_restarted,
    .quit_step = 11,
};

} // namespace session_peer
