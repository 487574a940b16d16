/*
 * Draws the tile editor's 3D view with deferred shading. create_resources prepares the materials,
 * the render targets and the mesh requests, and update_targets rebuilds the window-sized targets
 * when the framebuffer size changes. Each frame, submit_scene turns the tile's objects into
 * records in a c_render_draw_lists, and render_frame takes those lists through shadows, g-buffer,
 * lights, water, tonemapping and antialiasing into the window. The passes share the targets and
 * the global GL state, so each depends on what the ones before it left behind, and their order
 * matters.
 */
#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_gl.h"
#include "game/editors/shared/editor_ocean_level.h"
#include "game/render/frame/renderer_frame_pass.h"
#include "game/render/frame/renderer_frame_rules.h"
#include "game/render/shadows/c_shadow_atlas.h"
#include "game/render/shadows/shadow_cascades.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/view_frustum.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cmath>

namespace
{

constexpr const char* target_name = "mm_resource_target";
constexpr uint32_t format_none = 0;
constexpr uint32_t format_shadow_depth = 2;
// The scene depth is copied into the window's depth for the overlays, and a depth copy
// needs equal formats: the window's is depth with stencil, so these targets' are too.
constexpr uint32_t format_scene_depth = 3;
constexpr uint32_t format_rgba8 = 4;
constexpr uint32_t format_rgba16f = 5;
constexpr uint32_t format_rg16f = 10;
// The downsampled depth keeps one level below its base, which the water reads.
constexpr uint32_t depth_target_levels = 1;

constexpr const char* props_13_to_56[] = {
    "meshes/prop_chair_office.mesh", "meshes/prop_book.mesh", "meshes/prop_bottle.mesh",
    "meshes/prop_fryingpan.mesh", "meshes/prop_mug.mesh", "meshes/prop_saucepan.mesh",
    "meshes/prop_stool_office.mesh", "meshes/prop_telescope.mesh", "meshes/prop_wood.mesh",
    "meshes/prop_bin.mesh", "meshes/prop_book_02.mesh", "meshes/loot.mesh",
    "meshes/prop_barrel_blue.mesh", "meshes/prop_buoyancy_ring.mesh", "meshes/prop_container.mesh",
    "meshes/prop_gas_cannisters.mesh", "meshes/prop_pallet.mesh", "meshes/prop_storage_bin.mesh",
    "meshes/prop_extinguisher.mesh", "meshes/prop_trolley_tools.mesh", "meshes/prop_cafetiere.mesh",
    "meshes/prop_drawers_tools.mesh", "meshes/prop_glass.mesh", "meshes/prop_microwave.mesh",
    "meshes/prop_plate.mesh", "meshes/prop_box_closed.mesh", "meshes/prop_box_open.mesh",
    "meshes/prop_desk_lamp.mesh", "meshes/prop_eraser_board.mesh", "meshes/prop_folder.mesh",
    "meshes/prop_funnel.mesh", "meshes/prop_lamp.mesh", "meshes/prop_microscope.mesh",
    "meshes/prop_notebook.mesh", "meshes/prop_pen_marker.mesh", "meshes/prop_pencil.mesh",
    "meshes/prop_scales.mesh", "meshes/prop_science_beaker.mesh", "meshes/prop_science_cylinder.mesh",
    "meshes/prop_science_flask.mesh", "meshes/prop_tub_01.mesh", "meshes/prop_tub_02.mesh",
    "meshes/prop_filestack.mesh", "meshes/prop_toxic_barrel.mesh"};
// The table is indexed by item type minus 13, so it needs one entry for each of the 44 types from
// 13 to 56. Adding or dropping a path without changing that range stops the build.
static_assert(sizeof(props_13_to_56) / sizeof(props_13_to_56[0]) == 56 - 13 + 1);

// Path i is loaded into mineral_meshes[i], so reordering the paths changes which mesh each slot
// holds. Too many paths fail to compile, but too few would leave null entries at the end.
constexpr const char* mineral_paths[c_tile_editor_renderer::mineral_mesh_count] = {
    "meshes/component_steam_coal.mesh", "meshes/equipment_iron_ore.mesh",
    "meshes/equipment_aluminum_ore.mesh", "meshes/equipment_gold_ore.mesh",
    "meshes/equipment_gold_rich_dirt.mesh", "meshes/equipment_uranium_ore.mesh",
    "meshes/equipment_iron_ingot.mesh", "meshes/equipment_steel_ingot.mesh",
    "meshes/equipment_aluminium_ingot.mesh", "meshes/equipment_impure_gold_ingot.mesh",
    "meshes/equipment_gold_ingot.mesh", "meshes/equipment_uranium_ingot.mesh"};

// The marker types with a mesh, in the order their files are requested.
constexpr uint32_t marker_request_head[] = {2, 4, 3, 5, 9, 10, 11};
// Types 13 to 56 are requested between the head and the tail. Every type in these two lists needs
// a case in tile_editor_marker_mesh_path, or a null path would reach the loader.
constexpr uint32_t marker_request_tail[] = {69, 70};

void request(mm_platform_base& platform, c_resource_manager_deferred& deferred, const char* path,
             mm_shared_data<c_resource_mesh>& holder)
{
    deferred.load_mesh(platform.file_system, mm_string(path), holder);
}

constexpr uint32_t white = 0xffffffffu;
constexpr uint32_t magenta = 0xffff00ffu;
// The point-light pass reads the first as its fog density; the second is carried along.
constexpr float omni_fog_density = 1e-6f;
constexpr float omni_fog_density_underwater = 1e-4f;
// Edit areas of this size preset are invisible helpers: no arrow.
constexpr int32_t edit_area_preset_without_arrow = 5;
// Perch arrows point along the perch's facing: a quarter turn about local y, formed in
// single precision as the rest of the scene's rotations are.
constexpr double perch_arrow_turn = double(-1.5707963705062866f);

// Packed red-lowest (0, 0, 0, 127): the preview vehicle's glass.
constexpr uint32_t glass_color = 0x7f000000u;
constexpr uint32_t all_white[3] = {white, white, white};
constexpr float chunk_emissive_intensity = 5.0f;
// A preview body's blocks draw their moving parts only within 300 m of the camera.
constexpr double preview_detail_distance_squared = 90000.0;

// The cast is unchecked, so the handle must refer to geometry. A null object stays null, which the
// surface chunk code uses to detect that a part lacks a material.
const c_resource_object_geometry* geometry_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

// The view reaches from a quarter of the default near plane to past the water grid's edge.
constexpr float view_near_plane = 0.025f;
constexpr float view_far_plane = 20100.0f;
constexpr float shadow_offset_factor = 5.5f;
constexpr float shadow_offset_units = 1.0f;
constexpr float tonemap_exposure = 3.0f;
constexpr uint32_t sun_pass_water_depth_unit = 5;
// Where the point-light pass reads the water surface's depth.
constexpr uint32_t omni_pass_water_depth_unit = 3;
// The editor's sky, one colour at the horizon and the zenith, in linear light.
mm_vec3 editor_sky()
{
    return color_srgb_to_linear(36.0f / 255.0f, 65.0f / 255.0f, 134.0f / 255.0f);
}
// The water grid: 41 x 41 patches of 64 cells of 3.25 m around the camera.
constexpr int32_t water_grid_reach = 20;
// A patch is 208 m wide, so the whole grid spans 41 x 208 = 8528 m and reaches 4264 m from its
// centre along each axis.
constexpr double water_patch_spacing = 64.0 * 3.25;

void disable_program()
{
    glUseProgram(0);
}

// The transform with its three axis columns scaled and its translation kept.
mm_mat4_f64 scaled_axes(const mm_mat4_f64& m, double factor)
{
    mm_mat4_f64 out = m;
    // Elements 3, 7 and 11 are the bottom row of the matrix and must not be scaled. The loop ends
    // at 12, where the translation begins.
    for (int i = 0; i < 12; ++i)
        if (i % 4 != 3)
            out.m[i] *= factor;
    return out;
}

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing
// the second time. create_window_targets counts on this when update_targets has already released
// everything.
template <class T>
void release_target(mm_resource_manager& resources, T*& target)
{
    if (target != nullptr)
        resources.targets.release(target);
    target = nullptr;
}

} // namespace

