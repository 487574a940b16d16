/*
 * Finds the workbench near the player, works the vehicle editor opened there through real pointer
 * input, and finds the vehicle that its spawn brings into the world. Points on the edited vehicle
 * go from its own coordinates to the world and through the editor's camera to a window pixel,
 * which the pointer then moves to or clicks. The helpers that read the editor only look at its
 * current state, so callers can ask again on later frames. `opened_workbench` has to be set before
 * the spawned vehicle can be looked for.
 */
#include "session_peer/session_peer_vehicle_editor.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "session_peer/session_peer_clicks.h"
#include "session_peer/session_peer_script.h"

#include <optional>
#include <string>

namespace session_peer
{

c_scene_object_edit_grid* opened_workbench = nullptr;

c_scene_object_edit_grid* start_workbench(c_scene& world, const mm_vec3_f64& player)
{
    // Only x and z choose the tile; the height counts later, in the distance to the bench.
    c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(player.x, player.z);
    if (cell == nullptr || cell->tile == nullptr)
        return nullptr;
    c_scene_object_edit_grid* nearest = nullptr;
    double nearest_distance = 0.0;
    // Benches of neighbouring tiles are not considered, even if one stands closer.
    for (c_scene_object_edit_grid* grid : cell->tile->definition.edit_areas)
    {
        const double d = math_vec3_f64_distance(math_mat4_f64_translation(grid->transform), player);
        // The null test takes the first bench whatever its distance, since `nearest_distance`
        // starts at 0; on a tie the earlier one stays.
        if (nearest == nullptr || d < nearest_distance)
        {
            nearest = grid;
            nearest_distance = d;
        }
    }
    return nearest;
}

bool pause_button_enabled(c_application_state_game& game, uint32_t index)
{
    c_ui_pause_menu_main_panel* panel = game.pause_menu != nullptr ? game.pause_menu->main_panel : nullptr;
    // `index` is not checked against the size of `tool_buttons`, so callers must pass a valid one.
    return panel != nullptr && panel->tool_buttons[index] != nullptr && panel->tool_buttons[index]->enabled != 0;
}

uint32_t editor_blocks(const c_game_state_vehicle_editor& editor, const char* name)
{
    // Stays 0 without a vehicle; components without a definition are passed over.
    uint32_t count = 0;
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            for (const c_scene_vehicle_component_base* component : body->components)
                count += component->definition != nullptr && component->definition->file_name == mm_string(name);
    return count;
}

uint32_t editor_components(const c_game_state_vehicle_editor& editor)
{
    uint32_t count = 0;
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            count += body->components.size();
    return count;
}

int32_t editor_view(c_game_state_vehicle_editor* editor)
{
    // Also -1 while the editor exists but its interface does not yet.
    return editor != nullptr && editor->ui_root != nullptr ? editor->ui_root->view : -1;
}

std::optional<ui_window_pixel> editor_world_pixel(const mm_platform& platform, const c_game_state_vehicle_editor& editor,
                                                  const mm_vec3_f64& point)
{
    return camera_pixel(platform, editor.camera, point);
}

std::optional<ui_window_pixel> editor_vehicle_pixel(const mm_platform& platform,
                                                    const c_game_state_vehicle_editor& editor, mm_vec3_f64 local)
{
    if (editor.vehicle == nullptr)
        return std::nullopt;
    // Going through the vehicle's transform keeps the pixel on the same spot of the vehicle
    // however it is placed or turned.
    return editor_world_pixel(platform, editor, math_mat4_f64_transform_point(editor.vehicle->transform, local));
}

void click_toolbar_when(mm_platform& platform, c_game_state_vehicle_editor* editor, uint32_t components,
                        uint32_t button, uint32_t then)
{
    // Returns without failing or changing the step, so the caller can try again next frame. The
    // count must match exactly: waiting for 2 components, both 1 and 3 hold the click back. The
    // null test comes first because editor_components takes a reference.
    if (editor == nullptr || editor_view(editor) != c_ui_vehicle_editor_interface::view_editing ||
        editor_components(*editor) != components || editor->ui_root->top_toolbar == nullptr)
        return;
    clicks_click(platform, editor->ui, editor->ui_root->top_toolbar->buttons[button], then);
}

const c_scene_vehicle_component_base* editor_component(const c_game_state_vehicle_editor& editor, const char* name)
{
    // First means the order of the bodies, then of the components within a body.
    if (editor.vehicle != nullptr)
        for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
            for (const c_scene_vehicle_component_base* component : body->components)
                if (component->definition != nullptr && component->definition->file_name == mm_string(name))
                    return component;
    return nullptr;
}

void point_at_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then)
{
    // The point is 0.12 up from the vehicle's origin in its own coordinates; click_top_face must
    // use the same one, or the click lands away from the previewed place.
    const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, editor, {0.0, 0.12, 0.0});
    // An empty pixel, with the point behind the camera, fails here before any pointer move is
    // tried.
    if (!top || !script.window.move(top->x, top->y))
        return fail("no move to the block's top face");
    // Kept as "x y", so pixel 640, 360 reads "640 360".
    script.window.last_click = std::to_string(top->x) + " " + std::to_string(top->y);
    clicks_next_step(then);
}

void click_top_face(const mm_platform& platform, const c_game_state_vehicle_editor& editor, uint32_t then)
{
    // Worked out anew rather than kept from the move, so a camera that moved in between is allowed
    // for.
    const std::optional<ui_window_pixel> top = editor_vehicle_pixel(platform, editor, {0.0, 0.12, 0.0});
    if (!top || !script.window.click(top->x, top->y))
        return fail("no click on the block's top face");
    clicks_next_step(then);
}

const vehicle_view* vehicle_at_workbench(const frame_view& view)
{
    if (opened_workbench == nullptr)
        return nullptr;
    const mm_vec3_f64 bench = math_mat4_f64_translation(opened_workbench->transform);
    // The sum of the sides is never shorter than the box's diagonal, so a vehicle anywhere on the
    // bench is within reach: sides 3, 4 and 5 give 12, against a diagonal of about 7.1.
    const double reach = double(opened_workbench->size.x + opened_workbench->size.y + opened_workbench->size.z);
    // A station's depot may stand near the bench: the world put it there, no spawn did.
    const vehicle_view* spawned = nullptr;
    for (const vehicle_view& v : view.vehicles)
        if (!v.is_static && math_vec3_f64_distance(v.position, bench) < reach)
            spawned = &v;
    // With several in reach, the last in the view's list is returned. The pointer leads into
    // `view.vehicles`, so it must not outlive that list.
    return spawned;
}

std::optional<std::string> spawned_vehicle_file(mm_platform& platform, const vehicle_view& spawned)
{
    mm_string text;
    // The path comes from the vehicle's id, so the file read is the world's own save of it, not
    // one saved from the editor.
    if (!user_file_read_compressed(platform.file_system, vehicle_save_file_path(spawned.id), text))
        return std::nullopt;
    // The explicit length keeps the whole text even if it holds a zero byte.
    return std::string(text.c_str(), text.length);
}

} // namespace session_peer
