#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/body/vehicle_body_build.h"

void c_scene_vehicle_body::build_after_load(vehicle_body_build& build, uint32_t vehicle_id)
{
    build_render_geometry(build.surface_lists, build.damage_lists, 0);

    // The body's mass is the group's to set.
    float total_mass = 0.0f;
    compute_center_of_mass(center_of_mass, total_mass);

    // The shapes definitions bring of their own are placed about the centre of mass.
    collect_collision_voxels(build.collision_voxels);
    get_local_bounds(local_bounds);

    mm_vec3_s32 min;
    mm_vec3_s32 max;
    if (voxel_map.get_bounds(min, max))
    {
        const mm_vec3& c = center_of_mass;
        com_bounds.min = {double(float(min.x) * 0.25f - 0.125f - c.x), double(float(min.y) * 0.25f - 0.125f - c.y),
                          double(float(min.z) * 0.25f - 0.125f - c.z)};
        com_bounds.max = {double(float(max.x) * 0.25f + 0.125f - c.x), double(float(max.y) * 0.25f + 0.125f - c.y),
                          double(float(max.z) * 0.25f + 0.125f - c.z)};
    }

    // The hull needs the door panels; solid compartments come back as voxels to fill.
    build_door_seal_records(vehicle_id);
    hull.build(components, dynamic_components, voxel_map, door_seals, turrets, build.collision_voxels.fill_positions);
    build.collision_voxels.apply_fill_positions();
    build.collision_voxels.merge_regions();

    fires.resize_compartments(hull.get_compartment_count());
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        component->bind_compartment(hull, vehicle_id, unique_id);
}

void c_scene_vehicle_body::clear_fires()
{
    fires.clear();
}
