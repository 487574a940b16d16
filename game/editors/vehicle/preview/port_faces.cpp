/*
 * Finds the cells and directions where a piece passes torque or fluid, and tells what such an end
 * meets in a body. definition_port_faces filters a definition's surfaces in the piece's own axes,
 * placed_port_faces carries the result into body axes, and port_face_meets compares an end with
 * those of the component in the next cell. Results are appended to the caller's queue, which is
 * not cleared first.
 */
#include "game/editors/vehicle/preview/port_faces.h"

#include "game/editors/vehicle/preview/component_ports.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/framework/placement/component_cells.h"

namespace
{
// The surface shape of a shaft or pipe end, and the kinds that join through it.
constexpr int32_t shape_port = 3;
constexpr int32_t kind_torque = 1;
constexpr int32_t kind_fluid = 2;

// Any kind other than torque maps to the fluid node type, so callers have to rule out other kinds
// beforehand, as definition_port_faces does.
int32_t node_type_of_kind(int32_t kind)
{
    return kind == kind_torque ? logic_node_type_torque : logic_node_type_fluid;
}

// Type, face and cell must all agree: a torque node on the same cell but another face does not
// make this surface an end.
bool has_port_behind(const component_surface_definition& surface,
                     const mm_queue<component_logic_node_definition>& nodes)
{
    for (const component_logic_node_definition& node : nodes)
        if (node.type == node_type_of_kind(surface.trans_type) && node.orientation == surface.orientation &&
            math_vec3_s32_equal(node.position, surface.position))
            return true;
    return false;
}

bool is_line(const c_scene_vehicle_component_base& component)
{
    return component.get_component_type() == vehicle_component_type_transmission;
}
} // namespace

void definition_port_faces(const mm_queue_owned<component_surface_definition>& surfaces,
                           const mm_queue<component_logic_node_definition>& nodes, bool line,
                           mm_queue<port_face>& out)
{
    for (const component_surface_definition* surface : surfaces)
    {
        // This test comes before has_port_behind, which would take an unknown kind for fluid.
        if (surface->shape != shape_port || (surface->trans_type != kind_torque && surface->trans_type != kind_fluid))
            continue;
        if (!line && !has_port_behind(*surface, nodes))
            continue;
        out.push_back({surface->position, voxel_direction_from_index(uint32_t(surface->orientation)),
                       surface->trans_type});
    }
}

void placed_port_faces(const c_scene_vehicle_component_base& component, mm_queue<port_face>& out)
{
    // Without both lists the component adds no ends, and port_face_meets then reports it as
    // blocking.
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(component);
    const mm_queue<component_logic_node_definition>* nodes = component_logic_node_list(component);
    if (surfaces == nullptr || nodes == nullptr)
        return;
    // Collected apart from `out`, because these ends are still in the component's own axes while
    // `out` holds body axes.
    mm_queue<port_face> own;
    definition_port_faces(*surfaces, *nodes, is_line(component), own);
    for (const port_face& face : own)
    {
        mm_vec3_s32 cell;
        // An end whose cell has no counterpart in the body is dropped. The direction is only
        // rotated, as it carries no position.
        if (component_body_cell(component, face.cell, cell))
            out.push_back({cell, component_rotate(component, face.direction), face.kind});
    }
}

e_port_face_state port_face_meets(const c_scene_vehicle_body& body, const mm_vec3_s32& cell,
                                  const mm_vec3_s32& direction, int32_t kind,
                                  const c_scene_vehicle_component_base* self)
{
    // An end at (2, 0, 0) looking along (1, 0, 0) looks into (3, 0, 0); its partner must sit on
    // that cell and look along (-1, 0, 0).
    const mm_vec3_s32 beyond{cell.x + direction.x, cell.y + direction.y, cell.z + direction.z};
    const c_scene_vehicle_component_base* other = body.find_component_at_voxel(beyond);
    // A piece of several cells can look into itself, which counts as open and not as blocked.
    if (other == nullptr || other == self)
        return port_face_open;
    mm_queue<port_face> ends;
    placed_port_faces(*other, ends);
    // All of the component's ends are listed, also those on its other cells, so the cell has to be
    // compared as well as the direction.
    for (const port_face& end : ends)
        if (end.kind == kind && math_vec3_s32_equal(end.cell, beyond) && end.direction.x == -direction.x &&
            end.direction.y == -direction.y && end.direction.z == -direction.z)
            return port_face_joined;
    return port_face_blocked;
}
