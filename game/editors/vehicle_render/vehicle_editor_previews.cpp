/*
 * Draws the selected component where it would be placed, once for each entry of the placement
 * list. An entry gets a world matrix, its records are gathered in a temporary list from the
 * microcontroller design or from the definition, and these go to the frame's lists by material.
 * While a symmetry plane is active, the mirrored placement is gathered the same way but drawn
 * wholly as dark glass. Rotation, paint colour and the grid and arrow settings are read once and
 * shared by all entries of a call.
 */
#include "game/editors/vehicle_render/vehicle_editor_previews.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_mesh.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/logic/microprocessor_block_layout.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

constexpr float preview_light = 0.9f;
constexpr uint32_t preview_glass = 0x7f000000u;
// Half a voxel round a voxel top's centre.
constexpr mm_aabb_f64 voxel_box = {{-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}};

// An opaque preview record of the whole geometry under `world`.
void add_preview_record(c_mesh_render_list& list, const c_resource_handle& geometry, const mm_mat4_f64& world,
                        const mm_aabb_f64& bounds, const uint32_t (&colors)[3], uint8_t mirrored,
                        uint8_t microcontroller_body)
{
    // The index range is not set here and stays as `add_record` gives it. The previous matrix
    // equals the current one, so the record carries no movement.
    mesh_draw_record& record = list.add_record();
    record.geometry = geometry;
    record.world = world;
    record.previous_world = world;
    record.material_class = mesh_draw_record::material_opaque;
    std::copy(std::begin(colors), std::end(colors), record.colors);
    // `add_main_records` hands this flag on to the opaque instance.
    record.flags[editor_record_flag::preview] = 1;
    record.flags[editor_record_flag::mirrored] = mirrored;
    record.flags[editor_record_flag::microcontroller_body] = microcontroller_body;
    record.flags[editor_record_flag::extra] = 1;
    // The bounds come in the geometry's own space and are moved here, so callers must not pass
    // bounds already in the world.
    record.world_bounds = math_aabb_f64_transform(world, bounds);
}

// Bits above the third are ignored, so 13 picks the same slot as 5. An empty slot gives the
// definition itself, so the result can be used without a test.
const component_definition& variant_of(const component_definition& definition, uint32_t bits)
{
    const component_definition* v = definition.variants[bits & 7u];
    return v != nullptr ? *v : definition;
}

// Only the translation is replaced; the rotation is used as given, so a body's own rotation
// affects the position but not how the part is turned. The voxels may be fractional: 1.5 becomes
// 0.375 m. The editor's vehicle must not be null.
mm_mat4_f64 placed(const c_game_state_vehicle_editor& editor, const c_scene_vehicle_body* body,
                   const mm_vec3& voxels, const mm_mat4_f64& rotation)
{
    mm_mat4_f64 m = rotation;
    const mm_mat4 body_transform = body != nullptr ? body->local_transform : mm_mat4{};
    math_mat4_f64_translation(m) = editor_body_point(editor.vehicle->transform, body_transform,
                                                     {voxels.x * 0.25f, voxels.y * 0.25f, voxels.z * 0.25f});
    return m;
}

