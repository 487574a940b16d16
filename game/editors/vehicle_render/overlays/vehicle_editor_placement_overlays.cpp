/*
 * Marks what the vehicle editor is about to place, erase or paste by drawing coloured quads on the
 * faces of quarter-metre cells. The mode functions at the end walk the editor's lists and choose a
 * frame for each piece; cells then become quads through vehicle_editor_face_quad_matrix and reach
 * the screen through draw_face_quad. Two pieces of state are shared along the way. The editor's
 * one microcontroller design has its mirror bits switched during a preview and must get them back.
 * GL culling, depth and polygon offset are changed around the draws and end at fixed values, not
 * at the caller's earlier ones.
 */
#include "game/editors/vehicle_render/overlays/vehicle_editor_placement_overlays.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/checks/vehicle_editor_placement_problems.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_frame.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_port_overlay.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cmath>
#include <set>
#include <tuple>

namespace
{

constexpr mm_color8 shell_red = {255, 0, 0, 50};
constexpr mm_color8 marker_red = {255, 0, 0, 100};
constexpr mm_color8 attach_cyan = {0, 255, 255, 100};
// Edge of one voxel, so cell 4 has its centre 1.0 metre from the frame's origin.
// draw_component_shell writes the same 0.25 out by itself, so a change here has to reach it too.
constexpr double voxel_metres = 0.25;
// Half a voxel: the way from a cell's centre to any of its faces. It must stay half of
// voxel_metres or the quads leave the cell surfaces.
constexpr double quad_shift = 0.125;
// Read only by the unlock test in vehicle_editor_is_placeable; the drawing code asks
// component_definition_is_microprocessor instead.
constexpr int32_t microcontroller_type = 37;

// The six neighbours, in the order their faces are drawn.
constexpr mm_vec3_s32 directions[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

using cell_set = std::set<std::tuple<int32_t, int32_t, int32_t>>;

// A tuple brings the lexicographic ordering that std::set needs to store and find cells.
std::tuple<int32_t, int32_t, int32_t> key(const mm_vec3_s32& v)
{
    return {v.x, v.y, v.z};
}

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The argument order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// gives (0, 0, -1). The face quad's axes depend on this to stay right-handed.
mm_vec3_f64 cross(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

mm_vec3_f64 scaled(const mm_vec3_s32& v, double s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_mat3 integer_rotation(const int32_t (&rows)[9])
{
    // Row i of the component's rotation is its axis i in body axes: column i of the matrix.
    mm_mat3 m;
    // No index swap is needed: entries 3 to 5, which are row 1 of the input, land as column 1 of
    // the matrix.
    for (uint32_t i = 0; i < 9; ++i)
        m.m[i] = float(rows[i]);
    return m;
}

// One face quad, seen only from its front unless `from_both_sides`. The editor's quad is
// wound against the renderer's front faces, so the camera decides instead of culling.
void draw_face_quad(c_game_state_vehicle_editor& editor, const mm_camera& camera, const mm_mat4_f64& m,
                    mm_color8 color, bool from_both_sides = false)
{
    // The matrix has to be in the same space as the camera's position, since the test compares the
    // two directly.
    if (!from_both_sides && !vehicle_editor_face_looks_at(m, math_mat4_f64_translation(camera.transform)))
        return;
    gl_set_cull_enabled(false);
    editor.draw_mesh_solid_color_plain(camera, editor.meshes[c_game_state_vehicle_editor::mesh_definition_volume].get(),
                                       m, color);
    // Culling is left enabled whatever it was before, so a caller cannot keep it off across this
    // call.
    gl_set_cull_enabled(true);
}

// The quads of every listed cell face whose neighbour is not listed.
void draw_outer_faces(c_game_state_vehicle_editor& editor, const mm_camera& camera, const mm_mat4_f64& matrix,
                      const mm_queue<mm_vec3_s32>& cells, mm_color8 color)
{
    // The whole set is filled before the first face is tested, because a neighbour may come later
    // in the list. Cells (0,0,0) and (1,0,0) have twelve faces; the two between them find each
    // other in the set and are skipped, leaving ten quads. A cell listed twice would have its
    // quads drawn twice.
    cell_set set;
    for (const mm_vec3_s32& c : cells)
        set.insert(key(c));
    for (const mm_vec3_s32& c : cells)
        for (const mm_vec3_s32& d : directions)
            if (set.count(key(plus(c, d))) == 0)
                draw_face_quad(editor, camera, vehicle_editor_face_quad_matrix(matrix, c, d, false), color);
}

mm_queue<mm_vec3_s32> positions_of(const mm_queue<component_voxel_definition>& cells)
{
    mm_queue<mm_vec3_s32> out;
    for (const component_voxel_definition& c : cells)
        out.push_back(c.position);
    return out;
}

// The result is a reference into the design or the definition, so that owner must outlive its use.
// A microprocessor without a design falls back to the definition's own cells.
const mm_queue<component_voxel_definition>& preview_cells(const component_definition& definition,
                                                          const microprocessor_definition* design)
{
    return design != nullptr && component_definition_is_microprocessor(definition) ? design->voxels
                                                                                   : definition.voxels;
}

// The preview's frame: the vehicle's rotation times the eased placement rotation, at the
// preview's point.
mm_mat4_f64 preview_matrix(const vehicle_editor_overlay_frame& frame, const c_scene_vehicle_body& body,
                           const mm_vec3& voxels)
{
    const c_game_state_vehicle_editor& editor = frame.editor;
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, math_mat3_mul(math_mat3_from_mat4_f64(frame.parent), editor.placement.matrix));
    // The position is in voxels and may be fractional while it eases: 2.5 becomes 0.625 metres in
    // the body before the body's and the vehicle's transforms are applied.
    math_mat4_f64_translation(m) = editor_body_point(
        frame.parent, body.local_transform,
        {float(voxels.x * voxel_metres), float(voxels.y * voxel_metres), float(voxels.z * voxel_metres)});
    return m;
}

// Marks the blocked cells first and then the faces that cannot join. The problems are collected
// before any GL state changes, so a piece without problems leaves that state as it was.
void draw_problems(vehicle_editor_overlay_frame& frame, const mm_mat4_f64& matrix,
                   const vehicle_editor_placement_entry& entry, const component_definition& definition,
                   const microprocessor_definition* design)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    vehicle_editor_placement_problems problems;
    vehicle_editor_collect_placement_problems(editor, entry.address, definition, design, problems);
    if (problems.empty())
        return;
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
    // Negative values lower the quads' depth, so they do not lie at exactly the depth of the
    // surface they mark.
    gl_set_polygon_offset(-1.0f, -1.0f);
    gl_set_depth_state(false, true);
    draw_outer_faces(editor, frame.camera, matrix, problems.blocked_cells, marker_red);
    // Reversed, so that they show through the piece onto the surface they meet, and from
    // wherever the camera looks: a face the piece cannot join is marked even from behind.
    for (const vehicle_editor_placement_problems::face& f : problems.unconnectable_faces)
        draw_face_quad(editor, frame.camera, vehicle_editor_face_quad_matrix(matrix, f.cell, f.direction, true),
                       marker_red, true);
    gl_set_depth_state(true, true);
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
}

// A component's shell in the erase colour, turned with it.
void draw_component_shell(vehicle_editor_overlay_frame& frame, const c_scene_vehicle_component_base& component)
{
    // A component without a cell list or a body has no shell and is skipped, which lets the erase
    // overlay pass components in unchecked.
    const mm_queue<component_voxel_definition>* cells = component_cell_list(component);
    if (cells == nullptr || component.body == nullptr)
        return;
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(
        m, math_mat3_mul(math_mat3_from_mat4_f64(frame.editor.vehicle->transform), integer_rotation(component.rotation)));
    const mm_vec3_s32& v = component.voxel_position;
    const mm_vec3_f64 at = editor_body_point(frame.editor.vehicle->transform, component.body->local_transform,
                                             {float(v.x) * 0.25f, float(v.y) * 0.25f, float(v.z) * 0.25f});
    // The point was computed with the vehicle's own transform, so the frame's origin is added
    // here; the previews start from frame.parent instead and add nothing.
    math_mat4_f64_translation(m) = {at.x + frame.origin.x, at.y + frame.origin.y, at.z + frame.origin.z};
    vehicle_editor_draw_voxel_shell(frame.editor, frame.camera, m, *cells, shell_red);
}

// Compares pointers, not positions: two different components are never taken for one. A linear
// search, run for each mirror image.
bool listed(const mm_queue<c_scene_vehicle_component_base*>& list, const c_scene_vehicle_component_base* component)
{
    for (const c_scene_vehicle_component_base* c : list)
        if (c == component)
            return true;
    return false;
}

} // namespace

mm_mat4_f64 vehicle_editor_face_quad_matrix(const mm_mat4_f64& frame, const mm_vec3_s32& cell,
                                            const mm_vec3_s32& direction, bool reversed)
{
    // The quad's local +z runs against the direction it faces; a reversed quad is built
    // from the opposite direction and pushed out the other way, so it lies on the same face.
    const mm_vec3_s32 d = reversed ? mm_vec3_s32{-direction.x, -direction.y, -direction.z} : direction;
    const mm_vec3_f64 z = {-double(d.x), -double(d.y), -double(d.z)};
    // The helper must not be parallel to the normal, or the cross product would be zero and the
    // quad would collapse. Faces along y therefore use the x axis, and the others use y.
    const mm_vec3_f64 helper = d.y != 0 ? mm_vec3_f64{1.0, 0.0, 0.0} : mm_vec3_f64{0.0, 1.0, 0.0};
    const mm_vec3_f64 x = cross(helper, z);
    const mm_vec3_f64 y = cross(z, x);
    const double shift = reversed ? quad_shift : -quad_shift;
    mm_mat4_f64 local;
    const mm_vec3_f64 centre = scaled(cell, voxel_metres);
    const double columns[3][3] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}};
    // The matrix is stored column by column, four entries to a column, so local z ends up in
    // entries 8 to 10, where vehicle_editor_face_looks_at reads it.
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t r = 0; r < 3; ++r)
            local.m[c * 4 + r] = columns[c][r];
    math_mat4_f64_translation(local) = {centre.x + z.x * shift, centre.y + z.y * shift, centre.z + z.z * shift};
    return math_mat4_f64_mul(frame, local);
}

