#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/editors/vehicle/preview/port_faces.h"

class c_scene_vehicle_component_base;
class component_definition;
class microprocessor_definition;
struct vehicle_editor_overlay_frame;
struct vehicle_editor_placement_entry;

// Shaft and pipe ends in the build mode: a quad on each end's face, seen through the piece,
// in the colour of what it meets: the kind's own colour when open, green when it meets an
// end that takes it, red when a piece blocks it. A preview's are opaque: they are its
// verdict, drawn alone where it will sit.

// The colour of an end of the transmission kind (1 torque, 2 fluid) in that state; opaque
// for a preview's.
mm_color8 vehicle_editor_port_face_color(int32_t kind, e_port_face_state state, bool preview = false);

// A preview's ends under its matrix (`preview`, the piece's own axes), and the neighbours'
// ends that it would block.
void vehicle_editor_draw_preview_ports(vehicle_editor_overlay_frame& frame, const mm_mat4_f64& preview,
                                       const vehicle_editor_placement_entry& entry,
                                       const component_definition& definition,
                                       const microprocessor_definition* design);
// A placed component's ends, each coloured by what it meets; with `leave_previewed`, not
// those that look into a cell of the editor's placement previews, whose own marks say there
// what the piece would meet.
void vehicle_editor_draw_component_ports(vehicle_editor_overlay_frame& frame,
                                         const c_scene_vehicle_component_base& component, bool leave_previewed);
