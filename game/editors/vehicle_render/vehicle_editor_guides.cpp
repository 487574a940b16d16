/*
 * Adds the editor's guide shapes to the frame's draw lists: the dashed workbench box with its
 * arrow, the marching boxes around a selection, the symmetry grid and the glow of a hovered
 * component. Boxes are split into their twelve edges, and each edge into stretched copies of one
 * unit cube. Nothing is kept between calls: placement, colour and phase are worked out anew from
 * the editor's state, which is read and not changed. Positions are held in double and only
 * directions and lengths in float. Workbench dashes are left out close to the camera, marching
 * dashes far from it.
 */
#include "game/editors/vehicle_render/vehicle_editor_guides.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/editors/vehicle_render/vehicle_editor_highlights.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{

// Half the dash thickness, so edges that meet in a corner reach its outer side.
constexpr float edge_lengthening = 0.03f;
constexpr float dash_length = 0.5f;
// The least distance from one dash to the next: 0.5 m of dash and 0.25 m of gap.
constexpr float dash_gap_step = 0.75f;
constexpr float dash_thickness = 0.06f;
constexpr float marching_spacing = 0.5f;
constexpr float marching_dash = 0.25f;
constexpr float marching_thickness = 0.03125f;
constexpr float quarter_turn = 1.5707964f;
// Ten voxels of 0.25 m, the width of the grid mesh that is laid out with it.
constexpr double grid_square = 2.5;
constexpr mm_color8 bench_color = {75, 75, 75, 255};
constexpr mm_color8 bench_color_world = {50, 64, 64, 255};
// The selection grid's dashes march 0.25 m a second.
constexpr float marching_rate = 0.00025f;
constexpr mm_color8 grid_color = {127, 127, 255, 255};
constexpr mm_color8 candidate_held = {230, 230, 230, 255};
constexpr mm_color8 control_box = {192, 120, 86, 255};
constexpr mm_color8 control_ghost = {64, 32, 10, 255};
constexpr mm_color8 shift_box = {10, 255, 20, 255};
constexpr mm_color8 shift_ghost = {10, 64, 10, 255};

const c_resource_mesh* editor_mesh(const c_game_state_vehicle_editor& editor, uint32_t which)
{
    // The editor keeps ownership, and the mesh may be null.
    return editor.meshes[which].get();
}

mm_vec3_f64 camera_position(const c_game_state_vehicle_editor& editor)
{
    return math_mat4_f64_translation(editor.camera.transform);
}

double squared_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// The rotation about X by a quarter turn, its cosine and sine taken in single precision.
mm_mat4_f64 quarter_turn_about_x()
{
    mm_mat4_f64 m;
    const double c = double(std::cos(quarter_turn)), s = double(std::sin(quarter_turn));
    // Takes +y to +z. The elements not written here keep the values of a default matrix, which has
    // to be the identity.
    m.m[5] = c;
    m.m[6] = s;
    m.m[9] = -s;
    m.m[10] = c;
    return m;
}

mm_mat4_f64 scale(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_scale(m, x, y, z);
    return m;
}

mm_mat4_f64 translation(const mm_vec3_f64& t)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = t;
    return m;
}

