#include "game/editors/vehicle_render/overlays/vehicle_editor_port_overlay.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/render/mm_gl.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_frame.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_placement_overlays.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

namespace
{
constexpr mm_color8 joined_green = {0, 255, 0, 200};
constexpr mm_color8 blocked_red = {255, 0, 0, 200};
constexpr uint8_t open_alpha = 200;

// Reversed and without a camera test: an end on the far side shows through the piece on the
// face it lies on, as the faces a piece cannot join do.
void draw_end(vehicle_editor_overlay_frame& frame, const mm_mat4_f64& cells, const port_face& face, mm_color8 color)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    editor.draw_mesh_solid_color_plain(frame.camera,
                                       editor.meshes[c_game_state_vehicle_editor::mesh_definition_volume].get(),
                                       vehicle_editor_face_quad_matrix(cells, face.cell, face.direction, true), color);
}

// What the ends are drawn over: the scene's depth left alone and nothing culled.
struct end_drawing
{
    end_drawing()
    {
        gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
        gl_set_polygon_offset(-1.0f, -1.0f);
        gl_set_depth_state(false, false);
        gl_set_cull_enabled(false);
    }
    ~end_drawing()
    {
        gl_set_cull_enabled(true);
        gl_set_depth_state(true, true);
        gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
    }
};

mm_mat4_f64 body_frame(const vehicle_editor_overlay_frame& frame, const c_scene_vehicle_body& body)
{
    return math_mat4_f64_mul(frame.parent, math_mat4_f64_from_mat4(body.local_transform));
}
} // namespace

mm_color8 vehicle_editor_port_face_color(int32_t kind, e_port_face_state state)
{
    if (state == port_face_joined)
        return joined_green;
    if (state == port_face_blocked)
        return blocked_red;
    const uint32_t c = logic_kind_get_color(kind == 1 ? logic_node_type_torque : logic_node_type_fluid);
    return {uint8_t(c & 0xFFu), uint8_t((c >> 8) & 0xFFu), uint8_t((c >> 16) & 0xFFu), open_alpha};
}

void vehicle_editor_draw_preview_ports(vehicle_editor_overlay_frame& frame, const mm_mat4_f64& preview,
                                       const vehicle_editor_placement_entry& entry,
                                       const component_definition& definition,
                                       const microprocessor_definition* design)
{
    if (entry.address.body == nullptr)
        return;
    vehicle_editor_port_marks marks;
    vehicle_editor_collect_port_marks(frame.editor, entry.address, definition, design, marks);
    if (marks.ends.empty() && marks.blocked_neighbours.empty())
        return;
    const end_drawing drawing;
    for (const vehicle_editor_port_marks::mark& m : marks.ends)
        draw_end(frame, preview, m.face, vehicle_editor_port_face_color(m.face.kind, m.state));
    const mm_mat4_f64 cells = body_frame(frame, *entry.address.body);
    for (const vehicle_editor_port_marks::mark& m : marks.blocked_neighbours)
        draw_end(frame, cells, m.face, vehicle_editor_port_face_color(m.face.kind, m.state));
}

void vehicle_editor_draw_component_ports(vehicle_editor_overlay_frame& frame,
                                         const c_scene_vehicle_component_base& component)
{
    if (component.body == nullptr)
        return;
    mm_queue<port_face> ends;
    placed_port_faces(component, ends);
    if (ends.empty())
        return;
    const end_drawing drawing;
    const mm_mat4_f64 cells = body_frame(frame, *component.body);
    for (const port_face& end : ends)
        draw_end(frame, cells, end,
                 vehicle_editor_port_face_color(
                     end.kind, port_face_meets(*component.body, end.cell, end.direction, end.kind, &component)));
}
