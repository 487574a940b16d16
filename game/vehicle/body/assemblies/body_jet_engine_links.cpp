/*
 * Rebuilds the previous and next part lists of jet engine parts from the cells and directions of
 * their connections. Each connection is turned into body space and probed: the part in the cell it
 * points to counts when one of that part's own connections points straight back. Ducts carry the
 * probe on to their other connections. The visited list is shared by all connections on one side
 * of a part, so it has to be cleared before the next side.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

// Ducts join other parts but are passed through, never listed.
constexpr int32_t jet_duct = 5;

struct body_connection
{
    mm_vec3_s32 cell;
    mm_vec3_s32 direction;
};

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {math_s32_wrap_add(a.x, b.x), math_s32_wrap_add(a.y, b.y), math_s32_wrap_add(a.z, b.z)};
}

body_connection to_body(const c_scene_vehicle_component_base& part, const jet_engine_connection& connection)
{
    return {add(component_rotate(part, connection.pos), part.voxel_position), component_rotate(part, connection.normal)};
}

int32_t part_type(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->jet_engine_component_type : -1;
}

// Two connections meet when the far one sits in the probed cell and points back: one at (0,0,2)
// heading (0,0,1) needs a partner at (0,0,3) heading (0,0,-1).
bool faces(const body_connection& connection, const mm_vec3_s32& cell, const mm_vec3_s32& back)
{
    return same_vec3_s32(connection.cell, cell) && same_vec3_s32(connection.direction, back);
}

// Follows one connection of a part to the parts it reaches, passing through ducts; an
// explicit stack stands for the nesting, so a long duct chain cannot overflow the call stack.
void probe(const c_scene_vehicle_body& body, const body_connection& from, bool next_mode,
           mm_queue<c_scene_vehicle_component_jet_engine*>& visited,
           mm_queue<c_scene_vehicle_component_jet_engine*>& out)
{
    mm_queue<body_connection> stack;
    stack.push_back(from);
    mm_queue<body_connection> onward;
    while (!stack.empty())
    {
        const body_connection current = stack.get(stack.size() - 1);
        stack.pop_back();
        const mm_vec3_s32 cell = add(current.cell, current.direction);
        const mm_vec3_s32 back = negated_vec3_s32(current.direction);
        c_scene_vehicle_component_base* found = body.find_component_at_voxel(cell);
        c_scene_vehicle_component_jet_engine* part = found != nullptr ? found->as_jet_engine() : nullptr;
        if (part == nullptr)
            continue;
        // Only ducts enter the visited list, so a ring of ducts is cut off at the second arrival,
        // while an ordinary part can be listed again through another connection.
        bool seen = false;
        for (c_scene_vehicle_component_jet_engine* v : visited)
            seen = seen || v == part;
        if (seen)
            continue;
        const component_definition& definition = *part->definition;
        const bool duct = part_type(*part) == jet_duct;
        // Looking for next parts matches against the far part's previous connections; looking for
        // previous parts falls through and matches against its next connections. A duct goes
        // through the lower half in both modes, since its passage is read from the next list.
        if (next_mode)
        {
            for (const jet_engine_connection& entry : definition.jet_engine_connections_prev)
                if (faces(to_body(*part, entry), cell, back))
                    out.push_back(part);
            if (!duct)
                continue;
        }
        onward.clear();
        const uint32_t count = definition.jet_engine_connections_next.size();
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!faces(to_body(*part, definition.jet_engine_connections_next.get(i)), cell, back))
                continue;
            if (!duct)
            {
                out.push_back(part);
                continue;
            }
            visited.push_back(part);
            // Entering a duct by entry 1 of 3 queues entries 0 and 2; the one just used is left
            // out so the probe does not turn back.
            for (uint32_t j = 0; j < count; ++j)
                if (j != i)
                    onward.push_back(to_body(*part, definition.jet_engine_connections_next.get(j)));
        }
        // Last pushed is followed first: the onward probes run in entry order.
        for (uint32_t k = onward.size(); k-- > 0;)
            stack.push_back(onward.get(k));
    }
}

} // namespace

void c_scene_vehicle_body::link_jet_engine_parts()
{
    mm_queue<c_scene_vehicle_component_jet_engine*> visited;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_jet_engine* part = component->as_jet_engine();
        if (part == nullptr || part->definition == nullptr)
            continue;
        const int32_t type = part_type(*part);
        // Only types 0 to 4 have their lists rebuilt, so ducts, being 5, drop out here. Type 0 is
        // left with an empty previous list and type 4 with an empty next list, as both lists are
        // cleared regardless.
        if (type < 0 || type > 4)
            continue;
        part->previous_parts.clear();
        part->next_parts.clear();
        if (type >= 1)
        {
            visited.clear();
            for (const jet_engine_connection& entry : part->definition->jet_engine_connections_prev)
                probe(*this, to_body(*part, entry), false, visited, part->previous_parts);
        }
        if (type <= 3)
        {
            visited.clear();
            for (const jet_engine_connection& entry : part->definition->jet_engine_connections_next)
                probe(*this, to_body(*part, entry), true, visited, part->next_parts);
        }
    }
}