// Returns null for a type that has no marker mesh, such as 12 or 57. Type 13 gives the first entry
// of props_13_to_56 and type 56 the last, at index 43.
const char* tile_editor_marker_mesh_path(uint32_t item_type)
{
    switch (item_type)
    {
    case 2: return "meshes/crate.mesh";
    case 3: return "meshes/collectable.mesh";
    case 4: return "meshes/basketball.mesh";
    case 5: return "meshes/tv.mesh";
    case 9: return "meshes/chair_01.mesh";
    case 10: return "meshes/trolley_food.mesh";
    case 11: return "meshes/trolley_medical.mesh";
    case 69: return "meshes/component_steam_coal.mesh";
    case 70: return "meshes/volcano_rock_a.mesh";
    default: break;
    }
    // The lower bound has to be tested before the subtraction: item_type is unsigned, so a smaller
    // type would wrap to a huge index.
    if (item_type >= 13 && item_type <= 56)
        return props_13_to_56[item_type - 13];
    return nullptr;
}

void c_material_tile_heightmap_pass::init(mm_resource_manager& manager)
{
    program = manager.create_program(mm_file_path(mm_file_root_rom, "graphics/shaders/tile_mapping_height_pass"));
    // These strings must match the variable names in the shader, so a rename has to be made on
    // both sides.
    vertex_position_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    max_height = program->add_uniform("max_height");
}

void c_material_tile_land_pass::init(mm_resource_manager& manager)
{
    program = manager.create_program(mm_file_path(mm_file_root_rom, "graphics/shaders/tile_mapping_land_pass"));
    vertex_position_in = program->add_attribute("vertexPosition_in");
    vertex_color_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
}

c_tile_editor_renderer::c_tile_editor_renderer()
{
    // This square covers the whole of clip space, so the quad drawn with this camera fills
    // whichever target is bound.
    quad_camera.set_extents(-1.0f, 1.0f, -1.0f, 1.0f);
}

