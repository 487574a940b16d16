/*
 * Keeps a population of clouds drifting round a focus point, each growing in at the start of its
 * lifetime and shrinking away at the end. Loading seeds the generator and makes the first clouds;
 * each update tops the list up, then ages, blows, turns and scales every cloud it visits, with
 * tornados swirling them on the way. The matrices are derived from a cloud's other fields, so they
 * are rebuilt after those change.
 */
#include "game/world/environment/weather/c_scene_clouds.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/clock/c_world_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

constexpr float cloud_pi = 3.14159265358979323846f;

// Adds or takes one turn at most, so the input must lie within 3π of zero: 4 becomes about -2.28.
float cloud_wrap_angle(float a)
{
    if (a > cloud_pi)
        return a - 2.0f * cloud_pi;
    if (a < -cloud_pi)
        return a + 2.0f * cloud_pi;
    return a;
}

} // namespace

// The position is written last and straight into the double matrix: the conversion before it would
// overwrite it, and going through single precision would coarsen it.
void cloud_rebuild_transforms(c_scene_clouds::cloud& record)
{
    mm_mat3 heading;
    mm_mat3 spin;
    math_mat3_rotation_y(heading, record.heading);
    math_mat3_rotation_z(spin, record.spin_angle);
    record.orientation = mm_mat4{};
    math_mat4_set_rotation(record.orientation, math_mat3_mul(heading, spin));
    record.scale_matrix = mm_mat4{};
    math_mat4_set_scale(record.scale_matrix, record.scale.x, record.scale.y, record.scale.z);
    record.transform = math_mat4_f64_from_mat4(math_mat4_mul(record.orientation, record.scale_matrix));
    math_mat4_f64_translation(record.transform) = record.position;
}

void c_scene_clouds::load(mm_file_system& files, c_resource_manager_deferred& resources, uint32_t seed)
{
    radius = 3000.0f;
    wind_x = 1.0f;
    wind_z = 1.0f;
    random.state = seed;
    char path[64];
    for (uint32_t i = 0; i < mesh_count; ++i)
    {
        // File numbers start at 2, so meshes[0] comes from cloud_02.mesh.
        std::snprintf(path, sizeof(path), "meshes/cloud_%02u.mesh", i + 2);
        resources.load_mesh(files, mm_string(path), meshes[i]);
    }
    while (clouds.size() < target_count)
    {
        cloud* record = clouds.emplace_back();
        spawn(*record);
        // Random ages spread out the ends of the first clouds' lives.
        record->age = random.next_float(0.0f, 1.0f) * 0.8f * record->lifetime;
    }
}

void c_scene_clouds::release(c_resource_manager_deferred& resources)
{
    for (mm_shared_data<c_resource_mesh>& mesh : meshes)
        resources.release_mesh(mesh);
    clouds.clear();
}

// All draws come from one generator in a fixed order, so adding or swapping one changes every
// cloud that follows.
void c_scene_clouds::spawn(cloud& record)
{
    record.mesh_index = uint16_t(random.next() % mesh_count);
    record.position.z = focus.z + double(random.next_float(0.0f, 1.0f) * 2.0f * radius - radius);
    record.position.x = focus.x + double(random.next_float(0.0f, 1.0f) * 2.0f * radius - radius);
    record.position.y = double(random.next_float(0.0f, 1.0f) * 700.0f + 300.0f);

    // Higher clouds are bigger and last longer. At height 300 sizes lie between about 7.2 and 14,
    // at 1000 between 63 and 147. Lifetimes use the same bounds times 1000, so dividing by one is
    // never a division by zero.
    const float k = float(record.position.y) / 100.0f;
    const float lo = std::pow(k, 1.8f);
    const float hi = std::pow(std::min(8.0f, k), 2.4f);
    record.base_size.x = random.next_float(0.0f, 1.0f) * (hi - lo) + lo;
    record.base_size.y = random.next_float(0.0f, 1.0f) * (hi - lo) + lo;
    record.base_size.z = random.next_float(0.0f, 1.0f) * (hi - lo) + lo;
    record.scale = {0.0f, 0.0f, 0.0f};
    record.age = 0.0f;
    record.lifetime = (random.next_float(0.0f, 1.0f) * (hi - lo) + lo) * 1000.0f;

    // Still air has no direction to face; without this the heading would be 0 / 0.
    if (wind_x == 0.0f && wind_z == 0.0f)
        record.heading = 0.0f;
    else
        record.heading = std::atan(wind_z / wind_x) + (wind_x < 0.0f ? cloud_pi : 0.0f);
    record.tilt = (random.next_float(0.0f, 1.0f) * 2.0f - 1.0f) * 0.1f * cloud_pi;
    record.spin_angle = random.next_float(0.0f, 1.0f) * 2.0f * cloud_pi;
    record.spin_rate = (random.next_float(0.0f, 1.0f) * 2.0f - 1.0f) * 0.001f;

    cloud_rebuild_transforms(record);
    // A new cloud has no earlier place, so both transforms start equal.
    record.transform_prev = record.transform;
}

