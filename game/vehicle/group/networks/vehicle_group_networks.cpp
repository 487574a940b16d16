/*
 * Turns a vehicle's links into networks of connected ports, groups the bodies that multibody parts
 * tie together, and mends blocks and links that no longer fit. build_body_groups numbers the
 * groups, and build_link_networks uses those numbers to refuse non-rope links between groups
 * before it joins the ports of electric and rope links. repair_links moves and drops links without
 * touching the networks, so these have to be built after it.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include <cmath>
#include <deque>

namespace
{

template <class slot_t>
bool holds(const mm_queue<slot_t*>& members, const slot_t* slot)
{
    for (const slot_t* member : members)
        if (member == slot)
            return true;
    return false;
}

// Joins the two ports: the first network holding either takes the other, every later
// network holding either is merged into it, and a new network is made when none holds them.
template <class network_t, class slot_t>
void join_ports(mm_queue_owned<network_t>& networks, slot_t* a, slot_t* b)
{
    // Null until a network holding either port is met, then the one that survives. With {p, a} and
    // {b, q}, joining a and b makes the first {p, a, b}; the second is then poured in, b is
    // skipped as already a member, and {p, a, b, q} remains.
    network_t* target = nullptr;
    for (uint32_t i = 0; i < networks.size();)
    {
        network_t* network = networks.get(i);
        if (!holds(network->members, a) && !holds(network->members, b))
        {
            ++i;
            continue;
        }
        if (target == nullptr)
        {
            network->add_slot(a);
            network->add_slot(b);
            target = network;
            ++i;
            continue;
        }
        // add_slot also points each new member's island at the target, so this must come before
        // the removal; otherwise ports would keep pointing at a network that has left the list.
        for (slot_t* member : network->members)
            target->add_slot(member);
        // i stays put, because the removal brings a network not yet looked at to this index.
        networks.remove_at(i);
    }
    if (target != nullptr)
        return;
    network_t* made = new network_t;
    networks.push_back_owned(made);
    made->add_slot(a);
    made->add_slot(b);
}

// A sign of 1 adds b and -1 takes it off. The sums are 64-bit so that coordinates near the 32-bit
// limits do not overflow a signed int.
mm_vec3_s32 offset_by(const mm_vec3_s32& a, const mm_vec3_s32& b, int64_t sign)
{
    return {int32_t(int64_t(a.x) + sign * b.x), int32_t(int64_t(a.y) + sign * b.y),
            int32_t(int64_t(a.z) + sign * b.z)};
}

// The definition node of the component at a vehicle voxel, in the component's frame.
const component_logic_node_definition* node_at(const c_scene_vehicle_component_base& component,
                                               const mm_vec3_s32& voxel)
{
    // The position comes off before the rotation is undone, the reverse of placing a cell, which
    // rotates first and then shifts.
    return component.find_logic_node_at(component_unrotate(component, offset_by(voxel, component.voxel_position, -1)));
}

// Rounds metres to quarter-metre cells, halves going up: 1.1 gives floor(4.9) = 4 and -0.3 gives
// floor(-0.7) = -1.
int32_t nearest_cell(float metres)
{
    const double r = std::floor(double(metres) * 4.0 + 0.5);
    // A NaN fails both comparisons and, like a value outside the range, becomes cell 0, since
    // casting either to int32_t is undefined.
    return r >= -2147483648.0 && r <= 2147483647.0 ? int32_t(r) : 0;
}

// Whether a cell of the component, placed as if the component sat at `origin`, is taken in
// the other body.
bool overlaps_body(const c_scene_vehicle_component_base& component, const mm_vec3_s32& origin,
                   const c_scene_vehicle_body& other)
{
    const mm_queue<component_voxel_definition>* cells = component_cell_list(component);
    if (cells == nullptr)
        return false;
    for (const component_voxel_definition& cell : *cells)
        if (other.voxel_map.find(offset_by(origin, component_rotate(component, cell.position), 1)) != nullptr)
            return true;
    return false;
}

} // namespace

void c_scene_vehicle_group::build_link_networks()
{
    // The ports are detached while the networks still exist; the lists are emptied only
    // afterwards.
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->detach_slot_networks();
    fluid_networks.clear();
    torque_networks.clear();
    electric_networks.clear();
    rope_networks.clear();
    spare_networks.clear();

    // Group numbers count only if there is one for each body. With another count an index could
    // run past the array, so the group test is left out.
    const bool grouped = body_group_of.count == bodies.size();
    for (vehicle_link& link : links)
    {
        const mm_vec3_s32& a = link.voxel_pos_0;
        const mm_vec3_s32& b = link.voxel_pos_1;
        uint32_t body_a = bodies.size();
        uint32_t body_b = bodies.size();
        const bool found_a = find_body_index_at_voxel(a.x, a.y, a.z, body_a);
        const bool found_b = find_body_index_at_voxel(b.x, b.y, b.z, body_b);
        // Wires do not cross a joint; ropes do.
        if (found_a && found_b && grouped && *body_group_of.at(body_a) != *body_group_of.at(body_b) &&
            link.type != logic_node_type_rope)
            continue;
        if (link.type == logic_node_type_electric)
        {
            c_vehicle_electric_slot* slot_a = find_electric_slot_at(body_a, a.x, a.y, a.z);
            c_vehicle_electric_slot* slot_b = find_electric_slot_at(body_b, b.x, b.y, b.z);
            if (slot_a == nullptr || slot_b == nullptr)
                continue;
            link.slot_0 = slot_a;
            link.slot_1 = slot_b;
            join_ports(electric_networks, slot_a, slot_b);
        }
        else if (link.type == logic_node_type_rope)
        {
            c_vehicle_rope_slot* slot_a = find_rope_slot_at(body_a, a.x, a.y, a.z);
            c_vehicle_rope_slot* slot_b = find_rope_slot_at(body_b, b.x, b.y, b.z);
            if (slot_a == nullptr || slot_b == nullptr)
                continue;
            link.slot_0 = slot_a;
            link.slot_1 = slot_b;
            join_ports(rope_networks, slot_a, slot_b);
        }
    }
}

// Numbers connected bodies by flood fill. With bodies 0 and 2 holding the halves of a multibody
// pair and body 1 alone, body_group_of becomes 0, 1, 0 and body_group_count 2.
void c_scene_vehicle_group::build_body_groups()
{
    const uint32_t count = bodies.size();
    body_group_count = 0;
    body_group_of.resize(count);
    body_group_factor.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        *body_group_of.at(i) = -1;
        *body_group_factor.at(i) = 1.0f;
    }
    std::deque<uint32_t> queue;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (*body_group_of.at(i) != -1)
            continue;
        queue.push_back(i);
        while (!queue.empty())
        {
            const uint32_t index = queue.front();
            queue.pop_front();
            // A body can be queued more than once, for instance by its partner looking back; this
            // check is what ends the walk around a loop.
            if (*body_group_of.at(index) != -1)
                continue;
            *body_group_of.at(index) = int32_t(body_group_count);
            for (c_scene_vehicle_component_dynamic_base* component : bodies.get(index)->dynamic_components)
            {
                c_scene_vehicle_component_multibody* part = component->as_multibody();
                if (part == nullptr)
                    continue;
                c_scene_vehicle_component_multibody* partner = part->child != nullptr ? part->child : part->parent;
                uint32_t partner_index = 0;
                if (partner != nullptr && find_body_index(partner->body, partner_index))
                    queue.push_back(partner_index);
            }
        }
        // Raised once per unnumbered starting body, so the group numbers run from 0 without gaps.
        ++body_group_count;
    }
}

// Blocks are dealt with before links, so that link ends are looked up among the components that
// stayed. Detached blocks are handed over to `removed`.
void c_scene_vehicle_group::repair_links(mm_queue_owned<c_scene_vehicle_component_base>& removed)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        // Overlaps are measured in the initial pose, so later movement of the bodies cannot make
        // blocks seem to collide.
        body->local_transform = body->initial_local_transform;
        body->center_of_mass = {};
    }

    // Multi-cell blocks that reach into another body's cells are taken off.
    for (c_scene_vehicle_body* body : bodies)
        for (uint32_t i = 0; i < body->components.size();)
        {
            c_scene_vehicle_component_base* component = body->components.get(i);
            const mm_queue<component_voxel_definition>* cells = component_cell_list(*component);
            bool overlapping = false;
            if (cells != nullptr && cells->size() >= 2)
            {
                // Goes to metres here and into the other body's cells below, a voxel being 0.25 m:
                // in an unshifted body voxel 6 lies at 1.5 m, and against a body shifted by 1 m
                // that is cell 2.
                const mm_vec3 at = math_mat4_transform_point(
                    body->local_transform, {float(component->voxel_position.x) * 0.25f,
                                            float(component->voxel_position.y) * 0.25f,
                                            float(component->voxel_position.z) * 0.25f});
                for (const c_scene_vehicle_body* other : bodies)
                {
                    if (other == body)
                        continue;
                    const mm_vec3& shift = math_mat4_translation(other->local_transform);
                    const mm_vec3_s32 origin = {nearest_cell(at.x - shift.x), nearest_cell(at.y - shift.y),
                                                nearest_cell(at.z - shift.z)};
                    if (overlaps_body(*component, origin, *other))
                    {
                        overlapping = true;
                        break;
                    }
                }
            }
            if (overlapping)
                removed.push_back_owned(body->detach_component(i));
            else
                ++i;
        }

    for (uint32_t i = 0; i < links.size();)
    {
        vehicle_link& link = links.get(i);
        mm_vec3_s32* ends[2] = {&link.voxel_pos_0, &link.voxel_pos_1};
        c_scene_vehicle_component_base* components[2] = {
            find_component_at_voxel(ends[0]->x, ends[0]->y, ends[0]->z),
            find_component_at_voxel(ends[1]->x, ends[1]->y, ends[1]->z)};
        // A link stays if both ends sit on logic nodes, or if one does and the other end can move
        // to a matching node of its component. An end without a component drops the link.
        bool keep = false;
        if (components[0] != nullptr && components[1] != nullptr)
        {
            const component_logic_node_definition* nodes[2] = {node_at(*components[0], *ends[0]),
                                                               node_at(*components[1], *ends[1])};
            if (nodes[0] != nullptr && nodes[1] != nullptr)
            {
                keep = true;
            }
            else if (nodes[0] != nullptr || nodes[1] != nullptr)
            {
                const int found = nodes[0] != nullptr ? 0 : 1;
                const int lost = 1 - found;
                const component_logic_node_definition* node = nodes[found];
                const int32_t kind = node->type;
                if (kind >= 0 && kind <= 8)
                {
                    const bool undirected = kind == logic_node_type_torque || kind == logic_node_type_fluid ||
                                            kind == logic_node_type_electric || kind == logic_node_type_rope;
                    // Directed kinds need opposite modes, so a found input asks for an output and
                    // a found output for an input. Undirected kinds ask for an input whatever the
                    // found node's mode.
                    const int32_t mode = undirected || node->mode != logic_node_mode_input ? logic_node_mode_input
                                                                                          : logic_node_mode_output;
                    c_scene_vehicle_component_base& other = *components[lost];
                    const component_logic_node_definition* moved = other.find_logic_node(0, mode, kind);
                    // With both ends on one component the search may return the very node the good
                    // end uses; that would link a node to itself, so the link is dropped.
                    if (moved != nullptr && !(components[lost] == components[found] && moved == node))
                    {
                        *ends[lost] = offset_by(other.voxel_position, component_rotate(other, moved->position), 1);
                        keep = true;
                    }
                }
            }
        }
        if (keep)
            ++i;
        else
            links.erase(i);
    }
}
