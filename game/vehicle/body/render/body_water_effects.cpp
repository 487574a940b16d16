/*
 * Creates, refreshes and frees the water visuals of a body: foam particles, spray jets, the foam
 * trail and the bubble mesh. Creation can be repeated, since each part is built only while its own
 * record or geometry is empty. The raw pointers foam_particles and foam_trail point at what the
 * matching records hold, so they are set after the record and cleared before it. The tick task
 * steps the same foam, so update and release both wait for it before they touch the foam.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"

#include <cmath>

namespace
{

// Equal to water_bubbles_capacity, so a full bubble list at one quad each would fill the mesh
// exactly; the two are separate constants.
constexpr uint32_t bubble_quad_room = 1024;
constexpr uint32_t foam_trail_most_quads = 500;

} // namespace

void c_scene_vehicle_body::create_water_effects(c_resource_manager_deferred& resources,
                                                c_vehicle_world_particles* particles)
{
    if (particles == nullptr)
        return;
    if (no_water_effects == 0 && foam_particles_record.get() == nullptr)
    {
        foam_particles_record = particles->create_foam_particles();
        if (c_vehicle_world_foam* foam = foam_particles_record.get())
            foam->create_geometry(resources);
        // Stays null when no foam came back; the record is then still empty, so a later call tries
        // again.
        foam_particles = foam_particles_record.get();
    }
    // Unlike the foam and the trail, the spray is made even when no_water_effects is set.
    if (jets.get() == nullptr)
    {
        jets = particles->create_spray_effect();
        if (c_vehicle_world_spray_effect* spray = jets.get())
            spray->create_geometry(resources);
    }
    // A static body never leaves a wake.
    if (no_water_effects == 0 && group_byte == 0 && foam_trail_record.get() == nullptr)
    {
        mm_vec3_s32 min{};
        mm_vec3_s32 max{};
        float extent = 0.0f;
        if (voxel_map.get_bounds(min, max))
        {
            // A quarter of the horizontal diagonal of the voxel bounds, which is its length in
            // metres at 0.25 m a voxel: 12 by 16 voxels give sqrt(144 + 256) = 20, so 5.
            // Converting to double before subtracting keeps far apart bounds from overflowing
            // int32. Without bounds the extent stays 0 and the trail is still made.
            const double x = double(max.x) - double(min.x);
            const double z = double(max.z) - double(min.z);
            extent = float(0.25 * std::sqrt(x * x + z * z));
        }
        foam_trail_record = particles->create_foam_trail();
        if (c_vehicle_world_foam* trail = foam_trail_record.get())
            trail->create(extent, resources, foam_trail_most_quads);
        foam_trail = foam_trail_record.get();
    }
}

void c_scene_vehicle_body::create_effect_geometry(c_resource_manager_deferred& resources)
{
    if (!bubble_geometry.empty())
        return;
    resources.create_object_geometry(bubble_geometry);
    // Four vertices and six indices a quad: 4096 and 6144 for the whole mesh. Colour, texture
    // corners and indices are filled in for every quad here.
    mm_geometry_data<sizeof(mm_vf_pos_uv_clr)> data(bubble_quad_room * 4, bubble_quad_room * 6);
    data.set_color(0xFFFFFFFFu);
    for (uint32_t quad = 0; quad < bubble_quad_room; ++quad)
        data.set_quad_uv(quad, 0.0f, 0.0f, 1.0f, 1.0f);
    data.write_quad_indices(bubble_quad_room);
    resources.update_object_geometry(bubble_geometry, data);
    bubble_quad_count = 0;
}

void c_scene_vehicle_body::update_water_effect_geometry(c_resource_manager_deferred& resources,
                                                        const vehicle_water_effect_view& view)
{
    if (physics_object == nullptr || no_water_effects != 0)
        return;
    // The task steps the same records; a frame never reads them half stepped.
    finish_tick_task();
    if (foam_trail != nullptr)
        foam_trail->update_geometry(resources, view);
    if (foam_particles != nullptr)
        foam_particles->update_geometry(resources, view);
}

void c_scene_vehicle_body::release_water_effects(c_resource_manager_deferred& resources)
{
    // The task steps the foam it points at.
    finish_tick_task();
    // Geometry goes first, while the records still keep the foam alive; the pointers are cleared
    // next, so none is left dangling when the records are emptied.
    if (foam_trail != nullptr)
        foam_trail->release_geometry(resources);
    if (foam_particles != nullptr)
        foam_particles->release_geometry(resources);
    foam_trail = nullptr;
    foam_particles = nullptr;
    foam_trail_record = {};
    foam_particles_record = {};
    if (c_vehicle_world_spray_effect* spray = jets.get())
        spray->release_geometry(resources);
    jets = {};
    resources.destroy_object(bubble_geometry);
    bubble_quad_count = 0;
    hull.vehicle_id = 0;
    hull.body_unique_id = 0;
}
