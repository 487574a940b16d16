/*
 * Supports the editor's selection clipboard: switching its state and toolshelves, copying
 * components into a body, testing a definition for overlap, and removing components. A copy gets
 * its rotation and any microprocessor design before it joins the target body, and its recorded
 * settings afterwards. The overlap test goes through a point in metres so that bodies with
 * different origins can be compared. Removing a body's last component also removes the body, while
 * a removal by voxel list becomes one history step.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/clipboard/component_voxel_box.h"
#include "game/editors/vehicle/history/component_recorded_state.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstring>

void c_game_state_vehicle_editor::set_clipboard_state(uint8_t state)
{
    clipboard_state = state;
    // Entering state 1 resets the tool, so the move button is the one lit below.
    if (state == 1)
        selection_tool = 0;
    if (ui_root == nullptr)
        return;
    if (auto* make = ui_root->selection_toolshelf; make != nullptr && make->toolshelf != nullptr)
    {
        auto& shelf = *make->toolshelf;
        c_ui_element_point_button_toggle* lit = selection_tool == 0 ? shelf.move_button : shelf.resize_button;
        if (lit != nullptr)
            shelf.toggle_group.set_toggled(ui.ctx, lit, true);
        // The two shelves swap: this one shows in state 0 and the clipboard's in state 1; outside
        // selection mode the visibility of both is left as it is.
        if (mode == mode_selection)
            shelf.set_shown(clipboard_state == 0, false);
    }
    if (auto* held = ui_root->clipboard_toolshelf; held != nullptr && held->toolshelf != nullptr && mode == mode_selection)
        held->toolshelf->set_shown(clipboard_state == 1, false);
}

c_scene_vehicle_component_base* c_game_state_vehicle_editor::copy_component(c_scene_vehicle_component_base& source,
                                                                            const mm_vec3_s32& voxel,
                                                                            c_scene_vehicle_body* target)
{
    if (target == nullptr || source.definition == nullptr)
        return nullptr;
    std::unique_ptr<c_scene_vehicle_component_base> made =
        create_vehicle_component(*source.definition, {voxel, target}, target->unique_id);
    if (made == nullptr)
        return nullptr;
    // The rotation must be in place before add_component, because the cells a component covers
    // depend on it.
    std::memcpy(made->rotation, source.rotation, sizeof(made->rotation));
    c_scene_vehicle_component_microprocessor* from = source.as_microprocessor();
    c_scene_vehicle_component_microprocessor* to = made->as_microprocessor();
    if (from != nullptr && to != nullptr)
    {
        // The copy gets its own design first; the refresh and the slot registration come after so
        // that they work on it.
        to->design.copy_from(from->design, component_document);
        to->refresh_from_definition();
        to->register_slots();
    }
    made->resize_surface_colors();
    // While add_component can still refuse, the unique_ptr owns the copy and frees it on the early
    // return; release() follows only once the body has taken it.
    if (!target->add_component(made.get()))
        return nullptr;
    c_scene_vehicle_component_base* copy = made.release();

    // The settings come with the place and turn they were saved with; the copy keeps its own.
    c_scene_object_construction_info_vehicle_component settings;
    settings.construct_from_component(&source, component_document);
    component_read_recorded_state(component_document, *scene, *copy, settings.state_bytes);
    copy->voxel_position = voxel;
    std::memcpy(copy->rotation, source.rotation, sizeof(copy->rotation));
    copy->body_id = target->unique_id;
    return copy;
}

// `voxel` is in the grid of `reference`, and `rotation` must point to a full 3 × 3 matrix, as
// sizeof(turn.m) bytes are read. A given design replaces the definition's cells whatever the
// definition is, so pass one only for a microprocessor.
bool c_game_state_vehicle_editor::definition_overlaps_vehicle(const c_scene_vehicle_group& group,
                                                              const component_definition& definition,
                                                              const microprocessor_definition* design,
                                                              const int32_t* rotation, const mm_vec3_s32& voxel,
                                                              const c_scene_vehicle_body& reference) const
{
    mm_mat3_s32 turn;
    std::memcpy(turn.m, rotation, sizeof(turn.m));
    const mm_vec3 p = vehicle_grid_point(reference, voxel);
    const auto held = [&](const mm_vec3_s32& offset) {
        for (const c_scene_vehicle_body* body : group.bodies)
        {
            // The same point has a different voxel in each body: 2.0 m is voxel 8 for a body at 0
            // and voxel 2 for one at 1.5 m.
            const mm_vec3_s32 base = vehicle_grid_body_voxel(*body, p);
            const mm_vec3_s32 r = math_mat3_s32_mul_vec3_s32(turn, offset);
            if (body->find_component_at_voxel({base.x + r.x, base.y + r.y, base.z + r.z}) != nullptr)
                return true;
        }
        return false;
    };
    const mm_queue<component_voxel_definition>& cells = design != nullptr ? design->voxels : definition.voxels;
    for (const component_voxel_definition& cell : cells)
        if (held(cell.position))
            return true;
    const bool has_child = !definition.child_name.empty() &&
                           component_definition_library::find_variant(&scene->components, definition.child_name,
                                                                      definition.mirror_flags) != nullptr;
    return has_child && held(definition.voxel_location_child);
}

// The whole component must fit. The lower bound is inclusive and the upper exclusive: for a box
// from 0 to 4, a `hi` of 3 fits and 4 does not.
bool c_game_state_vehicle_editor::component_in_box(const c_scene_vehicle_component_base& component,
                                                   const mm_vec3_s32& box_min, const mm_vec3_s32& box_max)
{
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
    component_voxel_box(component, component.voxel_position, lo, hi);
    return lo.x >= box_min.x && lo.y >= box_min.y && lo.z >= box_min.z && hi.x < box_max.x && hi.y < box_max.y &&
           hi.z < box_max.z;
}

void c_game_state_vehicle_editor::remove_component_and_empty_body(c_scene_vehicle_component_base& component)
{
    c_scene_vehicle_body* body = component.body;
    if (body == nullptr)
        return;
    if (c_scene_vehicle_component_dynamic_base* dynamic = component.as_dynamic())
        dynamic->destroy_render_resources(*resource_manager);
    body->remove_component(&component);
    uint32_t index = 0;
    // A body that still has components stays, and so does one the vehicle does not list, for which
    // there is no valid index.
    if (!body->components.empty() || !vehicle->find_body_index(body, index))
        return;
    // The body leaves the world and releases its resources while it is still in the vehicle's
    // list; taking it off the list comes last, as nothing here uses the pointer afterwards.
    body->remove_from_world(*resource_manager, scene->physics, nullptr);
    body->release(*resource_manager);
    vehicle->remove_body_at(index);
}

void c_game_state_vehicle_editor::vehicle_editor_remove_as_one_step(const mm_queue<mm_vec3_s32>& voxels)
{
    mm_queue_owned<c_scene_object_construction_info_vehicle_component> removed;
    for (const mm_vec3_s32& at : voxels)
    {
        auto* record = new c_scene_object_construction_info_vehicle_component();
        record->address.voxel_position = at;
        // A record goes to the queue on success and is deleted on failure, so each allocation has
        // one owner. A voxel whose removal fails is skipped without stopping the rest.
        if (history_remove_component(*record))
            removed.push_back_owned(record);
        else
            delete record;
    }
    // With nothing removed, no empty step is pushed to the history.
    if (!removed.empty())
        history.push_components_removed(removed, this);
}
