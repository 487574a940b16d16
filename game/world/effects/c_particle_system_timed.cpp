#include "game/world/effects/c_particle_system.h"

void c_particle_system::update_streak_lists()
{
}

void c_particle_system::update_timed_records()
{
}

void c_particle_system::build_streak_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                           const mm_vec3& camera_right, c_particle_render_batches& batches)
{
    (void)resources, (void)camera_up, (void)camera_right, (void)batches;
}
