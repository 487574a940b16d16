/*
 * Turns the scene's particles into draw records: fire with its lights, flares with their glow
 * lights, wind streaks, then smoke. The quad batches live in the world's particle_batches, from
 * which each view reads geometry and counts. Empty batches are skipped, but the lights come
 * straight from the fire and glow lists and do not depend on a batch having quads.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr uint32_t quad_indices = 6;
constexpr uint32_t wind_count_mask = 0x3fffffffu;
constexpr uint32_t wind_indices_per_segment = 12;

struct batch_view
{
    const c_resource_object_geometry* geometry;
    uint32_t index_count;
};

batch_view batch(const c_particle_render_batches& batches, e_particle_batch which)
{
    // Each quad is two triangles, so 10 quads give 60 indices.
    return {static_cast<const c_resource_object_geometry*>(batches.geometries[which].object),
            batches.quad_counts[which] * quad_indices};
}

} // namespace

void submit_particle_system(scene_submission& s)
{
    c_scene& world = s.world;
    c_particle_render_batches& batches = world.particle_batches;
    // A secondary view reuses the batches already built, so the main view has to be submitted
    // first.
    if (!s.secondary_view())
        world.particles.build_render_batches(s.requests, s.axes[1], s.axes[0], batches);

    c_render_draw_lists& lists = s.lists;
    const mm_mat4_f64 identity;
    for (e_particle_batch fire : {particle_batch_fire, particle_batch_forest_fire})
    {
        const batch_view b = batch(batches, fire);
        if (b.index_count > 0)
            lists.add_fire(b.geometry, b.index_count, identity);
    }

    for (const mm_shared_data<world_fire_source>& handle : world.sources.fires)
    {
        const world_fire_source* fire = handle.get();
        if (fire == nullptr || fire->lit == 0 || fire->magnitude <= 0.0f)
            continue;
        // The same position is passed twice, so a fire's light shows no motion. Magnitude 2 and
        // radius 3 give a last argument of 60.
        s.add_light(fire->position, fire->position, scene_scaled(mm_vec3{20.0f, 4.0f, 0.0f}, s.light_scale),
                    10.0f * fire->magnitude * fire->radius);
    }

    const batch_view flare = batch(batches, particle_batch_flare);
    if (flare.index_count > 0)
        lists.add_flare(flare.geometry, flare.index_count, identity);

    // The glow lights of flares and glowsticks.
    for (const mm_shared_data<flare_glow_light>& handle : world.flares.lights)
    {
        flare_glow_light* glow = handle.get();
        if (glow == nullptr)
            continue;
        // Strength drives colour and reach together: 0.5 scales the colour by 2.5 and gives a last
        // argument of 7.5.
        const float strength = glow->intensity * glow->factor;
        s.add_light(glow->position, glow->previous_position, scene_scaled(glow->light_colour, strength * 5.0f),
                    strength * 15.0f);
    }

    const c_wind_particles& wind = world.wind_particles;
    if (!wind.particles.empty())
    {
        // 100 particles of 8 segments give 9600 indices; the mask keeps the low 30 bits of the
        // count.
        c_render_owner_record& streaks = lists.add_wind_particles(
            &wind, 0, (wind.particles.size() * wind.segments * wind_indices_per_segment) & wind_count_mask);
        streaks.mesh = static_cast<const c_resource_object_geometry*>(wind.mesh.object);
        streaks.texture = static_cast<const c_resource_object_texture*>(wind.texture.object);
    }

    const batch_view smoke = batch(batches, particle_batch_particle);
    if (smoke.index_count > 0)
        lists.add_smoke_particles(smoke.geometry, smoke.index_count, identity);
}
