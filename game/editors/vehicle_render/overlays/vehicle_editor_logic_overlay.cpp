/*
 * Draws logic nodes and wires through an overlay sink, for the edited vehicle and for a held
 * clipboard. Both entry points first walk the nodes to find a fade range, then draw wires, then
 * walk the nodes again to draw markers. Positions are worked out in world space, and the render
 * origin is added just before they reach the sink. In the vehicle's overlay, whatever touches the
 * hovered node or is the drag's source is held back in two lists and drawn last with the depth
 * test off.
 */
#include "game/editors/vehicle_render/overlays/vehicle_editor_logic_overlay.h"

#include "engine/render/c_resource_mesh.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_sink.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float size_input = 0.07f;
constexpr float size_output = 0.04f;
constexpr float size_shrunk = 0.02f;
constexpr float drag_wire_width = 0.01f;
// Radians per animation frame: a full blink takes about 63 frames, half of them at each alpha.
constexpr float blink_rate = 0.1f;
constexpr uint8_t blink_on_alpha = 100;
constexpr uint8_t blink_off_alpha = 32;
constexpr mm_color8 white = {255, 255, 255, 255};
constexpr mm_color8 highlight_ring = {191, 191, 191, 255};

mm_vec3_f64 add(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_f64 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length_squared(const mm_vec3_f64& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// For these kinds the mode does not decide what may join: two nodes of the same kind can link even
// when both are inputs or both outputs.
bool is_two_way(int32_t type)
{
    return type == logic_node_type_torque || type == logic_node_type_fluid || type == logic_node_type_electric ||
           type == logic_node_type_rope;
}

// Kinds this overlay leaves out even when the filter mask includes them.
bool is_hidden_kind(int32_t type)
{
    return type == logic_node_type_torque || type == logic_node_type_fluid;
}

bool in_mask(uint32_t mask, int32_t type)
{
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. Types outside 0 to 31 count as filtered out.
    return type >= 0 && type < 32 && (mask & (1u << uint32_t(type))) != 0;
}

mm_color8 kind_color(int32_t type)
{
    return math_color8_from_u32(logic_kind_get_color(type));
}

mm_color8 halved(mm_color8 c)
{
    // The alpha is reset to 255 whatever came in, so a caller that wants a translucent ring must
    // set it afterwards, as the clipboard's blinking nodes do.
    return {uint8_t(c.r >> 1), uint8_t(c.g >> 1), uint8_t(c.b >> 1), 255};
}

// For voxels counted in a body's own frame: the body's transform applies before the group's. A
// voxel is 0.25 units wide, so voxel 4 lies at 1.0.
mm_vec3_f64 voxel_point(const mm_mat4_f64& group, const c_scene_vehicle_body& body, const mm_vec3_s32& voxel)
{
    return editor_body_point(group, body.local_transform,
                             {float(voxel.x) * 0.25f, float(voxel.y) * 0.25f, float(voxel.z) * 0.25f});
}

// For voxels counted in the group's grid, as link ends are. No body transform applies, so passing
// a body voxel here would misplace it whenever the body is moved or turned.
mm_vec3_f64 grid_point(const mm_mat4_f64& group, const mm_vec3_s32& voxel)
{
    return math_mat4_f64_transform_point(group, mm_vec3_f64{voxel.x * 0.25, voxel.y * 0.25, voxel.z * 0.25});
}

// One node of a group: its record, component, body, body voxel and world position.
struct placed_node
{
    // The pointers are borrowed from the group and its components, so a placed node must not
    // outlive a change to either.
    const component_logic_node_definition* node;
    const c_scene_vehicle_component_base* component;
    const c_scene_vehicle_body* body;
    mm_vec3_s32 voxel;
    mm_vec3_f64 world;
};

// Calls f once for each node that has a cell in its body, in body, component and node order.
// Components without a node list and nodes whose cell cannot be found are skipped, so f may not
// run at all.
template <class F>
void for_each_node(const c_scene_vehicle_group& group, const mm_mat4_f64& transform, F&& f)
{
    for (const c_scene_vehicle_body* body : group.bodies)
        for (const c_scene_vehicle_component_base* component : body->components)
        {
            const mm_queue<component_logic_node_definition>* nodes = component_logic_node_list(*component);
            if (nodes == nullptr)
                continue;
            for (const component_logic_node_definition& node : *nodes)
            {
                mm_vec3_s32 voxel;
                if (!component_body_cell(*component, node.position, voxel))
                    continue;
                f(placed_node{&node, component, body, voxel, voxel_point(transform, *body, voxel)});
            }
        }
}

// The nearest and farthest node from the camera, the far end kept 5 to 50 m past the near.
void fade_range(const c_scene_vehicle_group& group, const mm_mat4_f64& transform, const mm_vec3_f64& eye,
                float& near_distance, float& far_distance)
{
    double lowest = std::numeric_limits<double>::max();
    double highest = 0.0;
    for_each_node(group, transform, [&](const placed_node& n) {
        const double d = length_squared(sub(n.world, eye));
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    });
    // Without any node the minimum was never lowered. Setting it to 0 gives a range of 0 to 5
    // instead of one built on a huge number.
    if (lowest == std::numeric_limits<double>::max())
        lowest = 0.0;
    near_distance = float(std::sqrt(lowest));
    far_distance = float(std::sqrt(highest));
    // The two clamps keep the fade from being too steep or too long. Nodes at 10 to 12 fade over
    // 10 to 15, and nodes at 3 to 100 fade over 3 to 53.
    far_distance = std::max(far_distance, near_distance + 5.0f);
    far_distance = std::min(far_distance, near_distance + 50.0f);
}

// Turned to face the camera: the group's frame at W, times the camera's rotation.
mm_mat4_f64 marker_matrix(const mm_mat4_f64& group, const mm_mat4_f64& camera, const mm_vec3_f64& w,
                          const mm_vec3_f64& origin)
{
    mm_mat4_f64 at = group;
    // Only the group's position is replaced; its rotation stays in front of the camera's. The
    // point w is in world space, and the origin is added once at the end, so callers must not add
    // it themselves.
    math_mat4_f64_translation(at) = w;
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation(turn, math_mat3_from_mat4_f64(camera));
    mm_mat4_f64 m = math_mat4_f64_mul(at, turn);
    math_mat4_f64_translation(m) = add(math_mat4_f64_translation(m), origin);
    return m;
}

mm_mat4_f64 scaled(const mm_mat4_f64& m, double x, double y, double z)
{
    mm_mat4_f64 s;
    math_mat4_f64_set_scale(s, x, y, z);
    return math_mat4_f64_mul(m, s);
}

// A ring and a core of size s; the ring's depth shrinks with the size.
void draw_marker(vehicle_editor_overlay_sink& sink, const c_resource_mesh* mesh, const mm_mat4_f64& m, float s,
                 mm_color8 ring, mm_color8 core, bool fade, float near_distance, float far_distance)
{
    // The core is 0.01 smaller than the ring, which leaves a visible rim: size 0.07 gives a core
    // of 0.06, and the shrunk 0.02 a core of 0.01. Sizes must stay above 0.01. The ring's depth is
    // 0.07 × 0.9 × 0.06, about 0.004, so the core stands out in front of it.
    const double core_size = double(s) - 0.01;
    sink.mesh(mesh, scaled(scaled(m, s, s, s), 1.0, 1.0, 0.9 * core_size), ring, fade, near_distance, far_distance);
    sink.mesh(mesh, scaled(m, core_size, core_size, core_size), core, fade, near_distance, far_distance);
}

const c_scene_vehicle_component_rope_hook* rope_hook_at(const c_scene_vehicle_component_base* component)
{
    // The constness is dropped only to make the call; the hook is handed back as const.
    return component != nullptr ? const_cast<c_scene_vehicle_component_base*>(component)->as_rope_hook() : nullptr;
}

// True only when both components are rope hooks of mismatched kinds. If either is missing or is no
// hook there is no clash, so other links pass this test freely.
bool rope_kinds_clash(const c_scene_vehicle_component_base* a, const c_scene_vehicle_component_base* b)
{
    const c_scene_vehicle_component_rope_hook* ha = rope_hook_at(a);
    const c_scene_vehicle_component_rope_hook* hb = rope_hook_at(b);
    return ha != nullptr && hb != nullptr && ha->is_kind_mismatch(*hb);
}

// What a highlighted marker needs once the node walk is over, with the matrix already in render
// space.
struct set_aside_node
{
    mm_mat4_f64 matrix;
    const c_resource_mesh* mesh;
    float size;
    bool incompatible;
};

} // namespace

void vehicle_editor_draw_logic_overlay(const c_game_state_vehicle_editor& editor, const mm_vec3_f64& origin,
                                       float aspect, vehicle_editor_overlay_sink& sink)
{
    if (editor.vehicle == nullptr)
        return;
    const c_scene_vehicle_group& group = *editor.vehicle;
    const mm_mat4_f64& g = group.transform;
    const mm_vec3_f64& eye = math_mat4_f64_translation(editor.camera.transform);
    // The scene's depth is dropped so that the vehicle's own blocks do not hide the network, while
    // markers and wires still hide each other.
    sink.clear_depth();
    float near_distance = 0.0f;
    float far_distance = 0.0f;
    fade_range(group, g, eye, near_distance, far_distance);
    const uint32_t mask = editor.get_logic_filter_mask();

    const component_logic_node_definition* source = editor.link_start_node;
    const vehicle_voxel_address& source_at = editor.link_start_voxel;
    // The dragged node's component is looked up only for the rope hook test. It stays null when
    // nothing is dragged or the start has no body.
    const c_scene_vehicle_component_base* source_component =
        source != nullptr && source_at.body != nullptr ? source_at.body->find_component_at_voxel(source_at.voxel_position)
                                                       : nullptr;
    const component_logic_node_definition* hovered = editor.hovered_logic_node;
    const vehicle_voxel_address& hovered_at = editor.hovered_logic_voxel;
    mm_vec3_s32 hovered_grid{};
    // Links store their ends in the group's grid while the hover is stored as a body voxel, so it
    // is converted once before being compared with the wires.
    if (hovered != nullptr && hovered_at.body != nullptr)
        hovered_grid = vehicle_grid_voxel(*hovered_at.body, hovered_at.voxel_position);
    const bool has_hover = hovered != nullptr && hovered_at.body != nullptr;

    // Wires.
    std::vector<const vehicle_link*> set_aside_wires;
    for (const vehicle_link& link : group.links)
    {
        const int32_t type = int32_t(link.type);
        if (!in_mask(mask, type) || is_hidden_kind(type))
            continue;
        if (source != nullptr)
        {
            // During a drag only wires of the dragged kind stay, and those whose first end is a
            // rope hook of another kind are dropped too.
            if (type != source->type)
                continue;
            const mm_vec3_s32& a = link.voxel_pos_0;
            if (rope_kinds_clash(source_component, group.find_component_at_voxel(a.x, a.y, a.z)))
                continue;
        }
        if (has_hover && (math_vec3_s32_equal(link.voxel_pos_0, hovered_grid) ||
                          math_vec3_s32_equal(link.voxel_pos_1, hovered_grid)))
        {
            // Wires touching the hovered voxel are kept for the last pass and not drawn twice. The
            // pointers stay valid because the group's links are not changed here.
            set_aside_wires.push_back(&link);
            continue;
        }
        sink.wire(add(grid_point(g, link.voxel_pos_0), origin), add(grid_point(g, link.voxel_pos_1), origin),
                  kind_color(type), logic_kind_get_link_width(type, false), near_distance, far_distance);
    }

    // Nodes.
    const float pulse = (std::sin(editor.highlight_pulse) + 1.0f) * 0.5f;
    std::vector<set_aside_node> set_aside_nodes;
    for_each_node(group, g, [&](const placed_node& n) {
        const int32_t type = n.node->type;
        if (!in_mask(mask, type) || is_hidden_kind(type))
            return;
        const bool is_input = n.node->mode == logic_node_mode_input;
        const bool dragging = source != nullptr;
        bool is_source = false;
        bool same_kind = false;
        bool compatible = false;
        if (dragging)
        {
            // The record, the body and the voxel must all match, so the same record met at another
            // place is not taken for the source.
            is_source = n.node == source && n.body == source_at.body &&
                        math_vec3_s32_equal(n.voxel, source_at.voxel_position);
            same_kind = type == source->type;
            const bool source_input = source->mode == logic_node_mode_input;
            // An output may join an input and the reverse; nodes of the same mode join only when
            // both are of one two-way kind. The source therefore counts as incompatible with
            // itself for one-way kinds, and its marker is drawn shrunk.
            compatible = source_input != is_input || (is_two_way(source->type) && type == source->type);
            const bool rope_clash = rope_kinds_clash(source_component, n.component);
            if (is_source)
            {
                mm_ray ray;
                // A copy of the camera is used because the editor is const here.
                mm_camera_perspective view = editor.camera;
                view.screen_to_ray({editor.mouse_x, editor.mouse_y}, ray, aspect);
                // The cursor gives only a direction, so the free end is put as far along the ray
                // as the source node is from the ray's origin. The wire then stays at the node's
                // distance while the mouse moves.
                const double reach = std::sqrt(length_squared(sub(ray.origin, n.world)));
                const mm_vec3_f64 p = add(ray.origin, mm_vec3_f64{ray.direction.x * reach, ray.direction.y * reach,
                                                                  ray.direction.z * reach});
                const mm_vec3_f64 d = sub(p, n.world);
                const double l = std::sqrt(length_squared(d));
                // With the cursor exactly on the node there is no direction, and dividing by l
                // would give invalid numbers, so no wire is drawn.
                if (l > 0.0)
                {
                    mm_mat4_f64 m;
                    math_mat4_f64_set_rotation_from_z_to_dir(m, {float(d.x / l), float(d.y / l), float(d.z / l)});
                    mm_mat4_f64 quarter;
                    // The prism is long along y, while the rotation before aims z at the cursor.
                    // The quarter turn about x brings y onto z, so the y scale of l below becomes
                    // the wire's length.
                    math_mat4_f64_set_rotation_x(quarter, 1.5707963267948966);
                    m = math_mat4_f64_mul(m, quarter);
                    math_mat4_f64_translation(m) = add(n.world, origin);
                    sink.mesh(editor.meshes[c_game_state_vehicle_editor::mesh_unit_octagonal_prism].get(),
                              scaled(m, drag_wire_width, l, drag_wire_width), kind_color(source->type), false, 0.0f,
                              0.0f);
                }
            }
            else if (!same_kind || rope_clash)
                return;
        }
        const float size = is_two_way(type) || is_input ? size_input : size_output;
        const mm_mat4_f64 m = marker_matrix(g, editor.camera.transform, n.world, origin);
        const c_resource_mesh* mesh = editor.logic_node_marker_mesh(type, is_input);

        bool highlighted = (has_hover && n.node == hovered && n.body == hovered_at.body &&
                            math_vec3_s32_equal(n.voxel, hovered_at.voxel_position)) ||
                           is_source;
        // Nodes at either end of a held-back wire are highlighted with it. The squared limit
        // 0.0001 is a distance of 0.01, far below the 0.25 voxel step, and absorbs the rounding of
        // the body's single-precision transform.
        for (const vehicle_link* link : set_aside_wires)
            if (length_squared(sub(grid_point(g, link->voxel_pos_0), n.world)) < 0.0001 ||
                length_squared(sub(grid_point(g, link->voxel_pos_1), n.world)) < 0.0001)
                highlighted = true;
        if (highlighted)
        {
            set_aside_nodes.push_back({m, mesh, size, dragging && !compatible});
            return;
        }
        const mm_color8 core = kind_color(type);
        mm_color8 ring = halved(core);
        if (dragging && compatible && same_kind)
        {
            // The ring goes from half colour toward white: a channel of 100 at pulse 0.5 becomes
            // 100 + 77.5, cut to 177.
            ring.r = uint8_t(ring.r + (255 - ring.r) * pulse);
            ring.g = uint8_t(ring.g + (255 - ring.g) * pulse);
            ring.b = uint8_t(ring.b + (255 - ring.b) * pulse);
        }
        draw_marker(sink, mesh, m, dragging && !compatible ? size_shrunk : size, ring, core, true, near_distance,
                    far_distance);
    });

    // The hovered node and its wires over everything.
    sink.depth(false, true);
    for (const vehicle_link* link : set_aside_wires)
        sink.wire(add(grid_point(g, link->voxel_pos_0), origin), add(grid_point(g, link->voxel_pos_1), origin), white,
                  logic_kind_get_link_width(int32_t(link->type), true), near_distance, far_distance);
    for (const set_aside_node& n : set_aside_nodes)
        draw_marker(sink, n.mesh, n.matrix, n.incompatible ? size_shrunk : n.size, highlight_ring, white, false,
                    0.0f, 0.0f);
    // Restores the depth state that later overlays expect.
    sink.depth(true, true);
}

// Clears no depth itself, so the caller must do that first if the network is to show over the
// scene. Nothing is drawn without both a vehicle and a clipboard.
void vehicle_editor_draw_clipboard_network(const c_game_state_vehicle_editor& editor, const mm_vec3_f64& origin,
                                           vehicle_editor_overlay_sink& sink)
{
    if (editor.vehicle == nullptr || editor.clipboard_vehicle == nullptr)
        return;
    const c_scene_vehicle_group& clipboard = *editor.clipboard_vehicle;
    const mm_mat4_f64& g = editor.vehicle->transform;
    // Takes clipboard coordinates through the clipboard's placement and then the vehicle's
    // transform, so the preview follows both.
    const mm_mat4_f64 mg = math_mat4_f64_mul(g, editor.clipboard_transform);
    const mm_vec3_f64& eye = math_mat4_f64_translation(editor.camera.transform);
    float near_distance = 0.0f;
    float far_distance = 0.0f;
    fade_range(clipboard, mg, eye, near_distance, far_distance);
    const uint8_t alpha =
        std::sin(float(editor.animation_frame) * blink_rate) >= 0.0f ? blink_on_alpha : blink_off_alpha;

    for (const vehicle_link& link : clipboard.links)
    {
        mm_color8 c = kind_color(int32_t(link.type));
        c.a = alpha;
        sink.wire(add(grid_point(mg, link.voxel_pos_0), origin), add(grid_point(mg, link.voxel_pos_1), origin), c,
                  logic_kind_get_link_width(int32_t(link.type), false), near_distance, far_distance);
    }

    for (const vehicle_editor_external_link& link : editor.clipboard_external_links)
    {
        // The two ends live in different grids: the outside one in the vehicle's, the inside one
        // in the clipboard's as it is now placed.
        const mm_vec3_f64 a = add(grid_point(g, link.outside_end), origin);
        const mm_vec3_f64 b = add(grid_point(mg, link.inside_end), origin);
        mm_color8 c = kind_color(link.type);
        c.a = 255;
        const float width = logic_kind_get_link_width(link.type, false);
        // The wire's end drawn toward the camera is its source's.
        if (link.inside_is_source != 0)
            sink.wire(b, a, c, width, near_distance, far_distance);
        else
            sink.wire(a, b, c, width, near_distance, far_distance);
        const bool is_input = link.outside_mode == logic_node_mode_input;
        draw_marker(sink, editor.logic_node_marker_mesh(link.type, is_input),
                    marker_matrix(g, editor.camera.transform, sub(a, origin), origin), size_shrunk, halved(c), c, true,
                    near_distance, far_distance);
    }

    for_each_node(clipboard, mg, [&](const placed_node& n) {
        const int32_t type = n.node->type;
        if (is_hidden_kind(type))
            return;
        const bool is_input = n.node->mode == logic_node_mode_input;
        mm_color8 core = kind_color(type);
        mm_color8 ring = halved(core);
        // Set after the ring is derived, because halving a colour makes it opaque again.
        core.a = ring.a = alpha;
        draw_marker(sink, editor.logic_node_marker_mesh(type, is_input), marker_matrix(mg, editor.camera.transform, n.world, origin),
                    is_input ? size_input : size_output, ring, core, true, near_distance, far_distance);
    });
}