bool vehicle_editor_face_looks_at(const mm_mat4_f64& quad, const mm_vec3_f64& camera_position)
{
    // The quad's front is its local -z.
    const mm_vec3_f64 outward = {-quad.m[8], -quad.m[9], -quad.m[10]};
    const mm_vec3_f64& centre = math_mat4_f64_translation(quad);
    // Only the sign matters, so the lengths need no normalising. With the front along +x, the quad
    // at x = 0 and the camera at x = 3, the product is 1 * (0 - 3) = -3 and the face is seen. A
    // quad viewed exactly edge-on gives 0 and counts as not seen.
    const double dot = outward.x * (centre.x - camera_position.x) + outward.y * (centre.y - camera_position.y) +
                       outward.z * (centre.z - camera_position.z);
    return dot < 0.0;
}

void vehicle_editor_draw_voxel_shell(c_game_state_vehicle_editor& editor, const mm_camera& camera,
                                     const mm_mat4_f64& matrix, const mm_queue<component_voxel_definition>& cells,
                                     mm_color8 color)
{
    draw_outer_faces(editor, camera, matrix, positions_of(cells), color);
}

void vehicle_editor_draw_placement_preview(vehicle_editor_overlay_frame& frame,
                                           const vehicle_editor_placement_entry& entry,
                                           const component_definition& definition,
                                           microprocessor_definition* design, bool placeable, bool follows_cursor,
                                           uint32_t parts)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    const c_scene_vehicle_body* body = entry.address.body;
    if (body == nullptr)
        return;
    // For any other kind of piece the design is passed on as null, so the microcontroller being
    // edited cannot lend its cells to an unrelated component.
    const bool microcontroller = design != nullptr && component_definition_is_microprocessor(definition);
    const uint8_t saved_bits = microcontroller ? design->transform_index : 0;
    // From here to the end of the function there must be no early return, or the editor's design
    // would keep this preview's mirror bits. The build overlay hands the same design to its attach
    // test right after the previews.
    if (microcontroller && saved_bits != definition.mirror_flags)
        design->set_mirror_flags(definition.mirror_flags);

    const mm_vec3_s32& v = entry.address.voxel_position;
    const mm_vec3 at = follows_cursor ? editor.placement.position : mm_vec3{float(v.x), float(v.y), float(v.z)};
    const mm_mat4_f64 matrix = preview_matrix(frame, *body, at);
    // A piece that may not be placed shows only its shell, and only with preview_marks; a call for
    // preview_ends alone draws nothing for it.
    if (!placeable)
    {
        if ((parts & preview_marks) != 0)
            vehicle_editor_draw_voxel_shell(editor, frame.camera, matrix,
                                            preview_cells(definition, microcontroller ? design : nullptr), shell_red);
    }
    else
    {
        if ((parts & preview_marks) != 0)
            draw_problems(frame, matrix, entry, definition, microcontroller ? design : nullptr);
        if ((parts & preview_ends) != 0)
            vehicle_editor_draw_preview_ports(frame, matrix, entry, definition, microcontroller ? design : nullptr);
    }

    if (microcontroller && design->transform_index != saved_bits)
        design->set_mirror_flags(saved_bits);
}