mm_vec3 as_float(const mm_vec3_s32& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

// A definition's draw, its direction arrows and its child part under m: the child's variant
// by `child_bits`, moved by `child_offset` voxels.
void draw_definition(const c_game_state_vehicle_editor& editor, const block_shape_meshes& shapes,
                     c_mesh_render_list& list, const component_definition& definition, const mm_mat4_f64& m,
                     bool grid, bool arrows, uint32_t color, const mm_string& child_name, uint32_t child_bits,
                     const mm_vec3_s32& child_offset)
{
    definition.draw(shapes, list, m, grid ? 1 : 0, color, color, color, 0);
    if (arrows)
        definition.draw_editor_mesh(list, m);
    // The child is extra: without a name, a scene to look it up in, or a match there, the parent
    // drawn above simply stands alone.
    if (child_name.empty() || editor.scene == nullptr)
        return;
    const component_definition* child = editor.scene->components.find_by_name(child_name);
    if (child == nullptr)
        return;
    // The child keeps the parent's rotation, and its offset is turned by m, so an offset of 2
    // voxels along x lies 0.5 m along the parent's own x axis.
    mm_mat4_f64 at = m;
    math_mat4_f64_translation(at) = math_mat4_f64_transform_point(
        m, mm_vec3_f64{child_offset.x * 0.25, child_offset.y * 0.25, child_offset.z * 0.25});
    variant_of(*child, child_bits).draw(shapes, list, at, grid ? 1 : 0, color, color, color, 0);
}

// The material class decides how much of a record's colour survives: opaque keeps all three,
// additive the first one with its intensity, and glass none, as it takes a fixed colour. Records
// of another class are dropped.
void add_main_records(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                      const c_mesh_render_list& list)
{
    const mm_vec3_f64& camera = math_mat4_f64_translation(editor.camera.transform);
    for (const mesh_draw_record& r : list.meshes)
    {
        const c_resource_object_geometry* mesh = editor_record_geometry(r);
        const uint8_t mirrored = r.flags[editor_record_flag::mirrored];
        switch (r.material_class)
        {
        case mesh_draw_record::material_opaque:
        {
            c_render_mesh_instance& o =
                lists.add_opaque_mesh(mesh, r.first_index, r.index_count, r.world, r.world, r.world_bounds);
            o.light_factor = preview_light;
            std::copy(std::begin(r.colors), std::end(r.colors), o.override_colors);
            o.preview = r.flags[editor_record_flag::preview];
            // The mirrored flag must reach each kind of instance, since a mirrored matrix reverses
            // the winding of the triangles.
            o.front_face = mirrored;
            break;
        }
        case mesh_draw_record::material_glass:
            lists.add_glass_mesh(camera, mesh, r.first_index, r.index_count, r.world, r.world, r.world_bounds,
                                 preview_light, preview_glass, mirrored);
            break;
        case mesh_draw_record::material_additive:
            lists.add_additive_mesh(camera, mesh, r.first_index, r.index_count, r.world, r.world, r.world_bounds,
                                    preview_light, r.colors[0], r.intensity, mirrored, r.flags[editor_record_flag::extra]);
            break;
        default:
            break;
        }
    }
}

} // namespace

// A mesh that is not there adds nothing. Otherwise each part becomes its own record, with its own
// geometry and bounds but the same matrix and colours.
void vehicle_editor_add_mesh_instances(c_mesh_render_list& list, const c_resource_mesh* mesh,
                                       const mm_mat4_f64& world, uint32_t color_1, uint32_t color_2,
                                       uint32_t color_3, uint8_t mirrored)
{
    if (mesh == nullptr)
        return;
    for (uint32_t i = 0; i < mesh->parts.count; ++i)
        add_preview_record(list, mesh->parts.data[i].geometry, world, mesh->parts.data[i].bounds,
                           {color_1, color_2, color_3}, mirrored, 0);
}

// The shape follows the design's width and length rather than a fixed mesh, so the same definition
// can give previews of different size. Without a design nothing is added.
void vehicle_editor_add_microcontroller_preview(const c_game_state_vehicle_editor& editor,
                                                const block_shape_meshes& shapes, c_mesh_render_list& list,
                                                const microprocessor_definition* design, const mm_mat4_f64& world,
                                                bool grid, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                                uint8_t mirrored)
{
    if (design == nullptr)
        return;
    microprocessor_block_layout layout;
    // The layout takes the world matrix itself, so its matrices are used below as they are;
    // multiplying them by `world` again would move the pieces twice.
    layout.build(design->width, design->length, world);
    using e = c_game_state_vehicle_editor;
    // Each list of matrices is paired with the editor mesh repeated at every one of them, which
    // lets a single loop place all the border and crossing pieces.
    const std::pair<const mm_queue<mm_mat4_f64>*, uint32_t> pieces[] = {
        {&layout.corners_a, e::mesh_microprocessor_corner},       {&layout.edges_a, e::mesh_microprocessor_edge},
        {&layout.edges_b, e::mesh_microprocessor_top_edge},       {&layout.corners_b, e::mesh_microprocessor_top_corner},
        {&layout.crossings, e::mesh_microprocessor_top},
    };
    for (const auto& [matrices, mesh] : pieces)
        for (const mm_mat4_f64& m : *matrices)
            vehicle_editor_add_mesh_instances(list, editor.meshes[mesh].get(), m, color_1, color_2, color_3,
                                              mirrored);
    const c_resource_handle& top = shapes[block_shape_mesh_index(grid ? 1 : 0, 1)];
    // The shape handle brings no bounds with it here, so a box reaching 0.125 m each way from the
    // matrix's origin is used. In this function only these records carry the microcontroller body
    // flag.
    for (const mm_mat4_f64& m : layout.voxel_tops)
        add_preview_record(list, top, m, voxel_box, {color_1, color_2, color_3}, mirrored, 1);
}

