/*
 * Copies the held clipboard into the vehicle at its current offset and works out which voxels
 * stand in the way of a paste. A paste runs in a fixed order: colliding components go, bodies and
 * components are copied, jointed halves are paired, links are laid, empty bodies are dropped, and
 * then the history, cost label and meshes follow. Links come after the pairing because their ends
 * are looked up by voxel in the vehicle as it then stands. The conflict list uses the same
 * collision and workbench tests as the paste, so it shows what would be removed or left out.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/clipboard/clipboard_overlap.h"
#include "game/editors/vehicle/clipboard/jointed_partner.h"
#include "game/editors/vehicle/clipboard/link_ends.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace
{
using snapshot = c_scene_object_construction_info_vehicle_component;

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// True for either half of a jointed block. The paste holds such parts back until both halves are
// in the vehicle.
bool is_jointed(const c_scene_vehicle_component_base& component)
{
    const uint32_t parts = component_definition::flag_multibody_parent | component_definition::flag_multibody_child;
    return component.definition != nullptr && (component.definition->flags & parts) != 0;
}

// The links a type takes several of at one port: shafts, pipes, wires and ropes.
bool is_shared_type(int32_t type)
{
    return type == logic_node_type_torque || type == logic_node_type_fluid || type == logic_node_type_electric ||
           type == logic_node_type_rope;
}

// The clipboard's moves in whole voxels.
mm_vec3_s32 offset_of(const mm_mat4_f64& transform)
{
    // There are four voxels to a metre. Floor keeps negative moves right: -0.3 m gives -0.7 before
    // rounding down and so -1, where a plain cast would give 0.
    const auto voxels = [](double metres) { return int32_t(std::floor(4.0 * metres + 0.5)); };
    return {voxels(transform.m[12]), voxels(transform.m[13]), voxels(transform.m[14])};
}

// The vehicle's components that share a voxel with the clipboard, a jointed block once by
// its parent.
std::vector<c_scene_vehicle_component_base*> colliding_components(const c_scene_vehicle_group& vehicle,
                                                                  const c_scene_vehicle_group& clipboard,
                                                                  const mm_vec3_s32& offset)
{
    std::vector<c_scene_vehicle_component_base*> found;
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            if (!component_collides_with_clipboard(*component, clipboard, offset))
                continue;
            c_scene_vehicle_component_base* kept = component;
            if (auto* part = component->as_multibody(); part != nullptr && part->parent != nullptr)
                kept = part->parent;
            // Both halves of a jointed block may collide, and both lead to the same parent, so the
            // search keeps it from being listed twice.
            if (std::find(found.begin(), found.end(), kept) == found.end())
                found.push_back(kept);
        }
    return found;
}
}

void c_game_state_vehicle_editor::vehicle_editor_paste_clipboard()
{
    if (clipboard_state != 1)
        return;
    const mm_vec3_s32 offset = offset_of(clipboard_transform);

    {
        mm_queue<mm_vec3_s32> voxels;
        // The voxel positions are gathered before anything is removed, so the removal does not
        // disturb the component lists being walked.
        for (c_scene_vehicle_component_base* component : colliding_components(*vehicle, *clipboard_vehicle, offset))
            voxels.push_back(component->voxel_position);
        vehicle_editor_remove_as_one_step(voxels);
    }

    std::vector<c_scene_vehicle_component_base*> added;
    std::vector<c_scene_vehicle_component_base*> jointed;
    const bool all_unlocked = game_settings_get_game_mode_settings().unlock_all_components;
    const auto count = [&](const component_definition& definition) {
        if (!counts_toward_cost(definition))
            return;
        const bool exempt = (definition.flags & component_definition::flag_multibody_child) != 0 ||
                            definition.type == always_available_type;
        // A locked component is still pasted, but adds nothing to the cost unless the game mode
        // unlocks everything. The lock is read from the primary definition, which mirrored
        // variants refer back to.
        if (!exempt && !all_unlocked && definition.get_primary().unlocked == 0)
            return;
        component_costs.add(definition, 1);
        vehicle_cost = component_costs.total;
    };
    for (c_scene_vehicle_body* source_body : clipboard_vehicle->bodies)
    {
        // Pasted components go into new bodies with fresh ids rather than joining bodies already
        // there. The offset is added to the voxel positions, while the body transforms are taken
        // over unchanged.
        c_scene_vehicle_body* body = vehicle->add_body(++vehicle->bodies_id);
        body->local_transform = source_body->local_transform;
        body->initial_local_transform = source_body->initial_local_transform;
        for (c_scene_vehicle_component_base* component : source_body->components)
        {
            const mm_vec3_s32 at = plus(component->voxel_position, offset);
            // A component outside the workbench is skipped on its own; the rest of the clipboard
            // is still pasted.
            if (!component_fits_workbench(*component, at))
                continue;
            c_scene_vehicle_component_base* copy = copy_component(*component, at, body);
            if (copy == nullptr)
                continue;
            if (is_jointed(*copy))
            {
                // The other half may sit in a body not copied yet, so pairing, counting and the
                // history entry wait until the loop is done.
                jointed.push_back(copy);
                continue;
            }
            added.push_back(copy);
            count(*copy->definition);
        }
    }

    // A half of a jointed block is no block: a part whose other part did not come goes.
    for (c_scene_vehicle_component_base* part : jointed)
        if (auto* parent = part->as_multibody();
            parent != nullptr && (part->definition->flags & component_definition::flag_multibody_parent) != 0)
            if (c_scene_vehicle_component_multibody* child = vehicle->find_linked_part(*part);
                child != nullptr && child->parent == nullptr &&
                std::find(jointed.begin(), jointed.end(), child) != jointed.end())
            {
                parent->child = child;
                child->parent = parent;
                // The pair is listed and counted once, through its parent.
                added.push_back(part);
                count(*part->definition);
            }
    // Runs before the links are laid, so that no link ends on a half that is about to go.
    for (c_scene_vehicle_component_base* part : jointed)
        if (jointed_partner(*part) == nullptr)
            remove_component_and_empty_body(*part);

    const auto component_at = [&](const mm_vec3_s32& v) { return vehicle->find_component_at_voxel(v.x, v.y, v.z); };
    for (const vehicle_link& source : clipboard_vehicle->links)
    {
        vehicle_link link = source;
        // The slots copied from the source link belong to the clipboard's link, so the new link
        // starts without them.
        link.slot_0 = link.slot_1 = nullptr;
        link.voxel_pos_0 = plus(source.voxel_pos_0, offset);
        link.voxel_pos_1 = plus(source.voxel_pos_1, offset);
        c_scene_vehicle_component_base* end_0 = component_at(link.voxel_pos_0);
        c_scene_vehicle_component_base* end_1 = component_at(link.voxel_pos_1);
        // A link whose component was left out at either end is dropped.
        if (end_0 == nullptr || end_1 == nullptr)
            continue;
        vehicle->links.push_back(link);
        vehicle_editor_tell_link_end(end_0, link.voxel_pos_0, link.type);
        vehicle_editor_tell_link_end(end_1, link.voxel_pos_1, link.type);
    }

    // Only the first paste joins what the cut severed.
    for (const vehicle_editor_external_link& record : clipboard_external_links)
    {
        // Only the inner end moves with the clipboard; the outer end is a voxel of the vehicle
        // that stayed behind and takes no offset.
        const mm_vec3_s32 inside = plus(record.inside_end, offset);
        c_scene_vehicle_component_base* inner = component_at(inside);
        c_scene_vehicle_component_base* outer = component_at(record.outside_end);
        const int32_t inner_mode = record.inside_is_source != 0 ? logic_node_mode_output : logic_node_mode_input;
        const component_logic_node_definition* inner_node = vehicle_editor_port_at(inner, inside, record.type, inner_mode);
        const component_logic_node_definition* outer_node =
            vehicle_editor_port_at(outer, record.outside_end, record.type, record.outside_mode);
        if (inner_node == nullptr || outer_node == nullptr)
            continue;
        if (!is_shared_type(record.type) && outer_node->mode != record.outside_mode)
            continue;
        // A logic input takes one link: the restored one replaces what was wired there since.
        const bool single_input = record.outside_mode == logic_node_mode_input &&
                                  record.type != logic_node_type_torque && record.type != logic_node_type_fluid &&
                                  record.type != logic_node_type_electric;
        if (single_input)
            for (uint32_t i = 0; i < vehicle->links.size(); ++i)
                if (same(vehicle->links.get(i).voxel_pos_1, record.outside_end) &&
                    int32_t(vehicle->links.get(i).type) == record.type)
                {
                    vehicle->links.remove_at(i);
                    // One link at most is replaced, and leaving at once avoids walking on with an
                    // index that the removal has shifted.
                    break;
                }
        vehicle_link link;
        link.type = e_logic_node_type(record.type);
        // The source goes in slot 0 and the destination in slot 1, whichever of the two lies
        // inside the clipboard.
        link.voxel_pos_0 = record.inside_is_source != 0 ? inside : record.outside_end;
        link.voxel_pos_1 = record.inside_is_source != 0 ? record.outside_end : inside;
        vehicle->links.push_back(link);
        vehicle_editor_tell_link_end(inner, inside, record.type);
        vehicle_editor_tell_link_end(outer, record.outside_end, record.type);
    }
    // The records go even where no port was found, so a later paste of the same clipboard does not
    // try them again.
    clipboard_external_links.clear();

    // A new body is left empty when none of its components fitted. The index stays put after a
    // removal, because another body may have taken that place.
    for (uint32_t i = 0; i < vehicle->bodies.size();)
    {
        c_scene_vehicle_body* body = vehicle->bodies.get(i);
        if (!body->components.empty())
        {
            ++i;
            continue;
        }
        body->remove_from_world(*resource_manager, scene->physics, nullptr);
        body->release(*resource_manager);
        vehicle->remove_body_at(i);
    }

    // Snapshots are taken only now, with the joints paired and the links laid. The queue owns
    // them, and a paste that added nothing leaves no entry.
    if (!added.empty())
    {
        mm_queue_owned<snapshot> records;
        for (c_scene_vehicle_component_base* component : added)
        {
            auto* record = new snapshot();
            record->construct_from_component(component, component_document);
            records.push_back_owned(record);
        }
        history.push_components_added(records, this);
        refresh_cost_label();
    }
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    // The copies now stand where the clipboard is held, so the conflicts from before the paste no
    // longer hold.
    vehicle_editor_rebuild_paste_conflicts();
}

void c_game_state_vehicle_editor::vehicle_editor_rebuild_paste_conflicts()
{
    paste_conflicts.clear();
    const mm_vec3_s32 offset = offset_of(clipboard_transform);
    std::vector<mm_vec3_s32> voxels;
    const auto keep = [&](const mm_vec3_s32& v) { voxels.push_back(v); };
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            if (component_collides_with_clipboard(*component, *clipboard_vehicle, offset))
                vehicle_grid_component_voxels(*component, {}, keep);
    for (c_scene_vehicle_body* body : clipboard_vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            if (!component_fits_workbench(*component, plus(component->voxel_position, offset)))
                vehicle_grid_component_voxels(*component, offset, keep);

    // The set drops voxels reported twice, which would otherwise give the same face twice.
    std::set<std::tuple<int32_t, int32_t, int32_t>> set;
    for (const mm_vec3_s32& v : voxels)
        set.insert({v.x, v.y, v.z});
    static const mm_vec3_s32 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& [x, y, z] : set)
        for (const mm_vec3_s32& d : directions)
            if (set.count({x + d.x, y + d.y, z + d.z}) == 0)
                paste_conflicts.push_back({{x, y, z}, d});
}
