/*
 * Mirrors voxels, pieces and anchors across the symmetry plane, and tests voxels against the drag
 * box. The voxel queries convert a body's voxel to the shared vehicle grid, reflect one coordinate
 * about symmetry_voxel and convert the image back into the grid of a body, which need not be the
 * one it came from. When several bodies match, the first in the vehicle's list wins. The editor's
 * methods here are const and only answer questions; placing or erasing is left to their callers.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>

namespace
{
// Returns a reference, so mirror_voxel can rewrite one coordinate in place. 0 is x, 1 is y and any
// other axis is z.
int32_t& coordinate(mm_vec3_s32& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool same(const vehicle_voxel_address& a, const vehicle_voxel_address& b)
{
    return a.body == b.body && a.voxel_position.x == b.voxel_position.x && a.voxel_position.y == b.voxel_position.y &&
           a.voxel_position.z == b.voxel_position.z;
}

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The voxel's image in the vehicle grid; false with symmetry off. A voxel on the plane is
// its own image.
bool mirror_voxel(int32_t plane, const mm_vec3_s32& plane_voxel, const vehicle_voxel_address& at, mm_vec3_s32& out,
                  bool& on_plane)
{
    on_plane = false;
    if (plane < 1 || plane > 3 || at.body == nullptr)
        return false;
    out = vehicle_grid_voxel(*at.body, at.voxel_position);
    mm_vec3_s32 p = plane_voxel;
    // Planes 1 to 3 map to x, y and z. With the centre at 4, a voxel at 7 goes to 2 * 4 - 7 = 1,
    // and one at 4 stays at 4 with on_plane set.
    int32_t& c = coordinate(out, plane - 1);
    const int32_t centre = coordinate(p, plane - 1);
    on_plane = c == centre;
    c = 2 * centre - c;
    return true;
}

// The first body occupying the vehicle-grid voxel, with the voxel in its grid.
bool occupied(const c_scene_vehicle_group& vehicle, const mm_vec3_s32& voxel, vehicle_voxel_address& out)
{
    // Writes out only on success; on false it keeps what the caller had in it.
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        const mm_vec3_s32 local = vehicle_grid_to_body(*body, voxel);
        if (body->find_component_at_voxel(local) != nullptr)
        {
            out = {local, body};
            return true;
        }
    }
    return false;
}
}

c_scene_vehicle_component_base* c_game_state_vehicle_editor::find_mirrored_component(
    const vehicle_voxel_address& location) const
{
    mm_vec3_s32 image;
    bool on_plane = false;
    // A voxel on the plane is rejected, or a component would be returned as its own mirror
    // partner.
    if (!mirror_voxel(symmetry_plane_active, symmetry_voxel, location, image, on_plane) || on_plane)
        return nullptr;
    vehicle_voxel_address found;
    return occupied(*vehicle, image, found) ? found.body->find_component_at_voxel(found.voxel_position) : nullptr;
}

// Returns an index from 0 to 7 into the definition's variants, one bit per axis of the piece. The
// exclusive or cancels a mirroring the definition already has: with plane 1 and only r.m[3]
// nonzero in the x column, bits is 2, so mirror flags of 2 give 0 and flags of 1 give 3. With
// symmetry off the result is the definition's own flags.
uint32_t c_game_state_vehicle_editor::mirror_variant(const component_definition& definition) const
{
    uint32_t bits = 0;
    if (symmetry_plane_active >= 1 && symmetry_plane_active <= 3)
    {
        // Row i of the rotation is the image of the piece's axis i: the piece is mirrored
        // along each of its own axes that lies along the symmetry axis.
        const mm_mat3_s32 r = placement.placed_rotation();
        const int32_t axis = symmetry_plane_active - 1;
        for (uint32_t row = 0; row < 3; ++row)
            if (r.m[row * 3 + uint32_t(axis)] != 0)
                bits |= 1u << row;
    }
    return (bits ^ definition.mirror_flags) & 7u;
}

// False means there is no second piece to place: symmetry is off, the voxel lies on the plane, or
// the image is the same address. In all of these out equals at, so it is set on every path.
bool c_game_state_vehicle_editor::mirror_placement(const component_definition& definition,
                                                   const microprocessor_definition* design,
                                                   const vehicle_voxel_address& at,
                                                   const vehicle_voxel_address& reference,
                                                   vehicle_voxel_address& out) const
{
    out = at;
    mm_vec3_s32 image;
    bool on_plane = false;
    if (!mirror_voxel(symmetry_plane_active, symmetry_voxel, at, image, on_plane) || on_plane)
        return false;
    // Without a variant in the slot, the definition serves as its own mirror image.
    const component_definition* variant = definition.variants[mirror_variant(definition)];
    if (variant == nullptr)
        variant = &definition;
    // A microprocessor with a design takes its cells from that design instead of the variant.
    const bool microcontroller = design != nullptr && definition.file_name == mm_string("microprocessor");
    const mm_queue<component_voxel_definition>& cells = microcontroller ? design->voxels : variant->voxels;
    const mm_mat3_s32 r = placement.placed_rotation();

    bool found = false;
    // The body is chosen by overlap: the first one in which any cell of the rotated piece lands on
    // an existing component. An overlap only selects the grid here and does not refuse the
    // placement.
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        const mm_vec3_s32 local = vehicle_grid_to_body(*body, image);
        for (const component_voxel_definition& cell : cells)
            if (body->find_component_at_voxel(plus(local, math_mat3_s32_mul_vec3_s32(r, cell.position))) != nullptr)
            {
                out = {local, body};
                found = true;
                break;
            }
        if (found)
            break;
    }
    if (!found)
    {
        // Nothing overlaps, so the reference's body supplies the grid. The fallback at.body cannot
        // be null here, because mirror_voxel has already turned a null body away.
        c_scene_vehicle_body* body = reference.body != nullptr ? reference.body : at.body;
        out = {vehicle_grid_to_body(*body, image), body};
    }
    return !same(out, at);
}

bool c_game_state_vehicle_editor::find_mirrored_anchor(const vehicle_voxel_address& hit,
                                                       const vehicle_voxel_address& place,
                                                       vehicle_voxel_address& out) const
{
    mm_vec3_s32 image;
    bool on_plane = false;
    // on_plane is ignored here, unlike in the other queries: a hit on the plane is its own image
    // and may serve as its own anchor.
    if (mirror_voxel(symmetry_plane_active, symmetry_voxel, hit, image, on_plane) && occupied(*vehicle, image, out))
        return true;
    if (!mirror_voxel(symmetry_plane_active, symmetry_voxel, place, image, on_plane))
        return false;
    static constexpr mm_vec3_s32 neighbours[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The second attempt starts from the image of the place voxel and looks for something to
    // attach to among its six face neighbours, those along x first.
    for (const mm_vec3_s32& step : neighbours)
        if (occupied(*vehicle, plus(image, step), out))
            return true;
    return false;
}

// Both ends count as inside and the corners may come in either order: with corners at 5 and 2, a 3
// passes because it lies between 2 and 5. Only voxel positions are compared, so the voxel has to
// be given in the grid of the drag's body.
bool c_game_state_vehicle_editor::is_in_drag_box(const mm_vec3_s32& voxel) const
{
    if (left_button_down == 0)
        return false;
    const mm_vec3_s32& a = drag_place_start.voxel_position;
    const mm_vec3_s32& b = drag_place_end.voxel_position;
    auto within = [](int32_t v, int32_t e0, int32_t e1) { return v >= std::min(e0, e1) && v <= std::max(e0, e1); };
    return within(voxel.x, a.x, b.x) && within(voxel.y, a.y, b.y) && within(voxel.z, a.z, b.z);
}
