#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One mesh for the renderer to draw: a run of a geometry's indices placed in the world.
struct mesh_draw_record
{
    // 0 opaque, 1 glass, 2 additive, 3 animated vertices.
    enum e_material_class : uint32_t
    {
        material_opaque = 0,
        material_glass = 1,
        material_additive = 2,
        material_animated = 3,
    };
    // Index of the flag byte that draws the record without back-face culling.
    static constexpr uint32_t flag_no_cull = 2;

    // Not owned: the geometry stays with whoever made it.
    c_resource_handle geometry;
    mm_mat4_f64 world;
    // For motion vectors.
    mm_mat4_f64 previous_world;
    uint16_t first_index = 0;
    uint16_t index_count = 0;
    uint32_t material_class = material_opaque;
    // Opaque meshes take all three (the paint colours); additive ones the first. 0xAABBGGRR.
    uint32_t colors[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint8_t flags[5] = {};
    // Brightness of an additive mesh.
    float intensity = 0.0f;
    // Set: an opaque record is drawn once more into one further list.
    uint8_t extra_pass = 0;
    mm_aabb_f64 world_bounds{};
};

// A laser beam running along its transform's second axis for `length` metres.
struct laser_beam_record
{
    mm_mat4_f64 transform;
    bool infrared = false;
    float length = 0.0f;
};

class c_scene_vehicle_component_monitor;

// A monitor's screen for the renderer to fill and show this frame: its targets, where the
// screen is, and which camera's view (if any) the picture shows.
struct monitor_screen_record
{
    // Not owned; the renderer reads the script error and the video chain through it.
    c_scene_vehicle_component_monitor* monitor = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    // The monitor's; not owned. The camera's picture goes into the screen target (at the
    // monitor's supersampling), what the scripts draw into the resolve target (a target pixel
    // per screen pixel); the world's frame shows the drawing over the picture.
    c_resource_handle screen_target;
    c_resource_handle resolve_target;
    // The screen's centre, facing along its third axis, this frame and the last.
    mm_mat4_f64 transform;
    mm_mat4_f64 previous_transform;
    bool mirrored = false;
    // Around the block's voxels, world space.
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;
    // Metres.
    float half_width = 0.0f;
    float half_height = 0.0f;
    // The source camera as the video input names it: vehicle 0 is no camera.
    uint32_t camera_vehicle_id = 0;
    uint32_t camera_body_id = 0;
    int32_t camera_voxel[3] = {};
    float camera_power = 0.0f;
    float phase = 0.0f;
    // The monitor's own supply, 0 to 1.
    float power = 0.0f;
};

// A light a block adds to the frame: from its latest point to its previous one (the renderer
// draws their blend), reaching `range` metres; with `night_vision_only` set it shines only in
// an infrared view. Colour channels are intensities and may pass 1.
struct light_record
{
    mm_vec3_f64 start;
    mm_vec3_f64 end;
    mm_vec3 color = {1.0f, 1.0f, 1.0f};
    float range = 0.0f;
    // The draw lists' halo byte.
    uint8_t flag = 0;
    uint8_t night_vision_only = 0;
};

// What a vehicle body's and its components' draw code fills for the renderer in a frame.
class c_mesh_render_list
{
public:
    c_mesh_render_list() = default;
    c_mesh_render_list(const c_mesh_render_list&) = delete;
    c_mesh_render_list& operator=(const c_mesh_render_list&) = delete;
    c_mesh_render_list(c_mesh_render_list&&) = default;
    c_mesh_render_list& operator=(c_mesh_render_list&&) = default;
    // The screens and lasers go first, the meshes last.
    ~c_mesh_render_list();

    // Set while the list belongs to an infrared view: lamps' infrared glow draws only then.
    uint8_t night_vision = 0;
    mm_queue<mesh_draw_record> meshes;

    // A new record at the end of the list: no geometry, identity transforms, white colours,
    // zero bounds and no extra pass. Valid until the next record is added.
    mesh_draw_record& add_record();

    mm_queue<laser_beam_record> lasers;
    // A new record at the end of its queue, as add_record.
    laser_beam_record& add_laser_beam();

    mm_queue<monitor_screen_record> screens;
    monitor_screen_record& add_screen();

    mm_queue<light_record> lights;
    // A new light at the end of its queue, as add_record.
    light_record& add_light();
    // The red dot a laser makes where it hits, brighter by `brightness`, lit from this
    // frame's hit point back to the previous one; an infrared dot only shows in night vision.
    light_record& add_laser_dot(const mm_vec3_f64& hit, const mm_vec3_f64& previous_hit, float brightness,
                                bool infrared);
};
