#pragma once

#include "game/editors/vehicle/preview/port_faces.h"

class c_game_state_vehicle_editor;
class component_definition;
class microprocessor_definition;
struct vehicle_voxel_address;

// The shaft and pipe ends a placement shows: its own, and those of the pieces around it that
// would look into it and meet no end of its own.
struct vehicle_editor_port_marks
{
    struct mark
    {
        port_face face;
        e_port_face_state state = port_face_open;
    };
    // The piece's own ends, in its own (unturned) axes so that the preview can show them
    // wherever it eases to.
    mm_queue<mark> ends;
    // Neighbours' ends the piece would block, in the body's axes; always port_face_blocked.
    mm_queue<mark> blocked_neighbours;
};

// The shaft and pipe ends of `definition` (a microcontroller with `design`) in its own axes.
void vehicle_editor_definition_port_faces(const component_definition& definition,
                                          const microprocessor_definition* design, mm_queue<port_face>& out);

// The marks of placing `definition` (a microcontroller with `design`) at `at` with the
// editor's placement rotation.
void vehicle_editor_collect_port_marks(const c_game_state_vehicle_editor& editor, const vehicle_voxel_address& at,
                                       const component_definition& definition,
                                       const microprocessor_definition* design, vehicle_editor_port_marks& out);
