/*
 * Makes, replaces and removes links between two ports of the vehicle. link_to_port first checks
 * that the ports can be joined, then follows one of three rules: a directed input holds one link,
 * a rope end with a kind holds one rope, and other two-way ports simply toggle the link between
 * them. Every change goes through remove_at or append, which keep the link list, the connected
 * state of both components and the sound in step. Linking the same pair again therefore removes
 * the link.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/audio/c_audio_manager.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/world/scene/c_scene.h"

#include <utility>

namespace
{
constexpr uint32_t sound_refused = 3;
constexpr uint32_t sound_link_removed = 5;
constexpr uint32_t sound_link_made = 6;

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Torque, fluid, electric and rope ports link in either direction.
bool is_two_way(int32_t type)
{
    return type == logic_node_type_torque || type == logic_node_type_fluid || type == logic_node_type_electric ||
           type == logic_node_type_rope;
}

c_scene_vehicle_component_base* component_at(const vehicle_voxel_address& at)
{
    return at.body != nullptr ? at.body->find_component_at_voxel(at.voxel_position) : nullptr;
}

c_scene_vehicle_component_rope_hook* rope_hook_of(c_scene_vehicle_component_base* component)
{
    return component != nullptr ? component->as_rope_hook() : nullptr;
}

// A hook of kind 0 doesn't count, so ropes between such hooks follow the plain toggle rule.
bool has_rope_kind(c_scene_vehicle_component_rope_hook* hook)
{
    return hook != nullptr && hook->get_kind() > 0;
}
}

// Does nothing unless both ports are given. The start may be an input or an output, as the
// direction is sorted out below.
void c_game_state_vehicle_editor::link_to_port(const component_logic_node_definition* hovered_node,
                                               const vehicle_voxel_address& hovered_voxel)
{
    if (link_start_node == nullptr || hovered_node == nullptr)
        return;
    const bool keep_start = control_down != 0;
    // Ends the attempt. With Control held the start port survives, so that several links can be
    // drawn from it in a row.
    auto finish = [&] {
        if (!keep_start)
        {
            link_start_node = nullptr;
            link_start_voxel = {};
        }
    };
    // Ending on the port it started from is a cancel, without a sound. The node pointer alone
    // isn't enough to tell, because it points into a definition that several components can share,
    // so body and voxel are compared too.
    if (hovered_node == link_start_node && hovered_voxel.body == link_start_voxel.body &&
        same(hovered_voxel.voxel_position, link_start_voxel.voxel_position))
    {
        finish();
        return;
    }

    auto play = [&](uint32_t id) { scene->audio.play_sound(id, false, 1.0f, ui_sound_volume); };
    // A link's end told whether it is linked, at its own port position (as the connection
    // refresh after a load tells it).
    auto tell = [&](const mm_vec3_s32& end, int32_t type, bool connected) {
        c_scene_vehicle_component_base* component = vehicle->find_component_at_voxel(end.x, end.y, end.z);
        if (component == nullptr)
            return;
        // Ports are known to the component by their unrotated offset from its own voxel. For a
        // component at (4, 0, 0) and an end at (5, 0, 0), the offset (1, 0, 0) is turned back by
        // the component's rotation.
        const mm_vec3_s32 local = component_unrotate(
            *component, {end.x - component->voxel_position.x, end.y - component->voxel_position.y,
                         end.z - component->voxel_position.z});
        component->set_node_connected(local.x, local.y, local.z, type, connected);
    };
    auto remove_at = [&](uint32_t index) {
        // A copy, since a reference into the list wouldn't hold once the entry is removed. Both
        // ends and the caller still need its values.
        const vehicle_link removed = vehicle->links.get(index);
        vehicle->links.remove_at(index);
        tell(removed.voxel_pos_0, int32_t(removed.type), false);
        tell(removed.voxel_pos_1, int32_t(removed.type), false);
        play(sound_link_removed);
        return removed;
    };
    // Doesn't look for an existing link, so each rule below clears or rules out a duplicate before
    // calling it.
    auto append = [&](const mm_vec3_s32& a, const mm_vec3_s32& b, int32_t type) {
        vehicle_link link;
        link.voxel_pos_0 = a;
        link.voxel_pos_1 = b;
        link.type = e_logic_node_type(type);
        vehicle->links.push_back(link);
        tell(a, type, true);
        tell(b, type, true);
        play(sound_link_made);
    };
    auto bodies_present = [&] {
        // Only whether the bodies are found matters; the index is thrown away.
        uint32_t index = 0;
        return vehicle->find_body_index(link_start_voxel.body, index) &&
               vehicle->find_body_index(hovered_voxel.body, index);
    };

    const int32_t type = link_start_node->type;
    c_scene_vehicle_component_base* start_component = component_at(link_start_voxel);
    c_scene_vehicle_component_base* hovered_component_here = component_at(hovered_voxel);
    c_scene_vehicle_component_rope_hook* start_hook = rope_hook_of(start_component);
    c_scene_vehicle_component_rope_hook* hovered_hook = rope_hook_of(hovered_component_here);
    const bool opposite_modes = (link_start_node->mode == logic_node_mode_output &&
                                 hovered_node->mode == logic_node_mode_input) ||
                                (link_start_node->mode == logic_node_mode_input &&
                                 hovered_node->mode == logic_node_mode_output);
    // Kinds are compared only if both ends are rope hooks; a rope to any other component can't
    // clash.
    const bool kinds_clash = type == logic_node_type_rope && start_hook != nullptr && hovered_hook != nullptr &&
                             start_hook->is_kind_mismatch(*hovered_hook);
    // A link needs the same type at both ends, a component at each, and either an output facing an
    // input or a type that links both ways.
    if (hovered_node->type != type || !(opposite_modes || is_two_way(type)) || start_component == nullptr ||
        hovered_component_here == nullptr || kinds_clash)
    {
        play(sound_refused);
        finish();
        return;
    }

    // Copied now, because the directed rule below may overwrite link_start_voxel.
    const mm_vec3_s32 a = link_start_voxel.voxel_position;
    const mm_vec3_s32 b = hovered_voxel.voxel_position;
    // Toggles the link of the type between the two voxels, in either order.
    auto toggle = [&] {
        for (uint32_t i = 0; i < vehicle->links.size(); ++i)
        {
            const vehicle_link& link = vehicle->links.get(i);
            if (int32_t(link.type) == type && ((same(link.voxel_pos_0, a) && same(link.voxel_pos_1, b)) ||
                                               (same(link.voxel_pos_0, b) && same(link.voxel_pos_1, a))))
            {
                // Returns straight after the removal, so the loop never goes on with a list that
                // has just changed under it.
                remove_at(i);
                return;
            }
        }
        append(a, b, type);
    };

    if (!is_two_way(type))
    {
        if (!bodies_present())
            return;
        // Output first: the start becomes the output port, so that Control keeps wiring
        // further inputs from it.
        const bool start_is_input = link_start_node->mode == logic_node_mode_input;
        if (start_is_input)
        {
            link_start_node = hovered_node;
            link_start_voxel = hovered_voxel;
        }
        // If the start a was the input, the link is stored as b to a, so that the first voxel of a
        // directed link is its output.
        const mm_vec3_s32 output = start_is_input ? b : a;
        const mm_vec3_s32 input = start_is_input ? a : b;
        bool same_pair = false;
        for (uint32_t i = 0; i < vehicle->links.size(); ++i)
        {
            const vehicle_link& link = vehicle->links.get(i);
            if (int32_t(link.type) == type && same(link.voxel_pos_1, input))
            {
                same_pair = same(remove_at(i).voxel_pos_0, output);
                break;
            }
        }
        if (!same_pair)
            append(output, input, type);
    }
    else if (type == logic_node_type_rope && (has_rope_kind(start_hook) || has_rope_kind(hovered_hook)))
    {
        if (!bodies_present())
            return;
        // Every rope touching either end goes first. With ropes P-Q and R-S, linking Q to R
        // removes both and leaves only Q-R. Linking P to Q again just removes that rope, as the
        // pair is recognised in either order.
        bool same_pair = false;
        for (uint32_t i = 0; i < vehicle->links.size();)
        {
            const vehicle_link& link = vehicle->links.get(i);
            const bool touches = same(link.voxel_pos_0, a) || same(link.voxel_pos_1, a) ||
                                 same(link.voxel_pos_0, b) || same(link.voxel_pos_1, b);
            if (int32_t(link.type) != type || !touches)
            {
                ++i;
                continue;
            }
            // The index isn't advanced after a removal, so the entry that moves into this place is
            // looked at as well.
            const vehicle_link removed = remove_at(i);
            if ((same(removed.voxel_pos_0, a) && same(removed.voxel_pos_1, b)) ||
                (same(removed.voxel_pos_0, b) && same(removed.voxel_pos_1, a)))
                same_pair = true;
        }
        if (!same_pair)
            append(a, b, type);
    }
    else
        toggle();
    finish();
}