// Needs a current GL context and a known framebuffer size. It can run again on the same renderer:
// the shadow target is released here and the window targets in create_window_targets before new
// ones are made.
void c_tile_editor_renderer::create_resources(mm_platform_base& platform, c_resource_manager_deferred& deferred,
                                              mm_resource_manager& resources,
                                              const c_persistent_data_graphics& graphics)
{
    depth_material.init(resources, true);
    shadow_material.init(resources, false);
    downsample_material.init(resources);
    opaque_material.init(resources, graphics);
    tonemap_material.init(resources);
    ssao_material.init(resources, graphics.ssao_quality);
    ssao_blur_materials[0].init(resources, true);
    ssao_blur_materials[1].init(resources, false);
    fxaa_material.init(resources);
    light_material.init(resources, graphics);
    omni_material.init(resources);
    tube_material.init(resources);
    water_material.init(resources, graphics);

    height_pass_material.init(resources);
    land_pass_material.init(resources);
    basic_material.init(resources);

    // A second load of the same renderer replaces its targets rather than leaking them.
    release_target(resources, shadow_target);
    shadow_target = resources.create_target(shadow_atlas_size, shadow_atlas_size, format_rgba8, format_shadow_depth,
                                            target_name);
    // All four cascades start at the same size. render_frame reads the sizes again each frame,
    // both to fit the cascades and to lay out the atlas.
    for (int32_t& size : cascade_sizes)
        size = cascade_size;
    create_window_targets(resources, platform.framebuffer_width, platform.framebuffer_height);

    renderer_fill_fullscreen_quad(quad, resources);
    renderer_update_fullscreen_camera(quad_camera);

    // Loading is deferred, so a slot may still be empty when frames are drawn. The submit and draw
    // code therefore checks for missing meshes instead of relying on this call.
    request_meshes([&](const char* path, mm_shared_data<c_resource_mesh>& slot) {
        request(platform, deferred, path, slot);
    });

    ambient_color_low = 0xff323232u;
    ambient_color_high = 0xff8c9682u;
}

// The one list that pairs each mesh path with the slot it belongs in. create_resources uses it to
// load and missing_mesh_files to check, so a mesh added here is covered by both. Each type visited
// has a path, so the visitor is never given null; marker slots for other types stay empty.
template <class visit_t>
void c_tile_editor_renderer::request_meshes(const visit_t& visit)
{
    visit("meshes/sky_sphere.mesh", mesh_sphere);
    visit("meshes/unit_cube.mesh", mesh_cube);
    visit("meshes/unit_cylinder.mesh", mesh_cylinder);
    visit("meshes/editor_arrow.mesh", mesh_arrow);
    for (uint32_t type : marker_request_head)
        visit(tile_editor_marker_mesh_path(type), marker_meshes[type]);
    for (uint32_t type = 13; type <= 56; ++type)
        visit(tile_editor_marker_mesh_path(type), marker_meshes[type]);
    for (uint32_t type : marker_request_tail)
        visit(tile_editor_marker_mesh_path(type), marker_meshes[type]);
    for (uint32_t i = 0; i < mineral_mesh_count; ++i)
        visit(mineral_paths[i], mineral_meshes[i]);
    visit("meshes/trees/fir_tree.mesh", tree_mesh);
}

// Returns the requested paths that are absent from the rom root, in request order. A file used by
// two slots appears twice: the steam coal mesh is both marker 69 and the first mineral.
mm_queue<mm_string> c_tile_editor_renderer::missing_mesh_files(mm_file_system& files)
{
    mm_queue<mm_string> missing;
    // This temporary renderer only supplies slots for the visitor's signature. The visitor ignores
    // them, so no mesh is loaded.
    c_tile_editor_renderer table;
    table.request_meshes([&](const char* path, mm_shared_data<c_resource_mesh>&) {
        if (files.is_missing(mm_file_path(mm_file_root_rom, path)))
            missing.push_back(mm_string(path));
    });
    return missing;
}

// Call before drawing whenever the framebuffer may have changed size; it returns early if nothing
// has to change. It also creates the targets if there are none yet.
void c_tile_editor_renderer::update_targets(mm_platform_base& platform, mm_resource_manager& resources)
{
    const uint32_t width = platform.framebuffer_width;
    const uint32_t height = platform.framebuffer_height;
    // Targets store a zero size as 1, so a zero-sized window compares by what it would make.
    const uint32_t stored_width = width == 0 ? 1 : width;
    const uint32_t stored_height = height == 0 ? 1 : height;
    // The light target stands for all the window targets, since they are created together at one
    // size. For a 0 x 0 window the stored size is 1 x 1, so without the adjustment above the
    // targets would be rebuilt on every call.
    if (light_target != nullptr && light_target->width == stored_width && light_target->height == stored_height)
        return;
    release_window_targets(resources);
    create_window_targets(resources, width, height);
}