// The unit direction from a to b in single precision; (1, 0, 0) when they coincide.
mm_vec3 direction(const mm_vec3_f64& a, const mm_vec3_f64& b, float shortest)
{
    // Subtracted in double before narrowing, so two near points far from the origin still give a
    // usable direction.
    const mm_vec3 v = {float(b.x - a.x), float(b.y - a.y), float(b.z - a.z)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a NaN length also takes the fallback and is not
    // divided by.
    if (!(length > shortest))
        return {1.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

mm_vec3_f64 along(const mm_vec3_f64& p, const mm_vec3& d, double t)
{
    return {p.x + double(d.x) * t, p.y + double(d.y) * t, p.z + double(d.z) * t};
}

void add_glowing(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists, const c_resource_mesh* mesh,
                 const mm_mat4_f64& m, float light_factor, const mm_color8& color, bool all_corners)
{
    if (mesh == nullptr)
        return;
    // Each part of the mesh becomes a separate additive draw, with bounds worked out from its own
    // box under the same matrix.
    for (uint32_t i = 0; i < mesh->parts.count; ++i)
    {
        const c_resource_mesh_part& part = mesh->parts.data[i];
        lists.add_additive_mesh(camera_position(editor), editor_geometry(part.geometry), 0, 0, m, m,
                                editor_guide_bounds(m, part.bounds, all_corners), light_factor, packed(color), 1.0f,
                                0, 1);
    }
}

// The component under the cursor (a jointed child's whole component) glowing in the colour.
void draw_ghost(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                const block_shape_meshes& shapes, c_scene_vehicle_component_base& hovered, const mm_color8& color)
{
    // The cursor can be on one part of a jointed component; the glow is then moved to the parent,
    // as that is what a selection takes in.
    c_scene_vehicle_component_base* whole = &hovered;
    if (c_scene_vehicle_component_multibody* part = hovered.as_multibody(); part != nullptr && part->parent != nullptr)
        whole = part->parent;
    if (whole->body == nullptr || whole->definition == nullptr)
        return;
    // Needs editor.vehicle, which the caller has checked before any ghost is drawn.
    const mm_mat4_f64 m = vehicle_editor_component_world(editor.vehicle->transform, *whole->body, *whole);
    c_mesh_render_list list;
    constexpr uint32_t white[3] = {0xffffffffu, 0xffffffffu, 0xffffffffu};
    vehicle_editor_fill_component(editor, shapes, list, *whole, m, white, white);
    // The fill is made with white and only its opaque records are used; the ghost's colour is
    // applied here as an additive draw over each.
    for (const mesh_draw_record& r : list.meshes)
        if (r.material_class == mesh_draw_record::material_opaque)
            lists.add_additive_mesh(camera_position(editor), editor_record_geometry(r), r.first_index, r.index_count,
                                    r.world, r.world, r.world_bounds, 1.0f, packed(color), 1.0f,
                                    r.flags[editor_record_flag::mirrored], 1);
}

} // namespace

void vehicle_editor_draw_workbench_box(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_vec3& size, const mm_vec3_f64& centre)
{
    const mm_vec3_f64 half = {double(size.x) * 0.5, double(size.y) * 0.5, double(size.z) * 0.5};
    const mm_vec3_f64 lo = {centre.x - half.x, centre.y - half.y, centre.z - half.z};
    const mm_vec3_f64 hi = {centre.x + half.x, centre.y + half.y, centre.z + half.z};
    const bool world_view = editor.world_view != 0;
    const mm_color8 color = world_view ? bench_color_world : bench_color;
    // Bits 0, 1 and 2 of the index choose the high side in x, y and z, so corner 5 is (hi.x, lo.y,
    // hi.z). Two corners joined by an edge differ in exactly one bit.
    const auto corner = [&](int32_t i) {
        return mm_vec3_f64{(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z};
    };
    // Corner pairs that differ in one bit.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                vehicle_editor_draw_workbench_edge(editor, lists, color, world_view, corner(i), corner(i | bit));

    // The arrow lies on the floor of the box and is left out when the camera is level with the
    // floor or below it.
    if (!(camera_position(editor).y > lo.y))
        return;
    // Half the width in x, but at most 10: a box 12 m wide gives 6, one 30 m wide gives 10.
    const double s = std::min((hi.x - lo.x) * 0.5, 10.0);
    mm_mat4_f64 marker;
    math_mat4_f64_set_scale(marker, s, s, s);
    math_mat4_f64_translation(marker) = {centre.x, lo.y, centre.z};
    const c_resource_mesh* arrow = editor_mesh(editor, c_game_state_vehicle_editor::mesh_editor_arrow);
    editor_add_guide_mesh(lists, arrow, marker, 0.1f, color, true);
    // In the world view the arrow is drawn twice, solid and then glowing, whereas a dash is drawn
    // in one way or the other.
    if (world_view)
        add_glowing(editor, lists, arrow, marker, 0.1f, color, true);
}

void vehicle_editor_draw_workbench_edge(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                        const mm_color8& color, bool world_view, const mm_vec3_f64& start,
                                        const mm_vec3_f64& end)
{
    const mm_vec3 d = direction(start, end, 0.0f);
    mm_mat4_f64 orientation;
    math_mat4_f64_set_rotation_from_z_to_dir(orientation, d);
    // The dash is scaled along the cube's y, while the rotation above aims z. The quarter turn is
    // applied first and brings y onto z, and so onto the edge.
    orientation = math_mat4_f64_mul(orientation, quarter_turn_about_x());
    const mm_vec3_f64 a = along(start, d, -double(edge_lengthening));
    const mm_vec3_f64 b = along(end, d, double(edge_lengthening));
    const float length = float(std::sqrt(squared_distance(a, b)));
    // Coincident ends are still 0.06 m apart after the lengthening, so what the negated test turns
    // away is a NaN length.
    if (!(length > 0.0f))
        return;
    // The remainder is shared out over the whole gaps so that the last dash falls one dash length
    // before the end. For 10.06 m, m is 12.75 and n is 12; the step grows from 0.75 to about
    // 0.797, and the thirteenth dash is placed at 9.56.
    const float m = (length - dash_length) / dash_gap_step;
    const float n = std::floor(m);
    // Without a whole gap there is nothing to stretch: one dash at the start.
    const float step = n != 0.0f ? (m - n) * dash_gap_step / n + 0.25f + 0.5f : 0.0f;
    const mm_vec3_f64 camera = camera_position(editor);
    const c_resource_mesh* cube = editor_mesh(editor, c_game_state_vehicle_editor::mesh_unit_cube);
    const mm_mat4_f64 dash_scale = scale(dash_thickness, dash_length, dash_thickness);
    for (float t = 0.0f; t < length;)
    {
        const mm_vec3_f64 c = along(a, d, double(t));
        // A dash right at the camera would fill the view, so it is skipped while the walk along
        // the edge goes on.
        if (squared_distance(c, camera) > workbench_dash_skip_squared)
        {
            mm_mat4_f64 dash = orientation;
            math_mat4_f64_translation(dash) = c;
            // The scale is multiplied on the right, so it acts in the cube's own axes before the
            // dash is turned and moved.
            dash = math_mat4_f64_mul(dash, dash_scale);
            if (world_view)
                add_glowing(editor, lists, cube, dash, 0.5f, color, false);
            else
                editor_add_guide_mesh(lists, cube, dash, 0.5f, color, false);
        }
        // A step of zero would repeat the first dash for ever, so the loop ends after drawing it.
        if (!(step > 0.0f) || !std::isfinite(step))
            break;
        t += step;
    }
}

void vehicle_editor_draw_marching_box(const c_game_state_vehicle_editor& editor, const mm_mat4_f64& matrix,
                                      const mm_aabb_f64& box, c_render_draw_lists& lists, const mm_color8& color,
                                      float phase, float light_factor)
{
    // The corners are transformed first and the edges drawn between the results, so the dashes
    // keep their size in metres even if the matrix scales the box.
    mm_vec3_f64 corners[8];
    for (int32_t i = 0; i < 8; ++i)
        corners[i] = math_mat4_f64_transform_point(
            matrix, mm_vec3_f64{(i & 1) != 0 ? box.max.x : box.min.x, (i & 2) != 0 ? box.max.y : box.min.y,
                                (i & 4) != 0 ? box.max.z : box.min.z});
    // Each edge starts at the corner whose bit is clear and is thus drawn once. Parallel edges run
    // the same way, so with a growing phase their dashes all march towards the box's high side.
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                vehicle_editor_draw_marching_line(editor, lists, color, phase, light_factor, corners[i],
                                                  corners[i | bit]);
}

void vehicle_editor_draw_marching_line(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_color8& color, float phase, float light_factor,
                                       const mm_vec3_f64& start, const mm_vec3_f64& end)
{
    const float length = float(std::sqrt(squared_distance(start, end)));
    const mm_vec3 d = direction(start, end, 0.0001f);
    mm_mat4_f64 orientation;
    math_mat4_f64_set_rotation_from_z_to_dir(orientation, d);
    const mm_vec3_f64 camera = camera_position(editor);
    const c_resource_mesh* cube = editor_mesh(editor, c_game_state_vehicle_editor::mesh_unit_cube);
    // Moves the cube by half its length before it is scaled, so that it begins at the dash's start
    // and is not centred on it. A dash of 0.25 m has its middle at 0.125 m.
    const mm_mat4_f64 lift = translation({0.0, 0.0, 0.5});
    // An infinite or NaN phase would make the loop's start NaN and the line would vanish; with 0
    // it is drawn standing still.
    if (!std::isfinite(phase))
        phase = 0.0f;
    // Starts up to one spacing before the line so that a dash can slide in at the start. With a
    // phase of 0.4 on a 1 m line, t is -0.1, 0.4 and 0.9, and the clipped dashes are 0 to 0.15,
    // 0.4 to 0.65 and 0.9 to 1.
    for (float t = std::fmod(phase, marching_spacing) - marching_spacing; t < length; t += marching_spacing)
    {
        const float s = std::max(t, 0.0f);
        const float e = std::min(t + marching_dash, length);
        const float dash = e - s;
        // Also drops a dash that lies wholly before the start, whose clipped length is negative:
        // at t = -0.3 it would end at -0.05.
        if (!(dash > 0.001f))
            continue;
        const mm_vec3_f64 p = along(start, d, double(s));
        // Measured from the dash's start. The limit keeps a very long edge from adding dashes far
        // out of reach, though the loop still steps over them.
        if (!(squared_distance(p, camera) < marching_dash_reach_squared))
            continue;
        mm_mat4_f64 m = orientation;
        math_mat4_f64_translation(m) = p;
        m = math_mat4_f64_mul(math_mat4_f64_mul(m, scale(marching_thickness, marching_thickness, dash)), lift);
        editor_add_guide_mesh(lists, cube, m, light_factor, color, false);
    }
}

void vehicle_editor_draw_symmetry_grid(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                       const mm_vec3_f64& workbench_centre)
{
    const int32_t plane = editor.symmetry_plane_active;
    // 1, 2 and 3 are the planes across x, y and z; other values mean that no grid is shown.
    if (plane < 1 || plane > 3 || editor.vehicle == nullptr)
        return;
    const mm_vec3& extent = editor.workbench_size;
    // Half the extent in metres after 2 is taken off the size: a size of 42 gives 40 * 0.5 * 0.25
    // = 5.
    const double hx = (double(extent.x) - 2.0) * 0.5 * 0.25;
    const double hy = (double(extent.y) - 2.0) * 0.5 * 0.25;
    const double hz = (double(extent.z) - 2.0) * 0.5 * 0.25;
    const mm_mat4_f64& group = editor.vehicle->transform;
    const mm_vec3_f64& g = math_mat4_f64_translation(group);
    // Taken relative to the group's origin, because the group's matrix is applied over it further
    // down.
    mm_vec3_f64 offset = {workbench_centre.x - g.x, workbench_centre.y - g.y, workbench_centre.z - g.z};
    // Along its own axis the plane stays on the voxel that mirroring uses.
    const mm_vec3 p = {float(editor.symmetry_voxel.x) * 0.25f, float(editor.symmetry_voxel.y) * 0.25f,
                       float(editor.symmetry_voxel.z) * 0.25f};
    mm_mat4_f64 turn;
    // The grid mesh lies in x and z, which suits plane 2 without a turn. Each of the other planes
    // turns one of these axes onto y, and the half extent of that axis has to change with it.
    double u_half = hx, v_half = hz;
    mm_color8 color = {33, 178, 33, 255};
    if (plane == 1)
    {
        offset.x = double(p.x);
        math_mat4_f64_set_rotation_z(turn, double(quarter_turn));
        // The turn about z takes the mesh's x onto y, so u now runs over the height.
        u_half = hy;
        color = {178, 33, 33, 255};
    }
    else if (plane == 2)
        offset.y = double(p.y);
    else
    {
        offset.z = double(p.z);
        math_mat4_f64_set_rotation_x(turn, double(quarter_turn));
        // The turn about x takes the mesh's z onto y, so here it is v that runs over the height.
        v_half = hy;
        color = {33, 98, 178, 255};
    }
    // Read from the right: the square is turned into its plane, moved to the offset and then
    // carried along with the vehicle.
    const mm_mat4_f64 m = math_mat4_f64_mul(math_mat4_f64_mul(group, translation(offset)), turn);
    const c_resource_mesh* square = editor_mesh(editor, c_game_state_vehicle_editor::mesh_grid_voxel_ten_by_ten_hollow);
    // Rounded outwards to whole squares, so the grid can reach past the workbench but does not
    // fall short of it. A half extent of 6 gives squares at -7.5, -5 and so on up to 5, six in
    // all; a half extent of 0 gives none.
    const double u_end = std::ceil(u_half / grid_square) * grid_square;
    const double v_end = std::ceil(v_half / grid_square) * grid_square;
    for (double u = std::floor(-u_half / grid_square) * grid_square; u < u_end; u += grid_square)
        for (double v = std::floor(-v_half / grid_square) * grid_square; v < v_end; v += grid_square)
            editor_add_guide_mesh(lists, square, math_mat4_f64_mul(m, translation({u, 0.0, v})), 0.25f, color, true);
}

void vehicle_editor_draw_selection_guides(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                          const block_shape_meshes& shapes)
{
    // The later steps and draw_ghost use the vehicle without asking again.
    if (editor.vehicle == nullptr)
        return;
    const mm_mat4_f64& group = editor.vehicle->transform;
    const mm_mat4_f64& pivot = editor.selection_gizmo_transform;
    // Places the selection's own box. Read from the right: the selection's transform, the pivot,
    // the clipboard's transform and last the group's.
    const mm_mat4_f64 grid = math_mat4_f64_mul(
        math_mat4_f64_mul(math_mat4_f64_mul(group, editor.clipboard_transform), pivot), editor.selection_transform);
    // On the editor's UI clock, the wall clock unless a test holds it.
    const float phase = float(editor.ui.clock_ms()) * marching_rate;
    // A held clipboard takes precedence: its box is drawn and the hovered component is not
    // considered.
    if (editor.clipboard_state != 0)
    {
        // The sine is brought to the range 0 to 1 and red and green to 127 to 255, so the box
        // pulses between blue and white. A pulse of 0 gives p = 0.5 and c = 191. The minimum keeps
        // the value within a byte.
        const float p = (std::sin(editor.highlight_pulse) + 1.0f) * 0.5f;
        const uint8_t c = uint8_t(std::min(255, 127 + int32_t(p * 128.0f)));
        vehicle_editor_draw_marching_box(editor, grid, editor.selection_box, lists, {c, c, 255, 255}, phase, 0.0f);
        return;
    }

    // What a release would select: the part under the cursor with Control, the selection
    // grown to take it in with Shift.
    c_scene_vehicle_component_base* hovered = editor.hovered_component;
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
    // The corners are asked for last, so lo and hi are used only when the call has filled them.
    if (hovered != nullptr && (editor.control_down != 0 || editor.shift_down != 0) &&
        editor.vehicle_editor_component_selection_corners(*hovered, lo, hi))
    {
        const bool held = editor.left_button_down != 0;
        mm_aabb_f64 candidate{};
        // From voxel corners to metres: a corner at 3 lies at 0.75.
        candidate.min = {lo.x * 0.25, lo.y * 0.25, lo.z * 0.25};
        candidate.max = {hi.x * 0.25, hi.y * 0.25, hi.z * 0.25};
        // The present selection is brought into the pivot's frame, the one the candidate is in, so
        // that the two can be joined and compared.
        const mm_vec3_f64 a = math_mat4_f64_transform_point(editor.selection_transform, editor.selection_box.min);
        const mm_vec3_f64 b = math_mat4_f64_transform_point(editor.selection_transform, editor.selection_box.max);
        mm_color8 box_color = held ? candidate_held : control_box;
        mm_color8 ghost_color = control_ghost;
        // With both keys down Control wins, as the selection is grown only when Control is up.
        if (editor.control_down == 0)
        {
            // The smallest box that holds both: a selection from 0 to 0.5 and a part from 0.75 to
            // 1 give 0 to 1, with the gap taken in.
            candidate.min = {std::min(candidate.min.x, a.x), std::min(candidate.min.y, a.y),
                             std::min(candidate.min.z, a.z)};
            candidate.max = {std::max(candidate.max.x, b.x), std::max(candidate.max.y, b.y),
                             std::max(candidate.max.z, b.z)};
            box_color = held ? candidate_held : shift_box;
            ghost_color = shift_ghost;
        }
        // Compared without a tolerance; the hovered part's corners are multiples of 0.25, which a
        // double holds exactly.
        const bool differs = candidate.min.x != a.x || candidate.min.y != a.y || candidate.min.z != a.z ||
                             candidate.max.x != b.x || candidate.max.y != b.y || candidate.max.z != b.z;
        if (differs)
        {
            // The candidate already has the selection's transform in it, so only the group and the
            // pivot are applied; the full grid matrix would apply that transform twice.
            vehicle_editor_draw_marching_box(editor, math_mat4_f64_mul(group, pivot), candidate, lists, box_color,
                                             phase, 0.0f);
            draw_ghost(editor, lists, shapes, *hovered, ghost_color);
            return;
        }
    }
    // Reached when no key or component suggests a change, and also when the candidate equals the
    // present selection: the box then keeps its usual colour and nothing glows.
    vehicle_editor_draw_marching_box(editor, grid, editor.selection_box, lists, grid_color, phase, 0.0f);
}
