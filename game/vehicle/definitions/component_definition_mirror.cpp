/*
 * Turns a component definition into its mirror image, in place, along any mix of the three axes.
 * The chosen axes become a vector of signs, 1 or -1, and mirror multiplies positions and
 * directions by it. Values that a plain multiplication would leave wrong get extra care: ranges
 * are put back in order, face numbers are remapped and pipe bits trade places. Surfaces are copied
 * out of sharing before they are changed. mirror_flags is read nowhere here and not set either.
 */
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/surface_mirror.h"

#include <algorithm>
#include <utility>

namespace
{

mm_vec3_s32 times(const mm_vec3_s32& v, const mm_vec3_s32& s)
{
    mm_vec3_s32 out;
    return math_vec3_s32_mul(out, v, s);
}

mm_vec3 times(const mm_vec3& v, const mm_vec3_s32& s)
{
    return {v.x * float(s.x), v.y * float(s.y), v.z * float(s.z)};
}

void widen(mm_vec3_s32& low, mm_vec3_s32& high, const mm_vec3_s32& p)
{
    math_vec3_s32_min(low, low, p);
    math_vec3_s32_max(high, high, p);
}

// Swaps two bits and keeps the others: bits 000001 with a = 0 and b = 3 become 001000. Both are
// read before either is cleared, or one would be lost.
void exchange_bits(uint32_t& bits, uint32_t a, uint32_t b)
{
    const uint32_t bit_a = (bits >> a) & 1u;
    const uint32_t bit_b = (bits >> b) & 1u;
    bits &= ~((1u << a) | (1u << b));
    bits |= (bit_a << b) | (bit_b << a);
}

} // namespace

void component_definition::mirror(bool x, bool y, bool z)
{
    const mm_vec3_s32 signs{x ? -1 : 1, y ? -1 : 1, z ? -1 : 1};

    mirror_voxels(signs);

    voxel_location_child = times(voxel_location_child, signs);
    constraint_pos_parent = times(constraint_pos_parent, signs);
    light_position = times(light_position, signs);
    constraint_pos_child = times(constraint_pos_child, signs);
    light_forward = times(light_forward, signs);

    // Only the nodes that join a network (torque and fluid) face a particular way.
    for (component_logic_node_definition& node : logic_nodes)
    {
        node.position = times(node.position, signs);
        if (node.type == 2 || node.type == 3)
            node.orientation = mirror_face_index(node.orientation, signs);
    }

    magnet_offset = times(magnet_offset, signs);
    connector_axis = times(connector_axis, signs);
    connector_up = times(connector_up, signs);

    // A negative sign turns the lower corner into the upper one, so the corners are sorted again
    // per axis: -1 to 3 becomes 1 and -3, then -3 to 1.
    const mm_vec3 low = times(bb_physics_min, signs);
    const mm_vec3 high = times(bb_physics_max, signs);
    bb_physics_min = {std::min(low.x, high.x), std::min(low.y, high.y), std::min(low.z, high.z)};
    bb_physics_max = {std::max(low.x, high.x), std::max(low.y, high.y), std::max(low.z, high.z)};

    mirror_surfaces(signs);

    // Only z reverses the door's travel. Limits -0.5 and 1.0 become 0.5 and -1.0, and the swap
    // restores lower before upper as -1.0 and 0.5.
    if (z)
    {
        door_lower_limit = -door_lower_limit;
        door_upper_limit = -door_upper_limit;
        if (door_lower_limit > door_upper_limit)
            std::swap(door_lower_limit, door_upper_limit);
        door_flipped = true;
    }

    for (jet_engine_connection& connection : jet_engine_connections_next)
    {
        connection.pos = times(connection.pos, signs);
        connection.normal = times(connection.normal, signs);
    }
    for (jet_engine_connection& connection : jet_engine_connections_prev)
    {
        connection.pos = times(connection.pos, signs);
        connection.normal = times(connection.normal, signs);
    }

    dynamic_side_axis = times(dynamic_side_axis, signs);
    dynamic_body_position = times(dynamic_body_position, signs);
    seat_offset = times(seat_offset, signs);
    seat_front = times(seat_front, signs);
    seat_up = times(seat_up, signs);
    aux_voxel_a = times(aux_voxel_a, signs);
    aux_voxel_b = times(aux_voxel_b, signs);
    force_dir = times(force_dir, signs);
    // A single height along y, so only that sign applies.
    force_emitter_blade_height *= float(signs.y);
}

void component_definition::mirror_voxels(const mm_vec3_s32& signs)
{
    // The exact extent of the mirrored voxels: unlike after parsing, the origin is not
    // included, and a variant without physics voxels keeps the empty range.
    voxel_min = voxel_physics_min = {256, 256, 256};
    // Together with the line above this makes an inverted range, min above max, that the first
    // voxel replaces with its own position.
    voxel_max = voxel_physics_max = {-256, -256, -256};
    for (component_voxel_definition& voxel : voxels)
    {
        voxel.position = times(voxel.position, signs);
        widen(voxel_min, voxel_max, voxel.position);
        if (voxel.flags & component_voxel_definition::flag_physics)
            widen(voxel_physics_min, voxel_physics_max, voxel.position);
        // Pipe bits come in pairs three apart, one pair per axis: 0 and 3 for x, 1 and 4 for y, 2
        // and 5 for z.
        if (signs.x < 0)
            exchange_bits(voxel.buoy_pipes, 0, 3);
        if (signs.y < 0)
            exchange_bits(voxel.buoy_pipes, 1, 4);
        if (signs.z < 0)
            exchange_bits(voxel.buoy_pipes, 2, 5);
    }
}

void component_definition::mirror_surfaces(const mm_vec3_s32& signs)
{
    // The lists hold pointers, so mirroring writes into the surface itself and would also alter
    // any other definition pointing to it. Both lists are therefore made private before the first
    // write.
    component_surfaces_make_private(surfaces);
    component_surfaces_make_private(buoyancy_surfaces);
    for (component_surface_definition* surface : surfaces)
        surface->mirror(signs);
    for (component_surface_definition* surface : buoyancy_surfaces)
        surface->mirror(signs);
}
