/*
 * Keeps drifting motes around the camera by repeating one cube of them through space. create
 * scatters them and gives each a fixed velocity, update moves them without knowing the camera, and
 * write_quads picks for each mote the copy that falls in the box centred on the camera. Positions
 * are fractions of the field's edge, so extent can change without touching the motes.
 */
#include "game/world/effects/c_mote_field.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/effect_geometry.h"

#include <cmath>

namespace
{

double mote_wrap(double c)
{
    // One correction is enough while a step is shorter than a whole edge: 1.25 returns as 0.25 and
    // -0.1 as 0.9.
    if (c > 1.0)
        return c - 1.0;
    if (c < 0.0)
        return c + 1.0;
    return c;
}

} // namespace

void c_mote_field::create(c_resource_manager_deferred& resources)
{
    effect_geometry_create<12>(resources, geometry, mote_count, [](position_geometry_data&) {});
    quad_count = 0;
    for (mote& m : motes)
    {
        m.position = {double(math_random_float(0.0f, 1.0f)), double(math_random_float(0.0f, 1.0f)),
                      double(math_random_float(0.0f, 1.0f))};
        m.velocity = {math_random_float(-speed, speed), math_random_float(-speed, speed),
                      math_random_float(-speed, speed)};
    }
}

void c_mote_field::release_geometry(c_resource_manager_deferred& resources)
{
    resources.destroy_object(geometry);
    quad_count = 0;
}

void c_mote_field::update()
{
    for (mote& m : motes)
    {
        m.position.x = mote_wrap(m.position.x + double(m.velocity.x));
        m.position.y = mote_wrap(m.position.y + double(m.velocity.y));
        m.position.z = mote_wrap(m.position.z + double(m.velocity.z));
    }
}

uint32_t c_mote_field::write_quads(position_geometry_data& data, const mm_vec3_f64& camera, const mm_vec3& camera_up,
                                   const mm_vec3& camera_right) const
{
    // A field of no size, or of none that is a number, has nowhere to put its motes.
    if (!(extent > 0.0f) || !std::isfinite(extent))
        return 0;
    const double e = double(extent);
    const double half = e / 2.0;
    const double p[3] = {camera.x, camera.y, camera.z};
    double origin[3];
    // The origin is the last grid line at or before the far side of the camera's box, so one step
    // back is enough below. With extent 10 and the camera at 23 the box is 18 to 28 and the origin
    // 20: a local 0.3 stays at 23, while 0.9 lands on 29 and moves to 19.
    for (int a = 0; a < 3; ++a)
        origin[a] = std::floor((p[a] + half) / e) * e;
    uint32_t quads = 0;
    for (const mote& m : motes)
    {
        if (quads >= data.vertex_count / 4)
            break;
        const double local[3] = {m.position.x, m.position.y, m.position.z};
        double w[3];
        for (int a = 0; a < 3; ++a)
        {
            w[a] = origin[a] + local[a] * e;
            if (w[a] > p[a] + half)
                w[a] -= e;
        }
        effect_write_billboard(data, quads, {w[0], w[1], w[2]}, camera_up, camera_right, 0.005f);
        ++quads;
    }
    return quads;
}

void c_mote_field::build_quads(c_resource_manager_deferred& resources, const mm_vec3_f64& camera,
                               const mm_vec3& camera_up, const mm_vec3& camera_right, mm_color8 tint)
{
    // The tint is stored before the geometry test, so it is kept even when no quads are built.
    colour = tint;
    if (geometry.empty())
        return;
    position_geometry_data data(mote_count * 4, 0);
    quad_count = write_quads(data, camera, camera_up, camera_right);
    if (quad_count > 0)
        resources.update_object_geometry_vertices(geometry, data);
}
