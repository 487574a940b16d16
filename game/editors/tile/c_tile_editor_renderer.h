#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_material.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/render/materials/c_material_depth.h"
#include "game/render/materials/c_material_downsample_depth.h"
#include "game/render/materials/c_material_fxaa.h"
#include "game/render/materials/c_material_light.h"
#include "game/render/materials/c_material_light_omni.h"
#include "game/render/materials/c_material_light_tube.h"
#include "game/render/materials/c_material_opaque.h"
#include "game/render/materials/c_material_ssao.h"
#include "game/render/materials/c_material_ssao_blur.h"
#include "game/render/materials/c_material_tonemap.h"
#include "game/render/materials/c_material_water.h"

#include <cstdint>

class c_persistent_data_graphics;
class c_render_draw_lists;
class c_tile_map_geometry;
class mm_image;
class mm_platform_api;
class mm_string;
class mm_file_system;
class c_resource_manager_deferred;
class c_scene_tile_definition;
class c_scene_ocean;
class c_scene_vehicle_group;
struct view_frustum;
class mm_platform_base;

// Top-down height of a tile for its map bake: the program writes a height code into red.
class c_material_tile_heightmap_pass : public mm_material
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* max_height = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_mat4& view_projection) const;
    // The index range (all of it for a count of 0) with positions at 0 of 28-byte vertices.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              float height_limit) const;
};

// Top-down land colour of a tile for its map bake: the vertex colours as they are.
class c_material_tile_land_pass : public mm_material
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_mat4& view_projection) const;
    // As the height pass, with the colour as four bytes at 12.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world) const;
};

// The tile editor's own small deferred renderer: one sunlit, shadowed view of the edited
// tile with its lights and the ocean, drawn with the game's materials into targets of its
// own. Resources are requested once on the load worker; the managers build them on the
// main thread.
class c_tile_editor_renderer
{
public:
    static constexpr uint32_t marker_mesh_count = 74;
    static constexpr uint32_t mineral_mesh_count = 12;
    static constexpr uint32_t shadow_atlas_size = 1024;
    static constexpr int32_t cascade_size = 512;

    uint8_t map_render = 0;
    c_material_depth depth_material;
    c_material_depth shadow_material;
    c_material_downsample_depth downsample_material;
    c_material_opaque opaque_material;
    c_material_tonemap tonemap_material;
    c_material_ssao ssao_material;
    c_material_ssao_blur ssao_blur_materials[2];
    c_material_fxaa fxaa_material;
    c_material_light light_material;
    c_material_light_omni omni_material;
    c_material_light_tube tube_material;
    c_material_water water_material;
    c_material_tile_heightmap_pass height_pass_material;
    c_material_tile_land_pass land_pass_material;
    mm_material_basic basic_material;
    mm_resource_target* light_target = nullptr;
    mm_resource_target* tonemap_target = nullptr;
    mm_resource_target_mipmapped* depth_target = nullptr;
    mm_resource_target* occlusion_target = nullptr;
    mm_resource_target_multiple* gbuffer_target = nullptr;
    mm_resource_target* shadow_target = nullptr;
    int32_t cascade_sizes[4] = {};
    mm_drawable_geometry_quad<mm_vf_pos_uv> quad;
    mm_camera_orthographic quad_camera;
    mm_shared_data<c_resource_mesh> mesh_sphere;
    mm_shared_data<c_resource_mesh> mesh_cube;
    mm_shared_data<c_resource_mesh> mesh_cylinder;
    mm_shared_data<c_resource_mesh> mesh_arrow;
    mm_shared_data<c_resource_mesh> marker_meshes[marker_mesh_count];
    mm_shared_data<c_resource_mesh> mineral_meshes[mineral_mesh_count];
    mm_shared_data<c_resource_mesh> tree_mesh;
    uint32_t ambient_color_low = 0xffffffffu;
    uint32_t ambient_color_high = 0xffffffffu;
    uint8_t show_wireframe = 1;

    c_tile_editor_renderer();

    // Once per editor load, on the load worker: materials, programs, targets at the window
    // size, the quad and its camera, and every mesh. Makes no GL call.
    void create_resources(mm_platform_base& platform, c_resource_manager_deferred& deferred,
                          mm_resource_manager& resources, const c_persistent_data_graphics& graphics);
    // Every fixed step: the window-sized targets follow the framebuffer, recreated only when
    // its size changed. The shadow atlas never changes.
    void update_targets(mm_platform_base& platform, mm_resource_manager& resources);
    // The tile's lit lights of the current seasons, its static meshes, the trees, the
    // dynamic markers whose mesh is ready and the arrows of edit areas, tile markers and
    // perches, into a fresh draw-list set.
    void submit_scene(mm_platform_base& platform, const c_scene_tile_definition& definition,
                      const mm_queue<mm_mat4_f64>& trees, const mm_camera_perspective& camera,
                      c_render_draw_lists& lists) const;
    // The submitted set into the window: shadows, g-buffer, sun and sky, point and tube
    // lights, the ocean while draw_ocean is set, tonemapping and antialiasing. The window's
    // depth holds the scene's and the sea's afterwards, for the editor's overlays.
    void render_frame(mm_platform_base& platform, const mm_camera_perspective& editor_camera,
                      const c_scene_ocean& ocean, const c_render_draw_lists& lists, uint8_t draw_ocean);
    // The mesh files the renderer loads that the data lacks, for the build's check.
    static mm_queue<mm_string> missing_mesh_files(mm_file_system& files);
    // An edit area's preview vehicle: each body's chunk meshes that the view can see, and
    // what its blocks draw while the body is within 300 m of the camera.
    static void submit_preview_vehicle(c_scene_vehicle_group& vehicle, const mm_camera_perspective& camera,
                                       const mm_mat4_f64& area_transform, const view_frustum& frustum,
                                       c_render_draw_lists& lists);
    // Every sub-mesh of the handle's mesh into the opaque list, with its world box.
    static void submit_mesh(const mm_shared_data<c_resource_mesh>& mesh, const mm_mat4_f64& world,
                            const mm_mat4_f64& previous_world, float light_factor, c_render_draw_lists& lists,
                            uint32_t color, uint8_t flag, uint8_t wireframe);
    // The tile's map from straight above: its static meshes (every season) drawn into the
    // 1024 x 1024 target with the height program and with the land program, each picture
    // read into `image` and traced into the map's layers. With map_render set, the last
    // traced region is drawn over the target and written to "tile_color.png" in the user
    // folder, with a log line naming it. The image holds the last picture afterwards. Main
    // thread.
    void bake_map_geometry(mm_platform_api& platform, mm_resource_manager& resources,
                           const c_scene_tile_definition& definition, const mm_string& name,
                           mm_resource_target& target, mm_image& image, c_tile_map_geometry& map);

private:
    // Calls visit(path, slot) for every mesh the renderer loads, in request order.
    template <class visit_t>
    void request_meshes(const visit_t& visit);
    void create_window_targets(mm_resource_manager& resources, uint32_t width, uint32_t height);
    void release_window_targets(mm_resource_manager& resources);
    // The ocean's patches around the view into the lit picture, over the scene's depth.
    void draw_water(const mm_camera_perspective& view, const mm_camera_orthographic& sun, const c_scene_ocean& ocean,
                    const c_render_draw_lists& lists);
};

// The mesh file of a dynamic marker's item type, or null for a type without one.
const char* tile_editor_marker_mesh_path(uint32_t item_type);
