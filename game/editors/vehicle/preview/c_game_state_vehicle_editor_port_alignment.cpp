/*
 * Turns the piece being placed so that one of its surfaces faces into a torque or fluid port near
 * the hovered face. vehicle_editor_align_to_port looks for the port with find_port_surface, picks
 * a surface of the selected definition and puts the resulting turn into placement.base, leaving
 * placement.rotation alone. It must run while hover_changed is still set, which
 * update_placement_cursor clears at the end of a single-piece pass.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"

namespace
{
constexpr mm_vec3_s32 neighbour_directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

mm_vec3_s32 neg(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}
} // namespace

void c_game_state_vehicle_editor::vehicle_editor_align_to_port(const vehicle_raycast_hit& hit)
{
    if (hover_changed == 0 || selected_definition == nullptr || hit.body == nullptr)
        return;
    const mm_vec3_s32 h = hit.voxel;
    const mm_vec3_s32 f{h.x + hit.normal.x, h.y + hit.normal.y, h.z + hit.normal.z};
    const mm_vec3_s32 back = neg(hit.normal);

    // The hit face first, then the pieces around the front voxel, facing it.
    const c_scene_vehicle_component_base* port_owner = nullptr;
    const component_surface_definition* port = nullptr;
    if (hit.component != nullptr)
    {
        port = find_port_surface(*hit.component, h, hit.normal, true);
        port_owner = hit.component;
    }
    // With a hit normal of (0, 1, 0), the neighbour at f + (1, 0, 0) must have a port facing (-1,
    // 0, 0), towards f. The direction back to the hit voxel is skipped, since it leads to the hit
    // face itself.
    for (uint32_t i = 0; port == nullptr && i < 6; ++i)
    {
        const mm_vec3_s32& d = neighbour_directions[i];
        if (math_vec3_s32_equal(d, back))
            continue;
        const mm_vec3_s32 voxel{f.x + d.x, f.y + d.y, f.z + d.z};
        // The loop ends as soon as port is set, so port_owner stays the component that port
        // belongs to.
        port_owner = hit.body->find_component_at_voxel(voxel);
        if (port_owner != nullptr)
            port = find_port_surface(*port_owner, voxel, neg(d), true);
    }
    if (port == nullptr)
        return;

    // b points into the port; a is the piece's first surface that does not face away.
    const mm_vec3_s32 b = neg(component_rotate(*port_owner, port->get_normal()));
    const mm_queue_owned<component_surface_definition>& surfaces = selected_definition->surfaces;
    const mm_mat3_s32 r = placement.placed_rotation();
    mm_vec3_s32 a{};
    bool found = false;
    for (uint32_t i = 0; i < surfaces.size(); ++i)
    {
        a = math_mat3_s32_mul_vec3_s32(r, surfaces.get(i)->get_normal());
        if (!math_vec3_s32_equal(a, neg(b)))
        {
            found = true;
            break;
        }
    }
    mm_mat3_s32 turn;
    // With no usable surface or turn the base stays as it was.
    if (!found || !quarter_turn_onto(a, b, turn))
        return;
    // B · T in the row form.
    placement.base = math_mat3_s32_mul(turn, placement.base);
    placement.start();
}