void c_tile_editor_renderer::create_window_targets(mm_resource_manager& resources, uint32_t width, uint32_t height)
{
    // Does nothing after update_targets, which has just released them, but is needed when
    // create_resources runs a second time.
    release_window_targets(resources);
    light_target = resources.create_target(width, height, format_rgba16f, format_scene_depth, target_name);
    tonemap_target = resources.create_target(width, height, format_rgba16f, format_none, target_name);
    // Used for two things in a frame: first as the white occlusion input of the lights, then in
    // draw_water as the copy of the lit picture. For that copy it has the same size and colour
    // format as light_target.
    occlusion_target = resources.create_target(width, height, format_rgba16f, format_none, target_name);
    depth_target = resources.create_target_mipmapped(width, height, depth_target_levels, target_name);
    gbuffer_target = resources.create_target_multiple(width, height, format_scene_depth, target_name);
    // The order of these calls sets the order of the colour buffers, which the shaders that write
    // and read the g-buffer have to agree with.
    gbuffer_target->add_color_attachment(format_rgba16f);
    gbuffer_target->add_color_attachment(format_rgba8);
    gbuffer_target->add_color_attachment(format_rg16f);
}

void c_tile_editor_renderer::release_window_targets(mm_resource_manager& resources)
{
    release_target(resources, light_target);
    release_target(resources, tonemap_target);
    release_target(resources, depth_target);
    release_target(resources, occlusion_target);
    release_target(resources, gbuffer_target);
}

// Adds one opaque record per mesh part, each with its own world-space bounds, and adds nothing
// while the mesh is absent. The same colour goes into every override slot.
void c_tile_editor_renderer::submit_mesh(const mm_shared_data<c_resource_mesh>& mesh, const mm_mat4_f64& world,
                                         const mm_mat4_f64& previous_world, float light_factor,
                                         c_render_draw_lists& lists, uint32_t color, uint8_t flag,
                                         uint8_t wireframe)
{
    const c_resource_mesh* m = mesh.get();
    if (m == nullptr)
        return;
    for (uint32_t i = 0; i < m->parts.count; ++i)
    {
        const c_resource_mesh_part& part = m->parts.data[i];
        const auto* geometry = static_cast<const c_resource_object_geometry*>(part.geometry.object);
        // This refers to the record just added, so fill it in completely before adding the next
        // part, as the list may then move its storage.
        c_render_mesh_instance& r =
            lists.add_opaque_mesh(geometry, 0, 0, world, previous_world, math_aabb_f64_transform(world, part.bounds));
        r.light_factor = light_factor;
        for (uint32_t& word : r.override_colors)
            word = color;
        r.preview = 0;
        r.force_color = flag;
        r.disable_color_replace = 0;
        r.wireframe = wireframe;
    }
}

// Fills the lists for one frame without touching GL. The editor has no motion to report, so the
// view and every object give their current transform as the previous one too. Lights and static
// meshes outside the current season are left out.
void c_tile_editor_renderer::submit_scene(mm_platform_base& platform, const c_scene_tile_definition& definition,
                                          const mm_queue<mm_mat4_f64>& trees, const mm_camera_perspective& camera,
                                          c_render_draw_lists& lists) const
{
    lists.view.view_transform = camera.transform;
    lists.view.previous_view_transform = camera.transform;
    const uint32_t seasons = game_settings_get_season_flags();
    // Only the preview vehicles are tested against the frustum; everything else is submitted
    // wherever it stands.
    view_frustum frustum;
    frustum_from_camera(frustum, platform.aspect, camera);

    for (uint32_t i = 0; i < definition.lights_omni.size(); ++i)
    {
        c_scene_object_light_omni* light = definition.lights_omni.get(i);
        if (!light->is_on || !light->is_in_season(seasons))
            continue;
        const mm_vec3_f64 at = light->get_position();
        lists.add_light(at, at, light->color, light->radius, omni_fog_density, omni_fog_density_underwater,
                        uint8_t(light->is_render_halo), 0);
    }
    for (uint32_t i = 0; i < definition.lights_tube.size(); ++i)
    {
        const c_scene_object_light_tube* light = definition.lights_tube.get(i);
        if (!light->is_on || !light->is_in_season(seasons))
            continue;
        lists.add_tube_light(light->transform, light->length, light->radius, light->color);
    }
    for (uint32_t i = 0; i < definition.meshes.size(); ++i)
    {
        const c_scene_object_static_mesh* mesh = definition.meshes.get(i);
        if (!mesh->is_in_season(seasons))
            continue;
        submit_mesh(mesh->mesh, mesh->transform, mesh->transform, 1.0f, lists, white, 0, show_wireframe);
    }
    for (uint32_t i = 0; i < trees.size(); ++i)
        submit_mesh(tree_mesh, trees.get(i), trees.get(i), 1.0f, lists, white, 0, 0);
    for (uint32_t i = 0; i < definition.dynamic_markers.size(); ++i)
    {
        const c_scene_object_dynamic_marker* marker = definition.dynamic_markers.get(i);
        // item_type is signed and indexes an array, so both ends are checked first. A type inside
        // the range can still have an empty slot, or a mesh that hasn't finished loading, and is
        // skipped just below.
        if (marker->item_type < 0 || marker->item_type >= int32_t(marker_mesh_count))
            continue;
        const c_resource_mesh* mesh = marker_meshes[marker->item_type].get();
        if (mesh == nullptr || mesh->loaded == 0)
            continue;
        submit_mesh(marker_meshes[marker->item_type], marker->transform, marker->transform, 1.0f, lists, white, 0,
                    0);
    }
    for (uint32_t i = 0; i < definition.edit_areas.size(); ++i)
    {
        const c_scene_object_edit_grid* area = definition.edit_areas.get(i);
        // The scaling applies to the arrow alone. The preview vehicle further down gets the area's
        // own transform, or it would come out ten times too large.
        const mm_mat4_f64 world = scaled_axes(area->transform, 10.0);
        if (area->grid_size != edit_area_preset_without_arrow)
            submit_mesh(mesh_arrow, world, world, 1.0f, lists,
                        area->grid_size == c_scene_object_edit_grid::grid_size_custom ? magenta : white, 1, 0);
        // This is independent of the arrow: an area whose preset hides the arrow can still show
        // its vehicle.
        if (area->is_static && area->preview_vehicle != nullptr)
            submit_preview_vehicle(*area->preview_vehicle, camera, area->transform, frustum, lists);
    }
    for (uint32_t i = 0; i < definition.tile_markers.size(); ++i)
    {
        const mm_mat4_f64 world = scaled_axes(definition.tile_markers.get(i)->transform, 0.5);
        submit_mesh(mesh_arrow, world, world, 1.0f, lists, white, 0, 0);
    }
    for (uint32_t i = 0; i < definition.perches.size(); ++i)
    {
        mm_mat4_f64 turn = math_mat4_f64_make_identity();
        math_mat4_f64_set_rotation_y(turn, perch_arrow_turn);
        // With the turn on the right, it is applied in the perch's own space before the perch is
        // placed. On the other side it would swing the perch around the world origin.
        const mm_mat4_f64 world = math_mat4_f64_mul(definition.perches.get(i)->transform, turn);
        submit_mesh(mesh_arrow, world, world, 1.0f, lists, white, 0, 0);
    }
}

