#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/net/transport/buffer_compression.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{
// The top toolbar's spawn button, second from the left.
constexpr uint32_t spawn_button = 1;
}

void c_game_state_vehicle_editor::reset_vehicle_from_bytes(const mm_byte_buffer& bytes)
{
    vehicle->load_for_editing(*resource_manager, scene->components, &scene->physics, bytes);
    // Part of a vehicle is never kept: a document that does not read whole gives the new one.
    if (bytes.size != 0 && vehicle->load_failed)
        vehicle->load_for_editing(*resource_manager, scene->components, &scene->physics, mm_byte_buffer());
}

void c_game_state_vehicle_editor::enter(mm_platform& platform, c_application_data&,
                                        c_game_state_switch& game_state_switch)
{
    // The sub-editor's node list, then the chooser's lists, which take only what is new.
    if (services != nullptr)
        services->refresh_node_chooser();
    // The designs folder is read again, so a design saved since the last visit is listed.
    scene->microprocessor_library.refresh();
    if (ui_root != nullptr)
    {
        ui_root->component_chooser->add_component_definitions(ui.ctx, scene->components);
        ui_root->component_chooser->add_microcontrollers(ui.ctx, scene->microprocessor_library);
    }
    paint_color_previous = paint_color;
    highlighted_component = nullptr;
    clear_selection_and_placements();
    left_button_down = right_button_down = control_down = alt_down = shift_down = 0;
    // The pick starts where the pointer stands, before it first moves here.
    mouse_x = mouse_x_previous = platform.input.cursor.x;
    mouse_y = mouse_y_previous = platform.input.cursor.y;
    vehicle_editor_set_paint_color(paint_color, true, true);
    set_paint_mode(*paint_mode);
    // The area handed over; without one the last area's values stay.
    workbench_default_vehicle = mm_string();
    const c_workbench_area area = game_state_switch.workbench;
    if (area.present)
    {
        workbench_transform = area.transform;
        workbench_size_metres = area.size;
        workbench_origin = mm_mat4_f64{};
        workbench_origin.m[12] = area.transform.m[12];
        workbench_origin.m[13] = area.transform.m[13];
        workbench_origin.m[14] = area.transform.m[14];
        workbench_size = {area.size.x * 4.0f, area.size.y * 4.0f, area.size.z * 4.0f};
        workbench_is_static = area.is_static ? 1 : 0;
        workbench_default_vehicle = area.default_vehicle;
        vehicle->transform = workbench_origin;
        clamp_symmetry_to_workbench();
    }
    component_costs.clear();
    vehicle_cost = 0;
    // The block is taken: it is not read again by a later switch.
    mm_byte_buffer block = std::move(game_state_switch.workbench_data);
    game_state_switch.workbench_data = mm_byte_buffer();
    game_state_switch.workbench = c_workbench_area();
    // The block comes from the host: a stated size beyond the cap is refused before anything
    // is allocated, and a block that does not inflate leaves `inflated` empty (the new
    // vehicle). A compressed empty document is not empty, so what counts is what inflates.
    mm_byte_buffer inflated;
    const bool inflate_failed = block.size != 0 && buffer_decompress(block, inflated) != 0;
    if (inflate_failed)
        inflated = mm_byte_buffer();
    if (first_enter != 0 || inflate_failed || inflated.size != 0)
    {
        reset_vehicle_from_bytes(inflated);
        reset_cursor_state();
        first_enter = 0;
    }
    else
        remove_locked_components();
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        for (c_scene_vehicle_component_base* component : body->components)
            component->set_damage(0);
        for (c_scene_vehicle_component_dynamic_base* dynamic : body->dynamic_components)
        {
            dynamic->create_render_resources(*resource_manager, 0);
            dynamic->reset_slots();
            dynamic->reset_state();
        }
    }
    refresh_logic_node_connections();
    if (area.present)
    {
        edit_area = area;
        edit_grid = area.object;
    }
    refresh_cost_label();
    vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    vehicle->get_bounds(bounds);
    recount_components();
    // A vehicle larger than the area is not kept.
    const bool too_large = (bounds.max.x - bounds.min.x) * 4.0 > double(workbench_size.x) ||
                           (bounds.max.y - bounds.min.y) * 4.0 > double(workbench_size.y) ||
                           (bounds.max.z - bounds.min.z) * 4.0 > double(workbench_size.z);
    if (too_large)
    {
        if (ui_root != nullptr)
            ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_too_large);
        reset_vehicle_from_bytes(mm_byte_buffer());
        reset_cursor_state();
        recount_components();
    }
    else
    {
        place_vehicle_on_workbench();
    }
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    vehicle->is_static = workbench_is_static != 0;
    reset_camera();
    hovered_component = nullptr;
    is_hovering_vehicle = 0;
    // The GPU work runs on the main thread's own frame.
    vehicle_editor_set_mode(mode_build);
    // Resumed on leave.
    scene->audio_environment.stop_all(platform.file_system);
    autosave_frames = 0;
    if (ui_root != nullptr)
    {
        ui_root->spawn_backdrop->set_visible(false);
        ui_root->dialog_spawn_vehicle->set_shown(false, true);
        ui_root->top_toolbar->buttons[spawn_button]->set_enabled(ui.ctx, true);
        // Locked components taken off are named at once rather than in a later message.
        const bool any_missing = !ui_root->missing_components.empty();
        if (!too_large)
            ui_root->show_view(ui.ctx, any_missing ? c_ui_vehicle_editor_interface::view_missing_components
                                                   : c_ui_vehicle_editor_interface::view_editing);
    }
}

void c_game_state_vehicle_editor::leave(mm_platform&, c_application_data&, c_game_state_switch&)
{
    if (services != nullptr)
        services->clear_history();
    history.clear();
    placement_list.clear();
    erase_list.clear();
    paint_color_previous = {255, 255, 255, 255};
    paint_slider_flag = 0;
    // Enter stopped the world's ambient loops; nothing else starts them again.
    scene->audio_environment.resume();
}

void c_game_state_vehicle_editor::place_vehicle_on_workbench()
{
    vehicle->transform = workbench_origin;
    if (!vehicle->is_static)
    {
        const mm_vec3& offset = vehicle->editor_placement_offset;
        vehicle_centre_offset = {double(offset.x), double(offset.y), double(offset.z)};
        vehicle->transform.m[12] += vehicle_centre_offset.x;
        vehicle->transform.m[13] += vehicle_centre_offset.y;
        vehicle->transform.m[14] += vehicle_centre_offset.z;
        clamp_vehicle_to_workbench();
    }
}
