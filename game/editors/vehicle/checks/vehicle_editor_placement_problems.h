#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

class c_game_state_vehicle_editor;
class component_definition;
class microprocessor_definition;
struct vehicle_voxel_address;

// What makes a placement impossible, in the definition's own (unturned) axes so that the
// preview can mark it wherever it eases to.
struct vehicle_editor_placement_problems
{
    // Cells that meet a component of some body or leave the workbench; a jointed part's
    // child cells are offset by the child's voxel. A cell may appear more than once.
    mm_queue<mm_vec3_s32> blocked_cells;
    // Surfaces that touch a component whose facing surface refuses them: the surface's
    // cell and the direction it looks. Only gathered when the part attaches nowhere at the
    // editor's attach voxel.
    struct face
    {
        mm_vec3_s32 cell{};
        mm_vec3_s32 direction{};
    };
    mm_queue<face> unconnectable_faces;

    bool empty() const { return blocked_cells.size() == 0 && unconnectable_faces.size() == 0; }
};

// The problems of placing `definition` (a microcontroller with `design`) at `at` with the
// editor's placement rotation, unmirrored: the same voxel maps, rotation, workbench and
// attachment test as the placement checks, the attachment asked at the editor's attach
// voxel; so a single placement at that voxel that the checks pass has none.
void vehicle_editor_collect_placement_problems(const c_game_state_vehicle_editor& editor,
                                               const vehicle_voxel_address& at,
                                               const component_definition& definition,
                                               const microprocessor_definition* design,
                                               vehicle_editor_placement_problems& out);