// Adds a vehicle in two stages for each body: first the surface chunks at any distance, then, for
// bodies near the camera, whatever the body's own draw call yields. The vehicle is placed relative
// to the edit area, so moving the area moves the vehicle.
void c_tile_editor_renderer::submit_preview_vehicle(c_scene_vehicle_group& vehicle, const mm_camera_perspective& camera,
                                                    const mm_mat4_f64& area_transform, const view_frustum& frustum,
                                                    c_render_draw_lists& lists)
{
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        const mm_mat4_f64 world = math_mat4_f64_mul(area_transform, math_mat4_f64_from_mat4(body->local_transform));
        for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
            {
                // The depth record is added before the frustum test and so exists for parts
                // outside the view as well. The colour records below are added for parts in view
                // only.
                const mm_aabb_f64 box = math_aabb_f64_transform(world, part->bounds);
                const c_resource_object_geometry* opaque = geometry_of(part->geometry[0]);
                if (opaque != nullptr)
                    lists.add_depth_mesh(opaque, 0, 0, world, world, box, 0);
                if (!frustum_overlaps_box(frustum, box))
                    continue;
                if (opaque != nullptr)
                    lists.add_damageable_mesh(opaque, 0, 0, world, world, box, 1.0f, all_white, 0);
                // Slot 0 of a part holds its opaque geometry, slot 1 its glass and slot 2 its
                // glow. Any of them may be absent, so each is tested on its own.
                if (const c_resource_object_geometry* glass = geometry_of(part->geometry[1]))
                    lists.add_glass_mesh(eye, glass, 0, 0, world, world, box, 1.0f, glass_color, 0);
                if (const c_resource_object_geometry* glow = geometry_of(part->geometry[2]))
                    lists.add_additive_mesh(eye, glow, 0, 0, world, world, box, 1.0f, white,
                                            chunk_emissive_intensity, 0, 0);
            }

        const mm_vec3_f64& at = math_mat4_f64_translation(world);
        const double dx = eye.x - at.x, dy = eye.y - at.y, dz = eye.z - at.z;
        // Compares squared distances from the camera to the body's origin, which saves a square
        // root. A body exactly 300 m away is already left out, since 300 x 300 = 90000 meets the
        // limit.
        if (dx * dx + dy * dy + dz * dz >= preview_detail_distance_squared)
            continue;
        // A fresh list for each body, so the loop below never sees records of the body before it.
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.draw_moving_parts = true;
        mm_queue<track_link_instance> track_links;
        body->draw(list, track_links, world, world, args, nullptr, false);
        for (const mesh_draw_record& r : list.meshes)
        {
            const c_resource_object_geometry* mesh = geometry_of(r.geometry);
            const uint8_t front_face = r.flags[mesh_draw_record::flag_no_cull];
            // Sorts the records into the lists by material class and drops a class not named here.
            // An opaque record can give up to three entries: the damageable mesh, the damaged one
            // when extra_pass is set, and the depth mesh.
            switch (r.material_class)
            {
            case mesh_draw_record::material_opaque:
                lists.add_damageable_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                          r.world_bounds, 1.0f, r.colors, front_face);
                if (r.extra_pass != 0)
                    lists.add_damaged_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                           r.world_bounds, front_face);
                lists.add_depth_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds, 0);
                break;
            case mesh_draw_record::material_glass:
                lists.add_glass_mesh(eye, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                     r.world_bounds, 1.0f, glass_color, front_face);
                break;
            case mesh_draw_record::material_additive:
                lists.add_additive_mesh(eye, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                        r.world_bounds, 1.0f, r.colors[0], r.intensity, front_face, r.flags[1]);
                break;
            case mesh_draw_record::material_animated:
                lists.add_animated_vertices_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, 1.0f,
                                                 r.colors[0], front_face);
                break;
            default:
                break;
            }
        }
    }
}

