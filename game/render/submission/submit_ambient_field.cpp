/*
 * Draws the ambient particle field as up to four draws with an identity transform, one each for
 * rain, snow, specks and splashes. The quads are rebuilt for the view's axes before anything is
 * added, and an empty list adds no draw.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Indices per quad of the field's lists: the rain streaks are built of four quads each.
constexpr uint32_t streak_indices = 24;
constexpr uint32_t quad_indices = 6;

const c_resource_object_geometry* geometry_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

} // namespace

void submit_ambient_field(scene_submission& s)
{
    // A secondary view passes null, so it draws the quads as last built instead of turning them to
    // its own axes.
    submit_ambient_particles(s.lists, s.secondary_view() ? nullptr : &s.requests, s.world.ambient_particles, s.axes);
}

void submit_ambient_particles(c_render_draw_lists& lists, c_resource_manager_deferred* requests,
                              c_ambient_particle_field& field, const mm_vec3 (&axes)[3])
{
    if (requests != nullptr)
        field.build_frame(*requests, axes[1], axes[0]);
    const mm_mat4_f64 identity;
    // The draw length follows the active count: 100 streaks take 100 × 24 = 2400 indices.
    if (field.rain.active_count > 0)
        lists.add_weather_particles(geometry_of(field.rain.geometry), field.rain.active_count * streak_indices,
                                    identity, 0.0f);
    if (field.snow.active_count > 0)
        lists.add_weather_particles(geometry_of(field.snow.geometry), field.snow.active_count * quad_indices,
                                    identity, 1.0f);
    if (field.specks.active_count > 0)
        lists.add_weather_particles_flagged(geometry_of(field.specks.geometry),
                                            field.specks.active_count * quad_indices, identity);
    // All point groups share one geometry, so their live counts are summed into a single draw:
    // groups of 10 and 5 give 15 × 6 = 90 indices.
    uint32_t points = 0;
    for (const c_ambient_particle_field::point_group& group : field.point_groups)
        points += group.live_count;
    if (points > 0)
        lists.add_rain_splashes(geometry_of(field.point_geometry), points * quad_indices, identity);
}
