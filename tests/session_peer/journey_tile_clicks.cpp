// The "tile_clicks" role: a light added to a tile in the tile editor, saved and tried in a
// game.
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "game/app/c_application.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/tile/c_application_state_tile_editor.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/ui/map/c_mission_map.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "session_peer/journey_editor_clicks.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace session_peer
{
namespace
{

// The tile clicks: from the title screen's "Tile Editor" (the peer is privileged), with the X
// display's own pointer and keyboard only: "island12" typed and loaded (Yes); "Add Omni Light";
// "Snap Grid" on and the gizmo's x arrow dragged 10 m; Ctrl+Z puts the light back and Ctrl+Y
// moves it again; "Hide Ocean" and a picture; Ctrl+S; "Test (creative)" starts a game on the
// saved island, which is left through the pause menu; then quit.
enum e_tile_clicks_step : uint32_t
{
    te_title = cc_done + 1,
    te_opening,
    te_box_focus,
    te_box_typed,
    te_load_question,
    te_loaded,
    te_added,
    te_zoom,
    te_snap,
    te_handle_hover,
    te_drag_start,
    te_drag,
    te_release,
    te_moved,
    te_undone,
    te_redone,
    te_ocean,
    te_picture,
    te_saved,
    te_testing,
    te_world_light,
    te_map_opening,
    te_map_closing,
    te_to_menu,
    te_quitting,
};

constexpr const char* journey_tile_name = "island12";

c_application_state_tile_editor* running_tile_editor(c_application& application)
{
    if (application.phase != 4)
        return nullptr;
    return dynamic_cast<c_application_state_tile_editor*>(application.current_state);
}

// The overlay's button of the label; null without one.
const mm_dev_ui_item_button_press* dev_ui_button(const mm_dev_ui_composite& overlay, const char* label)
{
    for (const mm_dev_ui_element* child : overlay.children)
    {
        if (const auto* button = dynamic_cast<const mm_dev_ui_item_button_press*>(child);
            button != nullptr && button->label == mm_string(label))
            return button;
        if (const auto* inner = dynamic_cast<const mm_dev_ui_composite*>(child))
            if (const mm_dev_ui_item_button_press* found = dev_ui_button(*inner, label))
                return found;
    }
    return nullptr;
}

// The added light, where it was before the drag and after it.
mm_vec3_f64 light_before{};
mm_vec3_f64 light_after{};
std::filesystem::file_time_type tile_written_before{};

// The running world's cell of the edited tile; null before the layout holds it.
c_pseudo_data_tile* journey_tile_cell(const c_scene& world)
{
    const std::string suffix = std::string("/") + journey_tile_name + ".xml";
    for (c_pseudo_data_tile* cell : world.tile_layout.all_cells)
    {
        const std::string file = cell->tile_file_name.c_str();
        if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            return cell;
    }
    return nullptr;
}

// Whether a tile-local point (x, z) lies in one of the layer's triangles.
bool in_map_layer(const c_tile_map_geometry_layer& layer, double x, double z)
{
    if (!layer.is_drawable())
        return false;
    const auto side = [](const mm_vec3& a, const mm_vec3& b, double px, double pz) {
        return (double(b.x) - a.x) * (pz - a.z) - (double(b.z) - a.z) * (px - a.x);
    };
    for (uint32_t i = 0; i + 2 < layer.indices.size(); i += 3)
    {
        const mm_vec3& a = layer.vertices.get(layer.indices.get(i));
        const mm_vec3& b = layer.vertices.get(layer.indices.get(i + 1));
        const mm_vec3& c = layer.vertices.get(layer.indices.get(i + 2));
        const double d0 = side(a, b, x, z);
        const double d1 = side(b, c, x, z);
        const double d2 = side(c, a, x, z);
        if ((d0 >= 0.0 && d1 >= 0.0 && d2 >= 0.0) || (d0 <= 0.0 && d1 <= 0.0 && d2 <= 0.0))
            return true;
    }
    return false;
}

// The saved map of the edited tile, read when the test game has started.
c_tile_map_geometry journey_tile_map;
// Each probe's window pixel, once found.
ui_window_pixel map_land_probe{};
ui_window_pixel map_sea_probe{};
// Where the map's view stood at the last frame.
mm_vec3_f64 map_eye_before{};

// The window pixel where the map's camera shows a world point.
ui_window_pixel map_pixel(const mm_platform& platform, const mm_camera& camera, const mm_vec3_f64& point)
{
    const mm_vec2 screen = camera.project_point(point);
    return {int32_t((screen.x + 1.0f) * 0.5f * float(platform.window_width)),
            int32_t((1.0f - screen.y) * 0.5f * float(platform.window_height))};
}

// Looks over the middle of the open map for a land probe well inside the saved fill (clear of
// its holes) and a sea probe well outside it, each with a margin of pixels round it on the
// same side, so that the edge's smoothing decides neither. False while either is missing.
bool find_map_probes(const mm_platform& platform, const c_mission_map& map, const c_pseudo_data_tile& cell)
{
    const mm_camera_orthographic& camera = map.map_camera;
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    const double width = double(camera.extent_right) - double(camera.extent_left);
    const double height = double(camera.extent_top) - double(camera.extent_bottom);
    const double margin = 6.0 * width / double(std::max(1, platform.window_width));
    const double centre_x = double(cell.x) * c_world_tile::cell_size;
    const double centre_z = double(cell.z) * c_world_tile::cell_size;
    const c_tile_map_geometry_layer& fill = journey_tile_map.layers[0];
    const c_tile_map_geometry_layer& holes = journey_tile_map.layers[3];
    const auto land = [&](double x, double z) {
        return in_map_layer(fill, x - centre_x, z - centre_z) && !in_map_layer(holes, x - centre_x, z - centre_z);
    };
    const auto sea = [&](double x, double z) { return !in_map_layer(fill, x - centre_x, z - centre_z); };
    const auto all_round = [&](double x, double z, const auto& test) {
        return test(x, z) && test(x - margin, z) && test(x + margin, z) && test(x, z - margin) && test(x, z + margin);
    };
    bool found_land = false;
    bool found_sea = false;
    // The middle half of the view, clear of the map's panels and of the player's icon.
    constexpr int steps = 24;
    for (int j = 0; j <= steps && !(found_land && found_sea); ++j)
        for (int i = 0; i <= steps && !(found_land && found_sea); ++i)
        {
            const double u = -0.25 + 0.5 * i / steps;
            const double v = -0.25 + 0.5 * j / steps;
            if (std::abs(u) < 0.05 && std::abs(v) < 0.05)
                continue;
            const double x = eye.x + u * width;
            const double z = eye.z + v * height;
            const mm_vec3_f64 point{x, 0.0, z};
            if (!found_land && all_round(x, z, land))
            {
                map_land_probe = map_pixel(platform, camera, point);
                found_land = true;
            }
            else if (!found_sea && all_round(x, z, sea))
            {
                map_sea_probe = map_pixel(platform, camera, point);
                found_sea = true;
            }
        }
    return found_land && found_sea;
}

void step_tile_clicks(mm_platform& platform, c_application& application, const frame_view& view)
{
    check_gl_errors();
    c_application_state_menu* menu = running_menu(application);
    c_application_state_tile_editor* editor = running_tile_editor(application);
    const uint32_t since = script.frame - script.acted_frame;
    const auto waited = [](std::chrono::seconds limit) {
        return std::chrono::steady_clock::now() - script.step_started > limit;
    };
    switch (script.step)
    {
    case te_title:
        if (!menu_shown(application) || since < title_settle_frames)
            return;
        if (menu->tile_editor_button == nullptr)
            return fail("the title screen shows no \"Tile Editor\": the peer is not privileged");
        clicks_click(platform, menu->ui, menu->tile_editor_button, te_opening);
        return;
    case te_opening:
        // The editor loads every block definition and its small world: minutes under the
        // sanitizers, behind the loading screen.
        if (waited(settle_limit))
            return fail("the title screen's \"Tile Editor\" opened no tile editor (application phase " +
                        std::to_string(application.phase) + ")");
        if (editor == nullptr || editor->file_name_box == nullptr || since < 30)
            return;
        script.window.focus();
        dev_ui_click(platform, editor->dev_ui, editor->file_name_box, "the tile name box", te_box_focus);
        return;
    case te_box_focus:
        expect_response("the tile name box's focus");
        if (editor == nullptr || editor->dev_ui.own_style.active != editor->file_name_box || since < hover_frames)
            return;
        if (!script.window.type(journey_tile_name))
            return fail("no typing into the tile name box");
        clicks_next_step(te_box_typed);
        return;
    case te_box_typed:
        expect_response("the typed tile name");
        if (editor == nullptr || editor->file_name_box->text != mm_string(journey_tile_name))
            return;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Load"), "Load", te_load_question);
        return;
    case te_load_question:
    {
        expect_response("the load question");
        if (editor == nullptr || since < hover_frames)
            return;
        if (const mm_dev_ui_item_button_press* yes = question_button("Yes"))
            dev_ui_click(platform, editor->dev_ui, yes, "the question's Yes", te_loaded);
        return;
    }
    case te_loaded:
        if (waited(settle_limit))
            return fail("the tile did not load after the question's Yes");
        if (editor == nullptr || dev_ui_dialogs_question_open() || since < 30)
            return;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Add Omni Light"), "Add Omni Light",
                     te_added);
        return;
    case te_added:
        expect_response("the added light");
        if (editor == nullptr || editor->selected_object == nullptr || since < hover_frames)
            return;
        light_before = editor->selected_object->get_position();
        clicks_next_step(te_zoom);
        return;
    case te_zoom:
        // The view starts 1100 m away, where a pixel spans a metre: the wheel brings it nearer,
        // a couple of notches at a time while it eases (each notch goes 8 % of the distance).
        if (editor == nullptr)
            return;
        if (editor->camera_distance > -120.0f)
        {
            dev_ui_click(platform, editor->dev_ui, editor->snap_grid_toggle, "Snap Grid", te_snap);
            return;
        }
        if (waited(settle_limit))
            return fail("the wheel left the camera " + std::to_string(-editor->camera_distance) + " m away");
        if (since >= 10 && std::abs(editor->camera_distance - editor->camera_distance_target) < 1.0f)
        {
            if (!script.window.wheel_up(platform.window_width / 2, platform.window_height - 40, 2))
                return fail("no wheel over the view");
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
        }
        return;
    case te_snap:
    {
        expect_response("the grid snap");
        if (editor == nullptr || !editor->gizmo.snap || editor->selected_object == nullptr || since < hover_frames)
            return;
        // The middle of the move handle's x arrow, which is a hundredth of the gizmo's size long.
        const mm_vec3_f64 middle{light_before.x + 0.005 * editor->gizmo.size, light_before.y, light_before.z};
        const std::optional<ui_window_pixel> at = camera_pixel(platform, editor->camera, middle);
        if (!at || !script.window.move(at->x, at->y))
            return fail("no move to the gizmo's x arrow");
        script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
        clicks_next_step(te_handle_hover);
        return;
    }
    case te_handle_hover:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        if (editor->gizmo.axis != 1)
        {
            clicks_screenshot("gizmo_hover.png");
            return fail("the pointer at " + script.window.last_click + " hovers the gizmo's axis " +
                        std::to_string(editor->gizmo.axis) + ", not x (size " + std::to_string(editor->gizmo.size) +
                        ", the light at " + position_text(light_before) + ", mode " +
                        std::to_string(editor->gizmo.mode) + ", the overlay " +
                        (editor->dev_ui.own_style.hovered != nullptr ? "hovered" : "not hovered") + ", selected " +
                        (editor->selected_object != nullptr ? "yes" : "no") + ")");
        }
        const std::optional<ui_window_pixel> at = camera_pixel(
            platform, editor->camera, {light_before.x + 0.005 * editor->gizmo.size, light_before.y, light_before.z});
        if (!at || !script.window.press(at->x, at->y))
            return fail("no press on the gizmo's x arrow");
        clicks_next_step(te_drag_start);
        return;
    }
    case te_drag_start:
    {
        expect_response("the gizmo's drag");
        if (editor == nullptr || !editor->gizmo.dragging || since < hover_frames)
            return;
        const std::optional<ui_window_pixel> at = camera_pixel(
            platform, editor->camera,
            {light_before.x + 10.0 + 0.005 * editor->gizmo.size, light_before.y, light_before.z});
        if (!at || !script.window.move(at->x, at->y))
            return fail("no drag along the gizmo's x arrow");
        script.window.last_click = std::to_string(at->x) + " " + std::to_string(at->y);
        clicks_next_step(te_drag);
        return;
    }
    case te_drag:
    {
        if (editor == nullptr || since < hover_frames)
            return;
        int x = 0;
        int y = 0;
        if (std::sscanf(script.window.last_click.c_str(), "%d %d", &x, &y) != 2 || !script.window.release(x, y))
            return fail("no release of the gizmo's drag");
        clicks_next_step(te_release);
        return;
    }
    case te_release:
    {
        expect_response("the end of the gizmo's drag");
        if (editor == nullptr || editor->gizmo.dragging || editor->selected_object == nullptr || since < hover_frames)
            return;
        light_after = editor->selected_object->get_position();
        // Snapped to the grid's metre steps: the 10 m aimed at.
        if (std::abs(light_after.x - light_before.x - 10.0) > 1e-3 || std::abs(light_after.y - light_before.y) > 1e-3 ||
            std::abs(light_after.z - light_before.z) > 1e-3)
            return fail("the drag moved the light from " + position_text(light_before) + " to " +
                        position_text(light_after));
        if (!script.window.key("ctrl+z"))
            return fail("no Ctrl+Z");
        clicks_next_step(te_moved);
        return;
    }
    case te_moved:
        expect_response("the undone drag");
        if (editor == nullptr || editor->selected_object == nullptr ||
            math_vec3_f64_distance(editor->selected_object->get_position(), light_before) > 1e-3)
            return;
        if (!script.window.key("ctrl+y"))
            return fail("no Ctrl+Y");
        clicks_next_step(te_undone);
        return;
    case te_undone:
        expect_response("the redone drag");
        if (editor == nullptr || editor->selected_object == nullptr ||
            math_vec3_f64_distance(editor->selected_object->get_position(), light_after) > 1e-3)
            return;
        clicks_next_step(te_redone);
        return;
    case te_redone:
        if (editor == nullptr || since < hover_frames)
            return;
        script.counted_from = editor->show_ocean;
        dev_ui_click(platform, editor->dev_ui, dev_ui_button(editor->dev_ui, "Hide Ocean"), "Hide Ocean", te_ocean);
        return;
    case te_ocean:
        expect_response("the hidden ocean");
        if (editor == nullptr || editor->show_ocean == script.counted_from)
            return;
        // The pointer off the gizmo, over the view's lower edge.
        if (!script.window.move(platform.window_width / 2, platform.window_height - 10))
            return fail("no move off the gizmo");
        clicks_next_step(te_picture);
        return;
    case te_picture:
    {
        // Every second pixel of the 1920 x 1080 window: enough to judge, a quarter of the file.
        if (frame_reached(since, workbench_picture_frames) &&
            !script.window.save_picture("tile_light.png", 0, 0, platform.window_width, platform.window_height, 2))
            return fail("no picture of the edited tile");
        if (since <= workbench_picture_frames)
            return;
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        const std::filesystem::path tile =
            std::filesystem::path(data != nullptr ? data : "") / "rom/data/tiles/island12.xml";
        std::error_code error;
        tile_written_before = std::filesystem::last_write_time(tile, error);
        if (!script.window.key("ctrl+s"))
            return fail("no Ctrl+S");
        clicks_next_step(te_saved);
        return;
    }
    case te_saved:
    {
        expect_response("the saved tile");
        const char* data = std::getenv("TIDEHOLLOW_DATA");
        std::error_code error;
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(
            std::filesystem::path(data != nullptr ? data : "") / "rom/data/tiles/island12.xml", error);
        if (editor == nullptr || error || written == tile_written_before)
            return;
        // The editor's left column runs to about 1000 pixels and does not scroll: a pointer
        // cannot reach what lies below the window's edge.
        const mm_dev_ui_item_button_press* test = dev_ui_button(editor->dev_ui, "Test (creative)");
        const std::optional<ui_window_pixel> at = dev_ui_pixel(platform, editor->dev_ui, test);
        if (at && (at->y < 0 || at->y >= platform.window_height))
            return fail("\"Test (creative)\" lies at y " + std::to_string(at->y) + ", outside the window of height " +
                        std::to_string(platform.window_height));
        dev_ui_click(platform, editor->dev_ui, test, "Test (creative)", te_testing);
        return;
    }
    case te_testing:
        // A new world under the sanitizers: many minutes on a busy machine.
        if (waited(std::chrono::seconds(1200)))
            return fail("\"Test (creative)\" started no game");
        click_wardrobe_complete(platform, application, view);
        if (!in_simulation(view))
            return;
        if (view.base_island != "data/tiles/island12.xml")
            return fail("the test game starts on \"" + view.base_island + "\"");
        if (!journey_tile_map.load_file(platform.file_system, mm_string("data/tiles/island12_map_geometry.bin")) ||
            !journey_tile_map.layers[0].is_drawable())
            return fail("the saved tile has no map fill to probe");
        clicks_next_step(te_world_light);
        return;
    case te_world_light:
    {
        // The world streams the island in: its objects stand at its cell once it is live.
        c_application_state_game* game = running_game(application);
        if (waited(settle_limit))
            return fail("island12 never went live in the test game");
        if (game == nullptr || game->scene == nullptr)
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = journey_tile_cell(*game->scene);
        std::string lights;
        bool live = false;
        bool found = false;
        mm_vec3_f64 expected{};
        if (cell != nullptr && cell->is_live() && cell->tile != nullptr)
        {
            live = true;
            expected = {double(cell->x) * c_world_tile::cell_size + light_after.x, light_after.y,
                        double(cell->z) * c_world_tile::cell_size + light_after.z};
            for (const c_scene_object_light_omni* light : cell->tile->definition.lights_omni)
            {
                const mm_vec3_f64 at = math_mat4_f64_translation(light->transform);
                lights += " (" + position_text(at) + ")";
                found = found || math_vec3_f64_distance(at, expected) < 1e-2;
            }
        }
        if (locked)
            game->thread.logic_lock.unlock();
        if (!live)
            return;
        if (!found)
            return fail("island12's omni lights in the test game stand at" + lights + ", none at " +
                        position_text(expected));
        script.window.focus();
        if (!script.window.key("m"))
            return fail("no key for the map");
        clicks_next_step(te_map_opening);
        return;
    }
    case te_map_opening:
    {
        // The map glides to the player and eases its zoom: the probes are looked for once it
        // holds still, and the wheel widens the view until both show.
        c_application_state_game* game = running_game(application);
        const auto* map = game != nullptr && game->simulation != nullptr && game->simulation->is_map_open()
                              ? dynamic_cast<const c_mission_map*>(game->simulation->map)
                              : nullptr;
        if (waited(settle_limit))
            return fail(map == nullptr ? std::string("the map key opened no map")
                                       : "the open map never showed both island12's land and the sea round it (zoom " +
                                             std::to_string(map->zoom) + ")");
        if (map == nullptr)
            return;
        // The picture on screen is the last frame's: the view must have held still since then.
        const mm_vec3_f64 eye = math_mat4_f64_translation(map->map_camera.transform);
        const double moved = math_vec3_f64_distance(eye, map_eye_before);
        map_eye_before = eye;
        if (since < 30 || moved > 0.05 || std::abs(map->zoom - map->zoom_target) > 0.01f * map->zoom_target)
            return;
        const bool locked = game->logic_thread_running;
        if (locked)
            game->thread.logic_lock.lock();
        const c_pseudo_data_tile* cell = journey_tile_cell(*game->scene);
        const bool found = cell != nullptr && find_map_probes(platform, *map, *cell);
        if (locked)
            game->thread.logic_lock.unlock();
        if (!found)
        {
            if (map->zoom_target >= c_mission_map::zoom_max)
                return fail("the map's widest view shows no probes on island12");
            if (!script.window.wheel_down(platform.window_width / 2, platform.window_height / 2, 2))
                return fail("no wheel over the map");
            script.acted_frame = script.frame;
            script.acted_drawn = script.drawn;
            return;
        }
        clicks_screenshot("tile_map.png");
        std::FILE* probes = std::fopen("tile_map_probes.txt", "w");
        if (probes == nullptr)
            return fail("no tile_map_probes.txt");
        std::fprintf(probes, "land %d %d\nsea %d %d\n", map_land_probe.x, map_land_probe.y, map_sea_probe.x,
                     map_sea_probe.y);
        std::fclose(probes);
        if (!script.window.key("m"))
            return fail("no key to close the map");
        clicks_next_step(te_map_closing);
        return;
    }
    case te_map_closing:
    {
        c_application_state_game* game = running_game(application);
        if (waited(settle_limit))
            return fail("the map key left the map open");
        if (game == nullptr || game->simulation == nullptr || game->simulation->is_map_open())
            return;
        queue_codes(2, {1, 12, 11, 11});
        clicks_next_step(te_to_menu);
        return;
    }
    default:
        back_to_menu_then_quit(application, te_quitting);
        return;
    }
}

} // namespace

const journey tile_clicks_journey = {
    .name = "tile_clicks",
    .role = role_tile_clicks,
    .first_step = te_title,
    .pointer = true,
    .limit = menu_clicks_time_limit,
    .step = step_tile_clicks,
    .quit_step = te_quitting,
};

} // namespace session_peer