bool vehicle_editor_is_placeable(const component_definition& definition)
{
    // A flipped piece is a variant, never unlocked itself: its block type's state counts.
    return definition.get_primary().unlocked != 0 || game_settings_get_game_mode_settings().unlock_all_components ||
           definition.type == microcontroller_type;
}

// The order here is the layering: problem marks or shells, the hovered component's ends, the face
// under the cursor, the previews' own ends, then the rotation labels. With nothing selected or an
// empty placement list nothing is drawn, labels included.
void vehicle_editor_draw_build_overlay(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    const component_definition* current = editor.selected_definition;
    if (current == nullptr || editor.placement_list.size() == 0)
        return;
    // Judged once from the selected definition and applied to every entry in the list.
    const bool placeable = vehicle_editor_is_placeable(*current);
    microprocessor_definition* design = editor.microcontroller_definition.get();
    // Only a lone preview of the selected definition glides with the eased position; with several
    // entries each one sits on its own voxel.
    const bool single = editor.placement_list.size() == 1;
    const auto draw_previews = [&](uint32_t parts) {
        for (const vehicle_editor_placement_entry& entry : editor.placement_list)
            if (entry.definition != nullptr)
                vehicle_editor_draw_placement_preview(frame, entry, *entry.definition, design, placeable,
                                                      single && entry.definition == current, parts);
    };
    draw_previews(preview_marks);

    // The face of the hovered component the piece would stand on, and where its own shaft
    // and pipe ends are; an end that looks into the piece shows the piece's verdict instead.
    const c_scene_vehicle_component_base* hovered = editor.hovered_component;
    if (hovered != nullptr)
        vehicle_editor_draw_component_ports(frame, *hovered, true);
    if (hovered != nullptr && hovered->body != nullptr)
    {
        const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*hovered);
        const vehicle_voxel_address attach{editor.cursor_front_voxel, hovered->body};
        // Finds the hovered component's surface that borders the cursor's front voxel. With the
        // component at (4,0,0), unrotated, a surface at (0,1,0) facing (0,1,0) has its cell at
        // (4,1,0) and looks into (4,2,0); it is marked if that is the front voxel. The search
        // stops at the first match.
        for (uint32_t i = 0; surfaces != nullptr && i < surfaces->size(); ++i)
        {
            const component_surface_definition& s = **surfaces->at(i);
            const mm_vec3_s32 cell = plus(hovered->voxel_position, component_rotate(*hovered, s.position));
            const mm_vec3_s32 d =
                component_rotate(*hovered, voxel_direction_from_index(uint32_t(s.orientation)));
            const mm_vec3_s32 n = plus(cell, d);
            if (n.x != attach.voxel_position.x || n.y != attach.voxel_position.y || n.z != attach.voxel_position.z)
                continue;
            const bool attaches = editor.vehicle_editor_placement_attaches(*current, design, attach, false);
            // The cell is in the voxels of the hovered component's body, so the body's local
            // transform has to be part of the quad's frame.
            const mm_mat4_f64 body_frame = math_mat4_f64_mul(frame.parent, math_mat4_f64_from_mat4(hovered->body->local_transform));
            gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
            gl_set_polygon_offset(-1.0f, -1.0f);
            gl_set_depth_state(false, false);
            draw_face_quad(editor, frame.camera, vehicle_editor_face_quad_matrix(body_frame, cell, d, false),
                           attaches ? attach_cyan : marker_red);
            gl_set_depth_state(true, true);
            gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
            break;
        }
    }
    // What the piece's ends meet, last and alone where it will sit: over the face's mark.
    draw_previews(preview_ends);

    if (editor.show_rotation_labels_now != 0)
    {
        gl_set_depth_state(false, false);
        const mm_vec3& e = editor.rotation_label_offsets;
        editor.rotation_labels.render(frame.platform, editor.camera, mm_mat4_f64{}, e.x, e.y, e.z);
        gl_set_depth_state(true, true);
    }
}

