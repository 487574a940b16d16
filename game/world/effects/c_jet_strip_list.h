#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_jet_strip.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"

#include <cstdint>

// Vertex of a jet quad: position, colour, uv, then (t + first random value, second random
// value + t, the point's age term) for the shader.
using jet_geometry_data = mm_geometry_data<36>;

// Moves the strip's open head point to the nozzle, or appends a new open point; the point
// keeps half the velocity. The head is left flying once it is more than 3 m from the point
// before it, or when it is the strip's only point, so a spraying holder drags one point
// along and leaves a flying one behind every 3 m.
void jet_strip_add_point(c_jet_strip& strip, float width, const mm_vec3_f64& position, const mm_vec3& velocity,
                         uint8_t own_colour, mm_color8 colour);

// Chains of water points sprayed by outlets and hand equipment (the world's own, and one per
// vehicle body): they fall, land, fade, report the vehicle bodies they strike and put out
// fires.
class c_jet_strip_list : public c_vehicle_world_spray_effect
{
public:
    static constexpr uint32_t quad_room = 1024;
    static constexpr uint32_t point_life = 300;

    mm_queue<mm_shared_data<c_jet_strip>> strips;
    // Set by the owner: how far the box reaches past the points.
    float bounds_margin = 0.0f;
    c_resource_handle geometry;
    uint32_t quad_count = 0;
    // Every point grown by the margin as of the last update; inverted while there is none.
    mm_aabb_f64 bounds{{3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38},
                       {-3.4028234663852886e38, -3.4028234663852886e38, -3.4028234663852886e38}};

    // A new empty strip at the end of the list. The list keeps it until its points are gone.
    mm_shared_data<c_jet_strip> add_strip(uint8_t collide);
    // One tick: flying points fall and are ray-tested, landed ones fade; a point that lands on
    // a vehicle body appends a hit.
    void update(mm_physics_scene& scene, water_spray_hit_list& hits) override;
    // Every unused point near the fire lowers its magnitude by 0.06 / size and unsets its
    // burning flag; the fire's position is queued when the magnitude reaches 0.
    void douse_fire(const mm_vec3_f64& position, float& magnitude, uint8_t& burning, float size,
                    mm_queue<mm_vec3_f64>& doused);
    uint32_t count_points() const;

    void create_geometry(c_resource_manager_deferred& resources) override;
    void release_geometry(c_resource_manager_deferred& resources) override;
    // Once per frame: four quads between each pair of points, into the list's geometry.
    void build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up, const mm_vec3& camera_right,
                     mm_color8 default_colour, float scale);
    // The vertices of the frame; returns the quads written.
    uint32_t write_quads(jet_geometry_data& data, const mm_vec3& camera_up, const mm_vec3& camera_right,
                         mm_color8 default_colour, float scale);

    // The vehicles' forms.
    mm_shared_data<c_jet_strip> add_jet_strip() override { return add_strip(1); }
    void jet_strip_add_point(c_jet_strip& strip, float width, const mm_vec3_f64& position, const mm_vec3& velocity,
                             int32_t own_colour, int32_t colour) override;
    uint32_t get_strip_count() const override { return strips.size(); }
    uint32_t get_strip_point_count(uint32_t strip) const override;
    spray_strip_point get_strip_point(uint32_t strip, uint32_t index) const override;
};