// The sea goes into the lit picture before it is tonemapped, as the game draws it, seeing the
// scene through a copy of it: drawn into the finished window it came out in the light's own
// units, a near-black veil through which the sea floor showed as if dry.
void c_tile_editor_renderer::draw_water(const mm_camera_perspective& view, const mm_camera_orthographic& sun,
                                        const c_scene_ocean& ocean, const c_render_draw_lists& lists)
{
    // A texture can't be reliably sampled while it is attached to the framebuffer being drawn to,
    // so the water reads this colour copy. The occlusion values it overwrites are no longer
    // needed, as the lights are done by now.
    light_target->blit_to(occlusion_target, true, false, false);
    // The copy may leave another framebuffer bound, so the target and its viewport are set again
    // before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, light_target->gl_framebuffer);
    glViewport(0, 0, GLsizei(light_target->width), GLsizei(light_target->height));
    // The test runs against the scene depth that render_frame copied into light_target, so land in
    // front hides the sea. Depth writes are on as well, which puts the water's surface into the
    // depth later copied to the window.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const mm_vec3 sky = editor_sky();
    const mm_vec3 one{1.0f, 1.0f, 1.0f};
    const mm_vec3 zero{};
    const mm_vec3_f64& eye_f64 = math_mat4_f64_translation(view.transform);
    const mm_vec3 underwater{0.05f, 0.08f, 0.1f};
    water_material.bind(view, sun, *occlusion_target, depth_target->color.gl_name, nullptr, sky, sky, underwater, 1e-6f,
                        0.0f, zero, 1.0f, one, 0, 0.0f, zero, 0.0f, 0.0f, lists.origin);
    // Snaps the grid to the patch centre nearest the camera: at x = 300, 300 / 208 + 0.5 is about
    // 1.94, which floors to 1 and gives 208. The grid moves in whole patches, so its vertices keep
    // their world positions; following the camera smoothly would make them slide through the
    // waves.
    const double centre_x = std::floor(eye_f64.x / water_patch_spacing + 0.5) * water_patch_spacing;
    const double centre_z = std::floor(eye_f64.z / water_patch_spacing + 0.5) * water_patch_spacing;
    for (int32_t i = -water_grid_reach; i <= water_grid_reach; ++i)
        for (int32_t j = -water_grid_reach; j <= water_grid_reach; ++j)
        {
            const mm_vec3_f64 at{centre_x + double(i) * water_patch_spacing, 0.0,
                                 centre_z + double(j) * water_patch_spacing};
            const double dx = at.x - eye_f64.x, dy = at.y - eye_f64.y, dz = at.z - eye_f64.z;
            // The detail level comes from the distance to the patch centre, height included, so a
            // camera high above the sea gets the level for that distance even directly below it.
            const uint32_t level = editor_ocean_level(dx * dx + dy * dy + dz * dz);
            const mm_resource_geometry* patch = frame_geometry(ocean.geometry[level]);
            if (patch == nullptr)
                continue;
            mm_mat4 world = math_mat4_make_identity();
            math_mat4_translation(world) = {float(at.x), float(at.y), float(at.z)};
            water_material.draw(*patch, world);
        }
    water_material.unbind();
    // Turns depth off again for the full-screen passes that follow.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

// Draws one frame from lists filled by submit_scene. The order is fixed by what the passes read:
// shadows and g-buffer come before the lights, the lights before the water, and the water before
// tonemapping. It draws nothing until create_resources has made the targets.
void c_tile_editor_renderer::render_frame(mm_platform_base& platform, const mm_camera_perspective& editor_camera,
                                          const c_scene_ocean& ocean, const c_render_draw_lists& lists,
                                          uint8_t draw_ocean)
{
    if (light_target == nullptr || gbuffer_target == nullptr || shadow_target == nullptr)
        return;
    const float aspect = platform.aspect;
    // Selects texture unit 0 again afterwards, so that later texture binds don't land on the
    // water's unit. It has to be called after a material's bind, which may set that unit itself.
    const auto bind_scene_depth_as_water = [this](uint32_t unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, gbuffer_target->depth.gl_name);
        glActiveTexture(GL_TEXTURE0);
    };

    // A copy of the editor camera with near and far planes of its own. update must follow the
    // assignments because the matrices used below are worked out from them.
    mm_camera_perspective view;
    view.transform = editor_camera.transform;
    view.field_of_view = editor_camera.field_of_view;
    view.near_plane = view_near_plane;
    view.far_plane = view_far_plane;
    view.update(aspect);

    mm_camera_orthographic sun;
    sun_camera_build(sun, lists, view);

    // The quadrant sizes passed to the split computation are the same ones given to the atlas
    // below. If they differed, the cascades would be fitted for a resolution other than the one
    // they are drawn at.
    c_shadow_cascade cascades[4];
    const uint32_t quadrants[4] = {uint32_t(cascade_sizes[0]), uint32_t(cascade_sizes[1]), uint32_t(cascade_sizes[2]),
                                   uint32_t(cascade_sizes[3])};
    shadow_cascades_compute_splits(cascades, view, sun, quadrants, aspect);

    // Shadows: the set's shadow casters (empty here) and the opaque meshes.
    c_shadow_atlas atlas;
    atlas.target = shadow_target;
    for (uint32_t i = 0; i < 4; ++i)
        atlas.quadrant_size[i] = quadrants[i];
    // The shadow and g-buffer passes need the depth test, whatever the window was left with.
    glEnable(GL_DEPTH_TEST);
    // Clears obey the depth mask, so writes have to be on before a depth buffer is cleared, not
    // just before drawing.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that surfaces don't shadow
    // themselves through rounding. The offset is switched off before the g-buffer, whose depths
    // must be exact.
    glPolygonOffset(shadow_offset_factor, shadow_offset_units);
    // Each mesh is drawn into all four cascades without a visibility test, so this pass costs four
    // draws per record. Geometry that isn't available yet is skipped.
    for (uint32_t i = 0; i < 4; ++i)
    {
        shadow_atlas_select_quadrant(atlas, i);
        shadow_material.bind(cascades[i].camera.view_projection);
        for (const c_render_shadow_caster& r : lists.shadow_casters)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                shadow_material.draw(*g, r.first_index, r.index_count, r.transform);
        for (const c_render_mesh_instance& r : lists.opaque_meshes)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                shadow_material.draw(*g, r.first_index, r.index_count, r.transform);
        shadow_material.unbind();
    }

    // G-buffer.
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Colour clears obey the colour mask, so all channels are opened before the g-buffer is
    // cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    gbuffer_target->bind_and_clear_buffers(true, true, false);
    opaque_material.bind(view, view.view_projection, math_mat4_make_identity());
    // Both lists go through the same material into the same g-buffer, and the depth test settles
    // which surface is in front, so their order doesn't affect the picture.
    for (const mm_queue<c_render_mesh_instance>* list : {&lists.opaque_meshes, &lists.damageable_meshes})
        for (const c_render_mesh_instance& r : *list)
            if (const mm_resource_geometry* g = frame_geometry(r.mesh))
                opaque_material.draw(*g, r.first_index, r.index_count, r.transform, r.transform, r.previous_transform,
                                     r.light_factor, white, white, white, 0, 0, 0, r.wireframe);
    opaque_material.unbind();

    // The sun pass covers the screen with a quad, which must neither be rejected by depth nor
    // write any.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // White means nothing is occluded. The lights read this target, which otherwise still holds
    // the picture left there by the previous frame's water.
    occlusion_target->bind_and_clear(mm_color8{255, 255, 255, 255}, false);
    light_target->bind_and_clear_buffers(true, true, false);

    // Sun and sky.
    const mm_vec3 sky = editor_sky();
    const mm_vec3 one{1.0f, 1.0f, 1.0f};
    const mm_vec3 zero{};
    const mm_vec3_f64& eye_f64 = math_mat4_f64_translation(view.transform);
    const mm_vec3 eye{float(eye_f64.x), float(eye_f64.y), float(eye_f64.z)};
    light_material.bind(quad_camera, view, sun, cascades, atlas, sky, sky, ambient_color_low, ambient_color_high, one,
                        1.0f, 1e-6f, 0, zero, 0.0f, zero, *gbuffer_target, occlusion_target, nullptr, eye, 0,
                        mm_vec3_f64{});
    // The ocean is drawn after the lights, so nothing is under water for them: the scene's own
    // depth as the water's says so. An empty unit would read as water at the near plane and
    // drown every surface in the (black) underwater colour.
    bind_scene_depth_as_water(sun_pass_water_depth_unit);
    // Drawn with blending still off, so it replaces the target's contents and becomes the base to
    // which the other lights are added.
    light_material.draw_fullscreen(quad);
    light_material.unbind();

    // Point lights, added over the sun. With no depth test, the spheres' back faces cover
    // exactly the pixels they light, whether the camera is outside a sphere or inside it.
    glEnable(GL_BLEND);
    // Adds each light to what is already there, weighted by its alpha, so overlapping lights build
    // up in any order.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    const mm_resource_geometry* sphere = frame_shared_mesh(mesh_sphere);
    omni_material.bind(view, view, *gbuffer_target, *occlusion_target, lists.underwater_color, lists.sky_color_horizon,
                       lists.sky_color_zenith, 0);
    // The occlusion target it was given has no depth to read as the water's.
    bind_scene_depth_as_water(omni_pass_water_depth_unit);
    // The mesh may still be loading. The lights are then left out, while the material is still
    // bound and unbound in pairs.
    if (sphere != nullptr)
        for (const c_render_light_record& r : lists.lights)
        {
            mm_mat4 world = math_mat4_make_identity();
            // Scales the sphere to the light's range, so that only pixels within its reach run the
            // lighting shader.
            world.m[0] = world.m[5] = world.m[10] = r.range;
            math_mat4_translation(world) = r.start;
            omni_material.draw(*sphere, world, r.start.x, r.start.y, r.start.z, r.color, r.range, r.fog_density, r.halo);
        }
    omni_material.unbind();

    // Tube lights: from inside a volume only its back faces show.
    tube_material.bind(view, view, *gbuffer_target);
    // The centre of the near plane is tested instead of the eye, because faces between the two are
    // clipped. A volume can lose its near side that way while the eye is still just outside it.
    const mm_vec3 near_point{eye.x + view.forward.x * view.near_plane, eye.y + view.forward.y * view.near_plane,
                             eye.z + view.forward.z * view.near_plane};
    if (sphere != nullptr)
        for (const c_render_tube_light_record& r : lists.tube_lights)
        {
            const mm_vec3 local = math_mat4_inverse_transform_point(r.transform, near_point);
            if (tube_light_camera_inside(local, r.length, r.range))
            {
                glDisable(GL_DEPTH_TEST);
                glCullFace(GL_BACK);
            }
            else
            {
                glEnable(GL_DEPTH_TEST);
                glCullFace(GL_FRONT);
            }
            glDepthMask(GL_FALSE);
            mm_mat4 scale = math_mat4_make_identity();
            // Stretches the sphere along the tube's local z axis: a range of 2 and a length of 10
            // give a scale of (2, 2, 12). It is multiplied on the right, so the stretch happens
            // before the tube's rotation.
            math_mat4_set_scale(scale, r.range, r.range, r.range + r.length);
            tube_material.draw(*sphere, math_mat4_mul(r.transform, scale), r.start, r.end, r.range, r.color);
        }
    tube_material.unbind();
    // Resets the culling that the light volumes changed; if front faces stayed culled, the
    // full-screen quads could vanish.
    glCullFace(GL_BACK);

    // Normal alpha blending is restored here although blending is switched off at once: the end of
    // the frame enables it again and relies on this function.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // Gives light_target the scene's depth. The water's depth test needs it, and so does the copy
    // to the window at the end of the frame.
    gbuffer_target->blit_to(light_target, false, true, false);

    // Depth downsampling for the water.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The target and its viewport are set by hand here, as the material is given only the quad and
    // the source.
    glBindFramebuffer(GL_FRAMEBUFFER, depth_target->gl_framebuffer);
    glViewport(0, 0, GLsizei(depth_target->width), GLsizei(depth_target->height));
    // Along each pixel's ray, as the sea measures the water over the ground: across the
    // axis's distance the sea floor seen from afar lay under no water at all.
    downsample_material.bind(quad_camera, view, true);
    downsample_material.apply(quad, *gbuffer_target);
    downsample_material.unbind();
    // Has to follow the draw above, since the smaller level is computed from the base.
    depth_target->generate_mipmaps();

    if (draw_ocean != 0)
        draw_water(view, sun, ocean, lists);

    // Tonemapping.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The scene is still in linear light up to this point. From here on it is the tonemapped
    // picture that gets passed along, so anything that should be exposed with the scene has to be
    // drawn earlier.
    tonemap_target->bind_and_clear_buffers(true, false, false);
    render_colour_grading grading;
    grading.color_mode = 0;
    grading.color_mode_factor = 1.0f;
    grading.exposure = tonemap_exposure;
    grading.has_film_grain = 0;
    grading.grain_strength = 0.1f;
    grading.vignette_mode = 0;
    grading.vignette_color = mm_color8{255, 255, 255, 255};
    grading.vignette_distance_threshold = 0.8f;
    grading.vignette_strength = 1.0f;
    grading.contrast = 1.0f;
    tonemap_material.apply(aspect, quad_camera, grading);
    // The draw call takes a list of bloom targets, and the editor makes none, so it gets an empty
    // one.
    const mm_queue<mm_resource_target*> no_bloom;
    tonemap_material.draw(quad, *light_target, no_bloom);
    tonemap_material.unbind();

    // Antialiased into the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Earlier passes set the viewport to their own targets, so it is set back to the window's size
    // here.
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    fxaa_material.bind(quad_camera);
    // Reads the tonemapped picture, because edges are best smoothed on the values that reach the
    // screen, where very bright pixels have already been brought into range.
    fxaa_material.apply(quad, *tonemap_target);
    fxaa_material.unbind();

    // A null destination stands for the window. Only depth is copied, the sea's included if it was
    // drawn, so overlays drawn later are hidden by whatever lies in front of them.
    light_target->blit_to(nullptr, false, true, false);
    // Leaves the state for whatever is drawn over the scene: depth test and writes on, alpha
    // blending on and no shader program bound.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    disable_program();
}
