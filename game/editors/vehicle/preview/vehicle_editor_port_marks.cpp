/*
 * Gathers the port marks for a piece about to be placed, in two passes that share the turned ends
 * in `placed`. The first asks port_face_meets what each of the piece's own ends would look at. The
 * second walks the outer faces of the piece's cells and collects neighbouring ends that look at it
 * without finding a matching end. The piece is not in the body yet, so its cells are worked out
 * from the address and the editor's rotation.
 */
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"

#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include <set>
#include <tuple>

namespace
{
constexpr mm_vec3_s32 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

bool opposite(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == -b.x && a.y == -b.y && a.z == -b.z;
}
} // namespace

void vehicle_editor_definition_port_faces(const component_definition& definition,
                                          const microprocessor_definition* design, mm_queue<port_face>& out)
{
    // A microcontroller's ends come from its design; without a design, the definition's own
    // surfaces and nodes are used even for a microcontroller.
    const bool microcontroller = design != nullptr && component_definition_is_microprocessor(definition);
    definition_port_faces(microcontroller ? design->surfaces : definition.surfaces,
                          microcontroller ? design->logic_nodes : definition.logic_nodes,
                          definition.type == vehicle_component_type_transmission, out);
}

void vehicle_editor_collect_port_marks(const c_game_state_vehicle_editor& editor, const vehicle_voxel_address& at,
                                       const component_definition& definition,
                                       const microprocessor_definition* design, vehicle_editor_port_marks& out)
{
    // With no body there are no neighbours to compare with, and `out` stays as the caller passed
    // it.
    if (at.body == nullptr)
        return;
    const bool microcontroller = design != nullptr && component_definition_is_microprocessor(definition);
    const mm_queue<component_voxel_definition>& cells = microcontroller ? design->voxels : definition.voxels;
    const mm_mat3_s32 r = editor.placement.placed_rotation();
    // Only turns the vector. Cells need at.voxel_position added afterwards, directions must not
    // have it.
    const auto in_body = [&](const mm_vec3_s32& v) { return math_mat3_s32_mul_vec3_s32(r, v); };

    mm_queue<port_face> own;
    vehicle_editor_definition_port_faces(definition, design, own);
    // The same ends in the body, to match the neighbours' against.
    mm_queue<port_face> placed;
    for (const port_face& face : own)
    {
        const port_face there{plus(at.voxel_position, in_body(face.cell)), in_body(face.direction), face.kind};
        placed.push_back(there);
        // The stored face keeps the piece's own axes while its state is found with the turned
        // copy. Null stands for `self` because the piece is not part of the body yet.
        out.ends.push_back({face, port_face_meets(*at.body, there.cell, there.direction, face.kind, nullptr)});
    }

    // The set has to be complete before the next loop, which uses it to tell inner faces from
    // outer ones.
    std::set<std::tuple<int32_t, int32_t, int32_t>> taken;
    for (const component_voxel_definition& cell : cells)
    {
        const mm_vec3_s32 c = plus(at.voxel_position, in_body(cell.position));
        taken.insert({c.x, c.y, c.z});
    }
    for (const component_voxel_definition& cell : cells)
    {
        const mm_vec3_s32 c = plus(at.voxel_position, in_body(cell.position));
        for (const mm_vec3_s32& d : directions)
        {
            const mm_vec3_s32 n = plus(c, d);
            // Two cells of the same piece touch here, so no neighbour can look in through this
            // face.
            if (taken.count({n.x, n.y, n.z}) != 0)
                continue;
            const c_scene_vehicle_component_base* neighbour = at.body->find_component_at_voxel(n);
            if (neighbour == nullptr)
                continue;
            mm_queue<port_face> ends;
            placed_port_faces(*neighbour, ends);
            for (const port_face& end : ends)
            {
                // The neighbour may have ends on other cells or faces; only one on cell `n`
                // looking back along -d points at `c`. For d = (1, 0, 0) that end looks along (-1,
                // 0, 0).
                if (!math_vec3_s32_equal(end.cell, n) || !opposite(end.direction, d))
                    continue;
                // A match needs the same kind as well as the same cell and face: a pipe end set
                // against a neighbour's shaft still leaves that shaft blocked.
                bool met = false;
                for (const port_face& mine : placed)
                    met = met || (mine.kind == end.kind && math_vec3_s32_equal(mine.cell, c) &&
                                  math_vec3_s32_equal(mine.direction, d));
                if (!met)
                    out.blocked_neighbours.push_back({end, port_face_blocked});
            }
        }
    }
}