void vehicle_editor_draw_previews(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                  const block_shape_meshes& shapes)
{
    const component_definition* current = editor.selected_definition;
    // At least one body is required because an entry without a body of its own falls back to the
    // first one below.
    if (current == nullptr || editor.vehicle == nullptr || editor.vehicle->bodies.size() == 0)
        return;
    const mm_mat4_f64& group = editor.vehicle->transform;
    mm_mat4_f64 rotation;
    // The vehicle's rotation is applied after the placement's, so the part turns with the vehicle.
    // The translation is filled in later for each entry by `placed`.
    math_mat4_f64_set_rotation(rotation, math_mat3_mul(math_mat3_from_mat4_f64(group), editor.placement.matrix));
    const bool grid = editor.render_grid_lines != nullptr && *editor.render_grid_lines;
    const bool arrows = editor.show_editor_only_mesh != nullptr && *editor.show_editor_only_mesh;
    const uint32_t color = packed(editor.paint_color);
    mm_color8 ghost = editor_color_toward(editor.paint_color, {0, 0, 0, 255}, 0.9f);
    // The alpha is set after the blend, whose target has an alpha of 255; set before it, the value
    // would be blended as well.
    ghost.a = 150;
    const microprocessor_definition* design = editor.microcontroller_definition.get();
    const bool microcontroller = component_definition_is_microprocessor(*current);
    const uint32_t count = editor.placement_list.size();
    const mm_vec3_f64& camera = math_mat4_f64_translation(editor.camera.transform);

    for (const vehicle_editor_placement_entry& entry : editor.placement_list)
    {
        if (entry.definition == nullptr)
            continue;
        const component_definition& definition = *entry.definition;
        const c_scene_vehicle_body* body =
            entry.address.body != nullptr ? entry.address.body : editor.vehicle->bodies.get(0);
        // A lone part follows the placement's own position, which can lie between voxels: 3.5
        // along x gives 0.875 m. With several entries that one position cannot serve them all, so
        // each uses its whole voxel address.
        const mm_vec3 v = count == 1 ? editor.placement.position : as_float(entry.address.voxel_position);
        const mm_mat4_f64 m = placed(editor, body, v, rotation);

        c_mesh_render_list main;
        // The mirror matrix stands on the right and so acts on the design before rotation and
        // placement. An ordinary component needs none here, as its definition is already the
        // mirrored variant; only the child's variant has to be chosen by the flags.
        if (microcontroller)
            vehicle_editor_add_microcontroller_preview(
                editor, shapes, main, design, math_mat4_f64_mul(m, math_mat4_f64_from_mat4(current->mirror_matrix)),
                grid, color, color, color, current->mirror_parity);
        else
            draw_definition(editor, shapes, main, definition, m, grid, arrows, color, definition.child_name,
                            current->mirror_flags, definition.voxel_location_child);
        // Added before the symmetry tests, so the main preview shows even when one of them skips
        // the ghost.
        add_main_records(editor, lists, main);

        if (editor.symmetry_plane_active == 0)
            continue;
        const component_definition& mirrored = variant_of(definition, editor.mirror_variant(definition));
        // While several parts are placed at once, they all share the drag's start as anchor; a
        // lone part is its own.
        const vehicle_voxel_address& anchor = count > 1 ? editor.drag_place_start : entry.address;
        vehicle_voxel_address image;
        // `image` is used only after success; on failure the entry keeps its main preview and gets
        // no ghost.
        if (!editor.mirror_placement(definition, design, entry.address, anchor, image))
            continue;
        // A ghost inside the drag box would lie among the parts of the drag itself, so it is left
        // out.
        if (editor.is_in_drag_box(image.voxel_position))
            continue;
        // The rotation is the same as for the main preview; the mirroring comes from the variant,
        // not from this matrix. An image without a body is placed in the entry's body.
        const mm_mat4_f64 m2 = placed(editor, image.body != nullptr ? image.body : body,
                                      as_float(image.voxel_position), rotation);
        c_mesh_render_list mirror;
        // The child's name is taken from the entry's definition, but its variant and offset from
        // the mirrored one, so the child lands on the mirrored side of its parent.
        if (component_definition_is_microprocessor(*current))
            vehicle_editor_add_microcontroller_preview(
                editor, shapes, mirror, design,
                math_mat4_f64_mul(m2, math_mat4_f64_from_mat4(mirrored.mirror_matrix)), grid, color, color, color,
                mirrored.mirror_parity);
        else
            draw_definition(editor, shapes, mirror, mirrored, m2, grid, arrows, color, definition.child_name,
                            mirrored.mirror_flags, mirrored.voxel_location_child);
        // Every record goes in as glass whatever its material, with the ghost colour in place of
        // its own, so opaque parts of the mirrored image are see-through too.
        for (const mesh_draw_record& r : mirror.meshes)
            lists.add_glass_mesh(camera, editor_record_geometry(r), r.first_index, r.index_count, r.world, r.world,
                                 r.world_bounds, preview_light, packed(ghost),
                                 r.flags[editor_record_flag::mirrored]);
    }
}
