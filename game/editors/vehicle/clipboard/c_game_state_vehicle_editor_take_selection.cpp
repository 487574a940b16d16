/*
 * Fills the clipboard vehicle with copies of the components in the selection box and empties it
 * again when the clipboard is dropped. Bodies and components are copied first, then jointed parts
 * are paired, then links are sorted by which of their ends lie inside. A cut also records the
 * links it severs and removes the originals, which has to come after the link pass. Copying and
 * dropping wrap this step and set clipboard_state, which tells a held clipboard from the live copy
 * of the selection.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/clipboard/jointed_partner.h"
#include "game/editors/vehicle/clipboard/link_ends.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <vector>

namespace
{
// A jointed part counts as inside only with its other part.
bool is_selected(c_scene_vehicle_component_base& component, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    if (!c_game_state_vehicle_editor::component_in_box(component, a, b))
        return false;
    c_scene_vehicle_component_base* partner = jointed_partner(component);
    // Asking about both parts gives one answer for the whole pair: with the parent inside the box
    // and its child outside, both are turned down, so a selection does not split a joint.
    return partner == nullptr || c_game_state_vehicle_editor::component_in_box(*partner, a, b);
}

bool is_parent_part(const c_scene_vehicle_component_base& component)
{
    return component.definition != nullptr &&
           (component.definition->flags & component_definition::flag_multibody_parent) != 0;
}
}

void c_game_state_vehicle_editor::vehicle_editor_take_selection(bool cut)
{
    // Everything left from the previous clipboard is reset before the first copy: severed links,
    // orientation, flips, transform, components and links. Records kept from an earlier cut would
    // otherwise be mixed with this selection.
    clipboard_external_links.clear();
    math_mat3_s32_identity(clipboard_orientation);
    clipboard_flip_signs = {1, 1, 1};
    clipboard_transform = mm_mat4_f64{};
    vehicle_editor_update_selection_pivot();
    c_scene_vehicle_group& clipboard = *clipboard_vehicle;
    clipboard.clear(*resource_manager);
    clipboard.links.clear();
    clipboard.editor_placement_offset = {};
    // The copies keep their voxel positions and body transforms, so with the vehicle's transform
    // and a zero placement offset the clipboard starts exactly over the originals.
    clipboard.transform = vehicle->transform;
    const mm_vec3_s32 a = selection_corners[0];
    const mm_vec3_s32 b = selection_corners[1];

    mm_queue<mm_vec3_s32> cut_voxels;
    std::vector<c_scene_vehicle_component_multibody*> parents;
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        c_scene_vehicle_body* copy_body = nullptr;
        for (c_scene_vehicle_component_base* component : body->components)
        {
            if (!is_selected(*component, a, b))
                continue;
            // The body is made at its first selected component, so a body with nothing selected
            // adds none to the clipboard. It keeps the unique_id of the body it came from.
            if (copy_body == nullptr)
            {
                copy_body = clipboard.add_body(body->unique_id);
                copy_body->local_transform = body->local_transform;
                copy_body->initial_local_transform = body->initial_local_transform;
            }
            c_scene_vehicle_component_base* copy = copy_component(*component, component->voxel_position, copy_body);
            // A component that gave no copy is not put on the cut list either.
            if (copy == nullptr)
                continue;
            // Removing a parent takes its child along.
            const auto* part = component->as_multibody();
            if (cut && (part == nullptr || part->parent == nullptr))
                cut_voxels.push_back(component->voxel_position);
            if (is_parent_part(*copy) && copy->as_multibody() != nullptr)
                parents.push_back(copy->as_multibody());
        }
    }
    // Pairing waits until all bodies are copied, because a child can sit in a body that comes
    // after its parent's. The pointers set here join copy to copy, not copy to original.
    for (c_scene_vehicle_component_multibody* parent : parents)
        if (c_scene_vehicle_component_multibody* child = clipboard.find_linked_part(*parent))
        {
            parent->child = child;
            child->parent = parent;
        }

    for (const vehicle_link& link : vehicle->links)
    {
        const mm_vec3_s32& from = link.voxel_pos_0;
        const mm_vec3_s32& to = link.voxel_pos_1;
        c_scene_vehicle_component_base* end_0 = vehicle->find_component_at_voxel(from.x, from.y, from.z);
        c_scene_vehicle_component_base* end_1 = vehicle->find_component_at_voxel(to.x, to.y, to.z);
        const bool in_0 = end_0 != nullptr && is_selected(*end_0, a, b);
        const bool in_1 = end_1 != nullptr && is_selected(*end_1, a, b);
        if (in_0 && in_1)
        {
            vehicle_link copy = link;
            // The slot pointers came with the vehicle's link and must not be carried into the
            // clipboard's.
            copy.slot_0 = copy.slot_1 = nullptr;
            clipboard.links.push_back(copy);
            vehicle_editor_tell_link_end(clipboard.find_component_at_voxel(from.x, from.y, from.z), from, link.type);
            vehicle_editor_tell_link_end(clipboard.find_component_at_voxel(to.x, to.y, to.z), to, link.type);
            continue;
        }
        // Here in_0 == in_1 means both ends are outside. A plain copy severs nothing, so it
        // records no external links.
        if (!cut || in_0 == in_1)
            continue;
        vehicle_editor_external_link record;
        // For a link from (1,0,0) inside to (5,0,0) outside, outside_end is (5,0,0), inside_end is
        // (1,0,0), inside_is_source is 1, and an input port is preferred at the outside end.
        record.outside_end = in_0 ? to : from;
        record.inside_end = in_0 ? from : to;
        record.type = int32_t(link.type);
        record.inside_is_source = in_0 ? 1 : 0;
        // The outside end is an input where the link ended there.
        const component_logic_node_definition* node =
            vehicle_editor_port_at(in_0 ? end_1 : end_0, record.outside_end, record.type,
                                   in_0 ? logic_node_mode_input : logic_node_mode_output);
        if (node == nullptr)
            continue;
        record.outside_mode = node->mode;
        clipboard_external_links.push_back(record);
    }

    // The link pass looks up both ends in the vehicle, so the originals have to stay until it is
    // done.
    if (cut)
        vehicle_editor_remove_as_one_step(cut_voxels);

    const uint32_t variant = *render_grid_lines ? 1u : 0u;
    clipboard.rebuild_render_meshes(*resource_manager, variant);
    if (cut)
        vehicle->rebuild_render_meshes(*resource_manager, variant);
}

void c_game_state_vehicle_editor::vehicle_editor_copy_selection(bool cut)
{
    set_clipboard_state(1);
    vehicle_editor_take_selection(cut);
    // If the state is no longer 1 after the take, the clipboard is filled again as a plain copy;
    // paste conflicts are worked out only for a clipboard that is still held.
    if (clipboard_state != 1)
        vehicle_editor_take_selection(false);
    else
        vehicle_editor_rebuild_paste_conflicts();
}

void c_game_state_vehicle_editor::vehicle_editor_drop_clipboard()
{
    // The clipboard's movement is folded into the selection first, since the next line resets it.
    selection_transform = math_mat4_f64_mul(clipboard_transform, selection_transform);
    clipboard_transform = mm_mat4_f64{};
    clipboard_external_links.clear();
    clipboard_vehicle->clear(*resource_manager);
    clipboard_vehicle->links.clear();
    clipboard_vehicle->editor_placement_offset = {};
    // Back to the live copy of the selection, at its new place.
    set_clipboard_state(0);
    // These corners are saved before the update can change them. If they come out equal, the
    // selection covers the same voxels and the emptied clipboard is refilled here.
    const mm_vec3_s32 kept[2] = {selection_corners[2], selection_corners[3]};
    vehicle_editor_update_selection_voxels();
    const auto same = [](const mm_vec3_s32& p, const mm_vec3_s32& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    if (same(kept[0], selection_corners[2]) && same(kept[1], selection_corners[3]))
        vehicle_editor_take_selection(false);
}