void vehicle_editor_draw_erase_overlay(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    // Images already drawn, so that two listed components sharing one image draw it once.
    mm_queue<c_scene_vehicle_component_base*> images;
    for (c_scene_vehicle_component_base* component : editor.erase_list)
    {
        if (component == nullptr)
            continue;
        draw_component_shell(frame, *component);
        if (editor.symmetry_plane_active == 0)
            continue;
        c_scene_vehicle_component_base* image =
            editor.find_mirrored_component({component->voxel_position, component->body});
        // An image is skipped when there is none, when the component mirrors onto itself, or when
        // the erase list or an earlier image already covers it. A second shell on the same faces
        // would make the red look stronger there.
        if (image == nullptr || image == component || listed(editor.erase_list, image) || listed(images, image))
            continue;
        images.push_back(image);
        draw_component_shell(frame, *image);
    }
}

void vehicle_editor_draw_mirrored_previews(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    const uint32_t count = editor.placement_list.size();
    microprocessor_definition* design = editor.microcontroller_definition.get();
    // The test reads i before lowering it, so a count of 3 visits 2, 1 and 0, and a count of 0
    // visits nothing without the unsigned index wrapping.
    for (uint32_t i = count; i-- > 0;)
    {
        const vehicle_editor_placement_entry& entry = *editor.placement_list.at(i);
        if (entry.definition == nullptr)
            continue;
        const component_definition& definition = *entry.definition;
        const component_definition* variant = definition.variants[editor.mirror_variant(definition)];
        // A drag fill mirrors about the fill's anchor, as its ghosts do.
        const vehicle_voxel_address& anchor = count > 1 ? editor.drag_place_start : entry.address;
        vehicle_editor_placement_entry image;
        // Without a mirrored place, or with one that has no body, the entry simply gets no image.
        if (!editor.mirror_placement(definition, design, entry.address, anchor, image.address) ||
            image.address.body == nullptr)
            continue;
        // Without a variant the piece stands in as its own mirror image. Whether it may be placed
        // is still asked of the original definition below.
        image.definition = variant != nullptr ? variant : &definition;
        vehicle_editor_draw_placement_preview(frame, image, *image.definition, design,
                                              vehicle_editor_is_placeable(definition), false,
                                              preview_marks | preview_ends);
    }
}

// Uses the editor's own camera and the vehicle's transform without the frame's origin, so camera
// and quads share world space; taking just one of the two from the frame would mix spaces. The
// conflict voxels are placed directly in the vehicle's frame, with no body transform.
void vehicle_editor_draw_clipboard_conflicts(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    if (editor.vehicle == nullptr)
        return;
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, true);
    gl_set_polygon_offset(-1.0f, -1.0f);
    gl_set_depth_state(false, true);
    for (const vehicle_editor_conflict_face& face : editor.paste_conflicts)
        draw_face_quad(editor, editor.camera,
                       vehicle_editor_face_quad_matrix(editor.vehicle->transform, face.voxel, face.direction, false),
                       marker_red);
    gl_set_depth_state(true, true);
    gl_set_enabled(GL_POLYGON_OFFSET_FILL, false);
}
