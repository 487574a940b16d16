/*
 * Describes one component of a door frame or turret ring as a piece of a loop. Both public
 * functions get the component's turned and mirrored axes from axes_of, then let the door type pick
 * the shape built from them. When they return false, the output is left untouched.
 */
#include "game/vehicle/body/assemblies/door_frame_geometry.h"

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <cstdlib>

namespace
{

struct frame_axes
{
    mm_vec3_s32 v;
    mm_vec3_s32 r[3];
    // s: -1 where the variant mirrors the axis, else +1; t = -s.
    int32_t s[3];
};


// Reads the definition without a check, so callers must rule out null first, as both do.
frame_axes axes_of(const c_scene_vehicle_component_base& component)
{
    frame_axes a;
    a.v = component.voxel_position;
    for (int i = 0; i < 3; ++i)
    {
        a.r[i] = {component.rotation[3 * i], component.rotation[3 * i + 1], component.rotation[3 * i + 2]};
        // Bit i of mirror_flags mirrors axis i: flags of 5 give s = {-1, 1, -1}.
        a.s[i] = (component.definition->mirror_flags >> i & 1u) != 0 ? -1 : 1;
    }
    return a;
}

mm_vec3_s32 mul(int32_t k, const mm_vec3_s32& a)
{
    return {k * a.x, k * a.y, k * a.z};
}

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

bool door_frame_geometry(const c_scene_vehicle_component_base& component, door_frame_piece& out)
{
    if (component.definition == nullptr || !component.is_rotation_valid())
        return false;
    const frame_axes a = axes_of(component);
    const int32_t sx = a.s[0], sy = a.s[1], sz = a.s[2], tx = -sx;
    switch (component.definition->custom_door_type)
    {
    case 0:
        out = {a.v, a.v, mul(tx, a.r[0]), mul(-tx, a.r[0]), mul(sz, a.r[2])};
        return true;
    case 1:
        // A corner piece: unrotated and unmirrored, its ends lie one cell along -x and one along
        // +y from the component's position.
        out = {add(a.v, mul(tx, a.r[0])), add(a.v, mul(sy, a.r[1])), mul(tx, a.r[0]), mul(sy, a.r[1]),
               mul(sz, a.r[2])};
        return true;
    case 4:
        out = {a.v, add(a.v, mul(tx, a.r[0])), mul(-tx, a.r[0]), mul(tx, a.r[0]), mul(sz, a.r[2])};
        return true;
    case 5: {
        // Type 5 serves both loops: the door runs one cell up the mirrored y axis, while the ring
        // stays at the component's own level.
        const mm_vec3_s32 up = add(a.v, mul(sy, a.r[1]));
        out = {add(up, mul(-sz, a.r[2])), add(up, mul(sz, a.r[2])), mul(-sz, a.r[2]), mul(sz, a.r[2]),
               mul(sx, a.r[0])};
        return true;
    }
    default:
        return false;
    }
}

bool ring_frame_geometry(const c_scene_vehicle_component_base& component, door_frame_piece& out)
{
    if (component.definition == nullptr || !component.is_rotation_valid())
        return false;
    const frame_axes a = axes_of(component);
    const int32_t sx = a.s[0], sy = a.s[1], sz = a.s[2], tx = -sx;
    switch (component.definition->custom_door_type)
    {
    case 2:
        out = {a.v, a.v, mul(tx, a.r[0]), mul(-tx, a.r[0]), mul(sz, a.r[2])};
        return true;
    case 3:
        // Unlike the door's corner, both ends stay in the component's own cell and only the
        // directions turn.
        out = {a.v, a.v, mul(tx, a.r[0]), mul(sy, a.r[1]), mul(sz, a.r[2])};
        return true;
    case 5:
        out = {add(a.v, mul(-sz, a.r[2])), add(a.v, mul(sz, a.r[2])), mul(-sz, a.r[2]), mul(sz, a.r[2]),
               mul(sx, a.r[0])};
        return true;
    default:
        return false;
    }
}
