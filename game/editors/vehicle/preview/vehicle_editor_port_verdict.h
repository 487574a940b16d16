#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/editors/vehicle/preview/port_faces.h"

class c_game_state_vehicle_editor;
class c_scene_vehicle_component_base;

// What the one previewed piece of the build mode would do to the shaft or pipe end of the
// hovered part it is placed against, in words for that part's tooltip: "joins Motor Small's
// shaft", "axle faces away: turn with j/k/l" (the turn keys as bound), or "blocks Motor
// Small's shaft" for a piece with no end of the kind. Empty without such a preview.
struct vehicle_editor_port_verdict
{
    mm_string text;
    bool joins = false;
};

// `end` is the hovered part's end, in its body's axes.
vehicle_editor_port_verdict vehicle_editor_describe_port_verdict(const c_game_state_vehicle_editor& editor,
                                                                 const c_scene_vehicle_component_base& hovered,
                                                                 const port_face& end);