void c_scene_clouds::update(const c_world_clock& clock, const mm_queue<c_scene_weather::tornado>& tornados,
                            const mm_vec3_f64& focus_position)
{
    const float t = float(clock.get_rate());
    // Set before spawning, so that new clouds appear round the current focus.
    focus = focus_position;
    while (clouds.size() < target_count)
        spawn(*clouds.emplace_back());
    for (uint32_t i = 0; i < clouds.size(); ++i)
        update_cloud(i, t, tornados);
}

// A surplus cloud at 0.05 of its life is moved to 0.95, where the scale is again half the base
// size, so it turns to fading without a jump.
void c_scene_clouds::update_cloud(uint32_t i, float t, const mm_queue<c_scene_weather::tornado>& tornados)
{
    cloud& c = clouds.get(i);
    const float life = c.lifetime;
    if (i <= target_count)
    {
        c.age += t;
    }
    else
    {
        // A surplus cloud still growing in turns straight round into its fade-out.
        if (c.age < 0.1f * life)
            c.age = (1.0f - c.age / (0.1f * life)) * 0.1f * life + 0.9f * life;
        if (c.age > 0.9f * life)
            c.age += t;
        else
            c.age = std::min(life, c.age + float((target_count - i) % 10u) * t);
    }

    // Each axis takes 0.1 to 0.5 of the wind, drawn anew every update.
    float vx = (random.next_float(0.0f, 1.0f) * 0.4f + 0.1f) * wind_x;
    float vz = (random.next_float(0.0f, 1.0f) * 0.4f + 0.1f) * wind_z;

    for (const c_scene_weather::tornado& twister : tornados)
    {
        const float dx = float(c.position.x - twister.top_pos.x);
        const float dz = float(c.position.z - twister.top_pos.z);
        const float d = std::sqrt(dx * dx + dz * dz);
        // On the axis there is no direction to swirl in.
        if (!(d > 0.0f))
            continue;
        const float s = twister.active_factor;
        // Full strength within 10 of the axis, weaker beyond. At d = 100 along +x reach is 0.1,
        // which gives an outward push of 0.01 s and a swirl across it of 5 s.
        const float reach = std::min(1.0f, 10.0f / d);
        const float ux = dx / d;
        const float uz = dz / d;
        const float ex = ux * reach * reach * s - 50.0f * uz * reach * s;
        const float ez = 50.0f * ux * reach * s + uz * reach * reach * s;
        vx += ex;
        vz += ez;
        const float e = std::sqrt(ex * ex + ez * ez);
        if (!(e > 0.0f))
            continue;
        const float target = std::atan2(ex / e, ez / e);
        // Wrapping picks the shorter way round. With s = 1 in the case above, the cloud turns by 5
        // × 0.1 × 0.1, or 5% of the gap.
        const float diff = cloud_wrap_angle(target - c.heading);
        c.heading = cloud_wrap_angle(c.heading + diff * e * reach * 0.1f);
    }

    c.position.x += double(vx * t);
    c.position.z += double(vz * t);

    const float f = c.age / life;
    if (f < 0.1f)
    {
        c.scale = {c.base_size.x * f * 10.0f, c.base_size.y * f * 10.0f, c.base_size.z * f * 10.0f};
    }
    else if (f > 0.9f)
    {
        // Negative once the age passes the lifetime, but the cloud is then erased in this same
        // call.
        const float g = (1.0f - f) * 10.0f;
        c.scale = {c.base_size.x * g, c.base_size.y * g, c.base_size.z * g};
    }
    else
    {
        c.scale.x += random.next_float(0.0f, 1.0f) * 0.02f - 0.01f;
        c.scale.y += random.next_float(0.0f, 1.0f) * 0.02f - 0.01f;
        c.scale.z += random.next_float(0.0f, 1.0f) * 0.02f - 0.01f;
    }

    c.spin_angle += c.spin_rate;
    // Copied before the rebuild, which overwrites the last update's transform.
    c.transform_prev = c.transform;
    cloud_rebuild_transforms(c);

    const double fx = c.position.x - focus.x;
    const double fz = c.position.z - focus.z;
    // A cloud out of range skips to its last tenth instead of vanishing; the maximum keeps one
    // already further on from being set back.
    if (fx * fx + fz * fz > double(radius) * double(radius))
        c.age = std::max(c.age, 0.9f * life);

    // c refers into the list, so nothing may use it after the erase.
    if (c.age > life)
        clouds.erase_swap_last(i);
}
