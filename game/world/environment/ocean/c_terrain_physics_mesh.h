#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"

#include <cstdint>
#include <span>

class c_resource_manager_deferred;
class mm_camera;
class mm_physics_scene;
class mm_platform_api;
struct mm_physics_triangle_mesh_set;

// A point the world pins the sea floor to, in terrain grid units (250 m). The two leading
// integers belong to whoever placed the point.
struct terrain_control_point
{
    int32_t owner_a = 0;
    int32_t owner_b = 0;
    float x = 0.0f;
    float z = 0.0f;
    float height = 0.0f;
};

// One 500 m x 500 m cell of the generated sea floor: 3 x 3 height samples 250 m apart as a
// static triangle mesh and a plain render geometry. Each loaded 1000 m tile holds four.
class c_terrain_physics_mesh
{
public:
    static constexpr double grid_spacing = 250.0;
    // Far from control points the floor lies near -300 m: half of it in the samples, half
    // moved into the origin.
    static constexpr float floor_offset = 150.0f;
    static constexpr uint32_t vertex_count = 24;
    static constexpr uint32_t render_color = 0xff337689u;
    static constexpr int32_t collision_flags = 1;

    // One mesh record after generation: its vertices and indices and the prebuilt object.
    mm_physics_triangle_mesh_set* mesh = nullptr;
    mm_vec3 bounding_centre = {};
    float bounding_radius = 0.0f;
    // Relative to the origin height, index x + 3 z.
    float heights[9] = {};
    float height_min = 0.0f;
    float height_max = 0.0f;
    c_resource_handle render_geometry;
    mm_mat4_f64 transform;
    mm_mat4_f64 transform_previous;
    mm_vec3_f64 origin = {};

    c_terrain_physics_mesh() = default;
    c_terrain_physics_mesh(const c_terrain_physics_mesh&) = delete;
    c_terrain_physics_mesh& operator=(const c_terrain_physics_mesh&) = delete;
    // A mesh never handed to a physics scene is freed here; one in a scene is the scene's
    // until destroy_physics.
    ~c_terrain_physics_mesh();

    // The unshifted height value of the sample at grid (x, z), for a cell whose first sample
    // is (a, b): noise fading into the blended control-point heights. The ground is this
    // minus floor_offset.
    static float sample_value(int32_t x, int32_t z, int32_t a, int32_t b, std::span<const terrain_control_point> points);

    // Heights of samples (a + i, b + j), the origin, and the prebuilt triangle mesh. Any thread.
    void generate(int32_t a, int32_t b, std::span<const terrain_control_point> points);
    // The heights and the origin alone, for a query that needs no mesh.
    void generate_heights(int32_t a, int32_t b, std::span<const terrain_control_point> points);
    // The 24 unshared vertices in cell coordinates and the prebuilt triangle mesh.
    void build_mesh();
    // Queues the prebuilt mesh into the scene with collision flags 1 and requests the render
    // geometry. Logic thread.
    void create_physics(c_resource_manager_deferred* resources, mm_physics_scene& physics);
    // Frees the heights, the render geometry and every mesh object.
    void destroy_physics(c_resource_manager_deferred* resources, mm_physics_scene& physics);

    // Developer view: the triangles as lines in the fixed palette's colour `palette_index`.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t palette_index) const;

    // The interpolated ground height inside this cell at fractions (0..2 samples) of it.
    float height_in_cell(float sx, float sz) const;

private:
    bool in_scene = false;
};

// The sea floor's height at a world position, generating the four cells of its tile on the
// spot. A non-finite coordinate reads as 0 and both are held within +-1e9 m.
float sea_floor_height_at(double x, double z, std::span<const terrain_control_point> points);
