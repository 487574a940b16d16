/*
 * Turns the shaft and pipe ends of a piece into coloured quads, for a placement preview and for a
 * component already on a body. Both draw calls first gather the ends and return if there are none,
 * then hold an end_drawing while one quad per end goes out through draw_end. What an end meets is
 * worked out elsewhere and arrives as a port_face_state, which vehicle_editor_port_face_color
 * turns into a colour. Cells are integers in the grid of one body, so a quad needs the matrix of
 * the frame its cell belongs to: the preview's own, or that of the body.
 */
#include "game/editors/vehicle_render/overlays/vehicle_editor_port_overlay.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/render/mm_gl.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/boxes/vehicle_editor_placement_entry.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_frame.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_placement_overlays.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

namespace
{
constexpr mm_color8 joined_green = {0, 255, 0, 200};
constexpr mm_color8 blocked_red = {255, 0, 0, 200};
// The same alpha as the joined and blocked colours, so a placed component's ends are equally
// see-through in all three states.
constexpr uint8_t open_alpha = 200;
constexpr uint8_t preview_alpha = 255;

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
    // The state holds for the lifetime of the object, so it must be made after the early returns
    // and live until the last quad is drawn.
    end_drawing()
    {
        gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
        gl_set_polygon_offset(-1.0f, -1.0f);
        gl_set_depth_state(false, false);
        gl_set_cull_enabled(false);
    }
    ~end_drawing()
    {
        // Sets fixed values and does not bring back what was there before: whatever draws next
        // finds culling and depth on. The offset factors stay at -1 and have no effect once the
        // offset is disabled.
        gl_set_cull_enabled(true);
        gl_set_depth_state(true, true);
        gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
    }
};

mm_mat4_f64 body_frame(const vehicle_editor_overlay_frame& frame, const c_scene_vehicle_body& body)
{
    // The body's transform is widened to double before the product, so the quads keep their
    // precision when the parent lies far from the origin.
    return math_mat4_f64_mul(frame.parent, math_mat4_f64_from_mat4(body.local_transform));
}

// A cell of the body that one of the editor's placement previews takes.
bool previewed(const c_game_state_vehicle_editor& editor, const c_scene_vehicle_body& body, const mm_vec3_s32& cell)
{
    // An integer rotation keeps the turned voxels on whole cells, so they can be compared exactly
    // below.
    const mm_mat3_s32 r = editor.placement.placed_rotation();
    const microprocessor_definition* design = editor.microcontroller_definition.get();
    for (const vehicle_editor_placement_entry& entry : editor.placement_list)
    {
        // Cells of another body are counted in another grid, and equal numbers there would not be
        // the same place.
        if (entry.address.body != &body || entry.definition == nullptr)
            continue;
        // A microcontroller takes its voxels from the design in the editor; without a design the
        // definition's own voxels are used.
        const bool microcontroller = design != nullptr && component_definition_is_microprocessor(*entry.definition);
        for (const component_voxel_definition& own : microcontroller ? design->voxels : entry.definition->voxels)
        {
            // The voxel is turned about the piece's origin and then moved to the entry's cell.
            // With a rotation that takes +x to +z, voxel (1, 0, 0) of an entry at (4, 0, 2) covers
            // (4, 0, 3).
            const mm_vec3_s32 turned = math_mat3_s32_mul_vec3_s32(r, own.position);
            const mm_vec3_s32& at = entry.address.voxel_position;
            if (math_vec3_s32_equal({at.x + turned.x, at.y + turned.y, at.z + turned.z}, cell))
                return true;
        }
    }
    return false;
}
} // namespace

mm_color8 vehicle_editor_port_face_color(int32_t kind, e_port_face_state state, bool preview)
{
    mm_color8 color;
    if (state == port_face_joined)
        color = joined_green;
    else if (state == port_face_blocked)
        color = blocked_red;
    else
    {
        // The packed colour has red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and
        // blue 0xFF. The top byte is dropped, as the alpha is set here. A kind other than 1 takes
        // the fluid colour.
        const uint32_t c = logic_kind_get_color(kind == 1 ? logic_node_type_torque : logic_node_type_fluid);
        color = {uint8_t(c & 0xFFu), uint8_t((c >> 8) & 0xFFu), uint8_t((c >> 16) & 0xFFu), open_alpha};
    }
    // Comes after the choice of colour so that it overrides the alpha of all three states.
    if (preview)
        color.a = preview_alpha;
    return color;
}

void vehicle_editor_draw_preview_ports(vehicle_editor_overlay_frame& frame, const mm_mat4_f64& preview,
                                       const vehicle_editor_placement_entry& entry,
                                       const component_definition& definition,
                                       const microprocessor_definition* design)
{
    // The neighbours' ends are drawn in the body's frame, so an entry without a body has nothing
    // to be drawn against.
    if (entry.address.body == nullptr)
        return;
    vehicle_editor_port_marks marks;
    vehicle_editor_collect_port_marks(frame.editor, entry.address, definition, design, marks);
    if (marks.ends.empty() && marks.blocked_neighbours.empty())
        return;
    const end_drawing drawing;
    for (const vehicle_editor_port_marks::mark& m : marks.ends)
        draw_end(frame, preview, m.face, vehicle_editor_port_face_color(m.face.kind, m.state, true));
    // The neighbours sit in the body's grid, not in the preview's axes, so their quads need this
    // second matrix.
    const mm_mat4_f64 cells = body_frame(frame, *entry.address.body);
    for (const vehicle_editor_port_marks::mark& m : marks.blocked_neighbours)
        draw_end(frame, cells, m.face, vehicle_editor_port_face_color(m.face.kind, m.state, true));
}

void vehicle_editor_draw_component_ports(vehicle_editor_overlay_frame& frame,
                                         const c_scene_vehicle_component_base& component, bool leave_previewed)
{
    if (component.body == nullptr)
        return;
    mm_queue<port_face> ends;
    placed_port_faces(component, ends);
    if (ends.empty())
        return;
    // Made after the empty check, so a component without ends leaves the GL state as it was.
    const end_drawing drawing;
    const mm_mat4_f64 cells = body_frame(frame, *component.body);
    for (const port_face& end : ends)
    {
        // The cell the end looks into: an end in cell (2, 0, 1) facing (0, 0, -1) looks into (2,
        // 0, 0).
        const mm_vec3_s32 beyond{end.cell.x + end.direction.x, end.cell.y + end.direction.y,
                                 end.cell.z + end.direction.z};
        if (leave_previewed && previewed(frame.editor, *component.body, beyond))
            continue;
        draw_end(frame, cells, end,
                 vehicle_editor_port_face_color(
                     end.kind, port_face_meets(*component.body, end.cell, end.direction, end.kind, &component)));
    }
}
