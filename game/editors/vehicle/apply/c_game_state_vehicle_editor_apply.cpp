/*
 * Swaps a microcontroller on the workbench for a new block that carries an edited design. The new
 * block is built apart from the vehicle, takes the old block's settings and then the design, and
 * must fit the workbench before anything on the vehicle changes. Next, whatever its footprint
 * covers is removed, the block is added and recorded in the history, and the old block's links are
 * restored where their ports still match. The links are copied before the removal, since
 * afterwards the old block can no longer be found by its voxels.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/clipboard/clipboard_overlap.h"
#include "game/editors/vehicle/clipboard/component_voxel_box.h"
#include "game/editors/vehicle/clipboard/jointed_partner.h"
#include "game/editors/vehicle/clipboard/link_ends.h"
#include "game/editors/vehicle/history/component_recorded_state.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using snapshot = c_scene_object_construction_info_vehicle_component;

// The link types for which two ports of the same mode may be joined; other types need two
// different modes.
bool is_shared_type(int32_t type)
{
    return type == logic_node_type_torque || type == logic_node_type_fluid || type == logic_node_type_electric ||
           type == logic_node_type_rope;
}
}

bool c_game_state_vehicle_editor::component_fits_workbench(const c_scene_vehicle_component_base& component,
                                                           const mm_vec3_s32& voxel) const
{
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
    component_voxel_box(component, voxel, lo, hi);
    const double low[3] = {double(lo.x), double(lo.y), double(lo.z)};
    const double high[3] = {double(hi.x), double(hi.y), double(hi.z)};
    const double centre[3] = {vehicle_centre_offset.x * 4.0, vehicle_centre_offset.y * 4.0,
                              vehicle_centre_offset.z * 4.0};
    const double size[3] = {workbench_size.x, workbench_size.y, workbench_size.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // One voxel is kept free at either end of the axis. With a size of 10 and no centre
        // offset, half is 4: voxel 3 reaches 3.5 and fits, voxel 4 reaches 4.5 and does not.
        const double half = (size[axis] - 2.0) * 0.5;
        // The half voxel goes from a voxel's centre to its face. Both comparisons are strict, and
        // the negated form also turns down a value that is not a number.
        if (!(high[axis] + centre[axis] + 0.5 < half && low[axis] + centre[axis] - 0.5 > -half))
            return false;
    }
    return true;
}

// Returns the block now on the vehicle, or null with the reason in out_status, which is not
// written on success. After a success the caller must go on with the returned block, as the placed
// one has been taken off the vehicle.
c_scene_vehicle_component_base* c_game_state_vehicle_editor::apply_microcontroller(
    c_scene_vehicle_component_base& placed, microprocessor_definition& design, int32_t& out_status)
{
    if (placed.as_microprocessor() == nullptr || placed.definition == nullptr)
    {
        out_status = apply_view_not_microcontroller;
        return nullptr;
    }

    // The placed block's settings, then the edited design.
    const mm_vec3_s32 at = placed.voxel_position;
    // Owned here until the vehicle has accepted it, so an early return destroys the unfinished
    // block.
    std::unique_ptr<c_scene_vehicle_component_base> made =
        create_vehicle_component(*placed.definition, {at, nullptr}, placed.body_id);
    c_scene_vehicle_component_microprocessor* block = made != nullptr ? made->as_microprocessor() : nullptr;
    if (block == nullptr)
    {
        out_status = apply_view_not_microcontroller;
        return nullptr;
    }
    std::memcpy(made->rotation, placed.rotation, sizeof(made->rotation));
    made->resize_surface_colors();
    {
        snapshot settings;
        settings.construct_from_component(&placed, component_document);
        component_read_recorded_state(component_document, *scene, *made, settings.state_bytes);
    }
    // Set again after the state is read, so that the new block stands exactly where and how the
    // placed one does, whatever the state held.
    made->voxel_position = at;
    std::memcpy(made->rotation, placed.rotation, sizeof(made->rotation));
    // Copied after the settings, so that the edited design wins over one that came with them. The
    // block is then refreshed, its slots registered and its colours sized again to suit this
    // design.
    block->design.copy_from(design, component_document);
    block->refresh_from_definition();
    block->register_slots();
    made->resize_surface_colors();

    if (!component_fits_workbench(*made, at))
    {
        out_status = apply_view_outside_workbench;
        return nullptr;
    }

    std::vector<vehicle_link> kept_links;
    // The break leaves only the loop over the two ends, so a link with both ends on the placed
    // block is kept once. Links that touch only other covered blocks are not kept.
    for (const vehicle_link& link : vehicle->links)
        for (const mm_vec3_s32& end : {link.voxel_pos_0, link.voxel_pos_1})
            if (vehicle->find_component_at_voxel(end.x, end.y, end.z) == &placed)
            {
                kept_links.push_back(link);
                break;
            }

    // What the new footprint covers goes, the placed block first; a jointed block whole. The
    // footprint's cells are found in the vehicle's grid, in every body where it stands: a body
    // moved off the vehicle's origin has another block at the same cell of its own grid.
    std::vector<c_scene_vehicle_component_base*> covered{&placed};
    // Lent for the footprint walk alone, so that the cells are worked out as if the new block
    // stood in the placed block's body; cleared again before the block is really added.
    made->body = placed.body;
    vehicle_grid_component_voxels(*made, {0, 0, 0}, [&](const mm_vec3_s32& v) {
        for (c_scene_vehicle_body* body : vehicle->bodies)
        {
            c_scene_vehicle_component_base* found = body->find_component_at_voxel(vehicle_grid_to_body(*body, v));
            if (found != nullptr && std::find(covered.begin(), covered.end(), found) == covered.end())
                covered.push_back(found);
        }
    });
    made->body = nullptr;
    std::vector<c_scene_vehicle_component_base*> handled;
    mm_queue<mm_vec3_s32> removed_voxels;
    for (c_scene_vehicle_component_base* component : covered)
    {
        if (std::find(handled.begin(), handled.end(), component) != handled.end())
            continue;
        c_scene_vehicle_component_base* whole = component;
        // A part of a jointed block stands for its parent, so the whole goes even if the footprint
        // touches just that part.
        if (auto* part = component->as_multibody(); part != nullptr && part->parent != nullptr)
            whole = part->parent;
        handled.push_back(whole);
        // Marking the partner as handled keeps the pair from being queued twice when the footprint
        // covers both halves.
        if (c_scene_vehicle_component_base* partner = jointed_partner(*whole))
            handled.push_back(partner);
        removed_voxels.push_back(whole->voxel_position);
    }
    vehicle_editor_remove_as_one_step(removed_voxels);

    // Looked up by id, not through the old pointer, because the body may be gone once its last
    // block is removed; it is then made again under the same id.
    c_scene_vehicle_body* body = vehicle->find_body_by_id(made->body_id);
    if (body == nullptr)
        body = vehicle->add_body(made->body_id);
    made->body = body;
    c_scene_vehicle_component_base* child = nullptr;
    if (!vehicle->add_component(scene->components, made.get(), nullptr, child))
    {
        out_status = apply_view_not_added;
        uint32_t index = 0;
        // A body left without components is not kept on the vehicle after a failed add.
        if (body->components.empty() && vehicle->find_body_index(body, index))
            vehicle->remove_body_at(index);
        vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
        return nullptr;
    }
    // From here on the block belongs to the vehicle, so it is released only after the add has
    // succeeded.
    c_scene_vehicle_component_base* added = made.release();

    {
        mm_queue_owned<snapshot> records;
        auto* record = new snapshot();
        record->construct_from_component(added, component_document);
        records.push_back_owned(record);
        history.push_components_added(records, this);
    }

    // A link stays where both its ports are still there, of its type, and pair up.
    for (const vehicle_link& link : kept_links)
    {
        // Both ends are looked up anew by voxel, since one or both were on the block that has been
        // removed.
        c_scene_vehicle_component_base* end_0 =
            vehicle->find_component_at_voxel(link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z);
        c_scene_vehicle_component_base* end_1 =
            vehicle->find_component_at_voxel(link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z);
        const int32_t type = int32_t(link.type);
        const component_logic_node_definition* port_0 =
            vehicle_editor_port_at(end_0, link.voxel_pos_0, type, logic_node_mode_output);
        const component_logic_node_definition* port_1 =
            vehicle_editor_port_at(end_1, link.voxel_pos_1, type, logic_node_mode_input);
        if (port_0 == nullptr || port_1 == nullptr)
            continue;
        // Two outputs joined by a rope link pass, for example, while two outputs of a type that is
        // not shared lose their link.
        if (port_0->mode == port_1->mode && !is_shared_type(int32_t(link.type)))
            continue;
        vehicle_link copy = link;
        // The copied slots date from before the swap and may point into the removed block, so the
        // restored link starts without them.
        copy.slot_0 = copy.slot_1 = nullptr;
        vehicle->links.push_back(copy);
        vehicle_editor_tell_link_end(end_0, link.voxel_pos_0, link.type);
        vehicle_editor_tell_link_end(end_1, link.voxel_pos_1, link.type);
    }
    // Done once, after the block and its links are all in place.
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    return added;
}
