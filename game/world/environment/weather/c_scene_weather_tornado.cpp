/*
 * Runs a tornado from forming to fading and computes the wind it makes. Each update changes the
 * strength first, then moves the top, lets the base trail after it, and finds the surface below
 * before it sends damage requests and feeds the debris. The wind function bends its axis between
 * base and top and reads the radii that the update sets; the debris is carried by that same wind.
 * The strength factor scales the sound, the wind and the size of new debris, so they all fade in
 * and out together. The debris list is finally turned into camera-facing quads for a geometry that
 * must already exist.
 */
#include "game/world/environment/weather/c_scene_weather.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/environment/weather/tornado_debris_vertex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
constexpr float tornado_pi = std::numbers::pi_v<float>;
// Added once per update, so forming takes about 2000 updates and fading as many.
constexpr float tornado_form_step = 0.0005f;

float tornado_clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Ground is what the ray hits that nobody owns: no user record, or one without an owner.
bool tornado_hit_is_ground(const mm_physics_scene_object* object)
{
    return object == nullptr || physics_owner_of(object->get_user_data()).kind == 0;
}

float tornado_rand01()
{
    return float(mm_rand()) / 32767.0f;
}
} // namespace

// Widens or narrows the base radii by relative height p, 0 at the base and 1 at the top. The
// factor is 1 at p = 0, about 0.43 at 0.2 and about 12.09 at 1, so the funnel has a narrow waist
// just above its foot and flares upward.
float c_scene_weather::tornado::radius_factor(float p)
{
    return 12.0f * p * p * p + 10.0f / (100.0f * p + 10.0f);
}

mm_vec3_f64 c_scene_weather::tornado::axis_point(float p) const
{
    // The smoothstep acts only on x and z, while height stays linear. At a quarter of the height
    // the axis has covered just 0.156 of the sideways way, so the funnel leaves the base and meets
    // the top upright.
    const double s = double((3.0f - 2.0f * p) * p * p);
    return {base_pos.x + (top_pos.x - base_pos.x) * s, base_pos.y + (top_pos.y - base_pos.y) * double(p),
            base_pos.z + (top_pos.z - base_pos.z) * s};
}

void c_scene_weather::tornado::update(const weather_update_args& args, float drift_x, float drift_z)
{
    // Forming and fading.
    if (is_active && active_factor < 1.0f)
        active_factor += tornado_form_step;
    if (!is_active && active_factor > 0.0f)
        active_factor -= tornado_form_step;
    // Repeated small steps do not land on 1 exactly; the clamp makes the equality test below
    // reliable.
    active_factor = tornado_clamp01(active_factor);
    if (is_active && active_factor == 1.0f)
    {
        // Life runs down only at full strength. Once it drops below zero, fading starts with the
        // next update.
        lifespan -= 0.016f;
        if (lifespan < 0.0f)
            is_active = false;
    }

    // Sound.
    if (active_factor > 0.0f)
    {
        // Starts the loop only when none is held, and tries again on later updates if audio or the
        // bank was absent.
        if (!sound.holds_sound() && args.audio != nullptr && args.sound_bank != nullptr)
        {
            const double at[3] = {base_pos.x, base_pos.y, base_pos.z};
            const c_audio_sound& loop = args.sound_bank->get_slot(audio_sound_id_of(mm_string("audio/fx4/tornado.ogg")));
            sound = args.audio->play_sound(loop, at, 20.0f, 800.0f, active_factor, 1.0f, 1.0f, true, true);
        }
        // The handle may give no playing sound, so gain and position are written only when it
        // does.
        if (c_audio_positional_sound* playing = sound.get())
        {
            playing->gain = active_factor;
            playing->position[0] = base_pos.x;
            playing->position[1] = base_pos.y;
            playing->position[2] = base_pos.z;
        }
    }
    else
    {
        sound.remove_and_release();
    }

    // The top drifts with the wind and sinks toward 750 m above the base's reach.
    top_pos.x += drift_x;
    top_pos.z += drift_z;
    if (top_pos.y - base_pos.y > 750.0)
        top_pos.y -= (top_pos.y - 750.0) * 0.01;

    // The base follows the top slowly and circles.
    const float a = float(args.tick) * 0.005f;
    // Scaled by strength, so a forming tornado hardly circles; a full circle takes about 1257
    // ticks.
    const double wobble = double(active_factor) * 0.25;
    // Closes 0.25 percent of the gap per update: 400 units of lag move the base by 1.
    base_pos.x += (top_pos.x - base_pos.x) * 0.0025 + double(std::sin(a)) * wobble;
    base_pos.z += (top_pos.z - base_pos.z) * 0.0025 + double(std::cos(a)) * wobble;

    // Shape constants.
    intensity = 1.0f;
    base_radius_inner = 10.0f;
    base_radius_outer = 30.0f;
    // The bracket is radius_factor at p = 1, which makes the top radius about 363. It is stored
    // squared so that get_wind_at can compare without a square root.
    const float top_radius = 30.0f * (12.0f * 1.0f + 0.0909090936f);
    funnel_radius_squared = top_radius * top_radius;

    // Ground and water below the base.
    const double water = args.ocean != nullptr ? args.ocean->get_surface_height(base_pos) : 0.0;
    bool hit = false;
    mm_vec3_f64 hit_point;
    mm_physics_scene_object* hit_object = nullptr;
    if (args.physics != nullptr)
    {
        // Starts 100 units above the base, so ground that rises in front of a moving tornado is
        // still found.
        const mm_segment_f64 ray{{base_pos.x, base_pos.y + 100.0, base_pos.z}, {base_pos.x, base_pos.y - 5.0, base_pos.z}};
        hit = args.physics->ray_cast_closest(ray, hit_point, hit_object, 127, 255);
    }
    // Without a hit the ground counts as height 0.
    const double hit_y = hit ? hit_point.y : 0.0;
    const bool over_land = hit && tornado_hit_is_ground(hit_object) && hit_y > water;
    const bool near_water = water > base_pos.y - 5.0;
    // The foot aims 10 units below the higher of ground and water. It covers 5 percent of the gap,
    // at most 0.5 per update: a gap of 4 moves it 0.2, a gap of 100 only 0.5.
    const double goal = std::max(hit_y, water) - 10.0;
    base_pos.y += std::clamp((goal - base_pos.y) * 0.05, -0.5, 0.5);

    // Damage along a random segment inside the lower funnel, decided by the host.
    if (network_is_server() && game_settings_get_difficulty_settings().vehicle_damage && args.requests != nullptr)
    {
        // Damage draws from the tornado's own generator, while debris uses the shared one. Both
        // ends of the segment share this bearing, so it runs along one side of the funnel.
        const float phi = float(random.next()) / 32767.0f * 2.0f * tornado_pi - tornado_pi;
        const double ex = std::sin(phi);
        const double ez = std::cos(phi);
        // The lower end lies in the bottom fifth and the upper end 0.15 above it, so damage stays
        // below p = 0.35.
        const float p1 = float(random.next()) / 32767.0f * 0.2f;
        const float p2 = p1 + 0.15f;
        // Each call draws its own spread between the inner and outer radius, so the order of the
        // two calls is part of the random sequence.
        auto point_at = [&](float p) {
            const float spread = float(random.next()) / 32767.0f;
            const double r = double(radius_factor(p) * (base_radius_inner + (base_radius_outer - base_radius_inner) * spread));
            const mm_vec3_f64 axis = axis_point(p);
            return mm_vec3_f64{axis.x + ex * r, axis.y, axis.z + ez * r};
        };
        const mm_vec3_f64 first = point_at(p1);
        const mm_vec3_f64 second = point_at(p2);
        // An even draw sends the ray upward, an odd one downward.
        const bool forward = (random.next() & 1u) == 0;
        auto* request = new c_client_to_server_request_damage_raycast();
        request->ray_start = forward ? first : second;
        request->ray_end = forward ? second : first;
        request->damage = intensity * 2500.0f;
        args.requests->push(request);
    }

    // Dust over land, spray over the water.
    if (over_land || near_water)
    {
        ++debris_counter;
        // One particle appears on every sixth update spent over land or near water.
        if (debris_counter > 5)
        {
            debris_counter = 0;
            tornado_debris particle;
            particle.size = (tornado_rand01() * 10.0f + 40.0f) * active_factor;
            // Lives for 180 to 299 updates.
            particle.life = (mm_rand() % 120) + 180;
            particle.remaining = particle.life;
            const float shade = tornado_rand01();
            // Land gives a dark 24 to 36. Over water the sum is -56 to -36, which wraps in the
            // unsigned byte to a light 200 to 220.
            const uint8_t grey = over_land ? uint8_t(int32_t(shade * 12.0f) + 24) : uint8_t(int32_t(shade * 20.0f) - 56);
            particle.r = particle.g = particle.b = grey;
            particle.a = 255;
            const double radius = double(base_radius_inner + (base_radius_outer - base_radius_inner) * tornado_rand01());
            const float theta = tornado_rand01() * 2.0f * tornado_pi - tornado_pi;
            particle.position = {base_pos.x - double(std::sin(theta)) * radius, base_pos.y,
                                 base_pos.z + double(std::cos(theta)) * radius};
            debris.push_back(particle);
        }
    }

    phase += 0.01f;

    for (uint32_t i = 0; i < debris.size();)
    {
        tornado_debris& particle = debris.get(i);
        // Counted down before moving, so an expired particle is erased without another step. The
        // index advances only past survivors.
        if (--particle.remaining <= 0)
        {
            debris.erase(i);
            continue;
        }
        particle.velocity = get_wind_at(particle.position);
        // Wind is per second and an update counts as a sixtieth of one.
        particle.position.x += double(particle.velocity.x) / 60.0;
        particle.position.y += double(particle.velocity.y) / 60.0;
        particle.position.z += double(particle.velocity.z) / 60.0;
        ++i;
    }
}

mm_vec3 c_scene_weather::tornado::get_wind_at(const mm_vec3_f64& position) const
{
    const double hx = position.x - top_pos.x;
    const double hz = position.z - top_pos.z;
    // Weight by distance from the top, not from the bent axis: 1 below the top and 0 at the
    // influence radius.
    const float w = 1.0f - tornado_clamp01(float(std::sqrt(hx * hx + hz * hz)) / influence_radius);
    // Written as a negated test so that a weight that is not a number also yields no wind.
    if (!(w > 0.0f))
        return {};

    const double span = top_pos.y - base_pos.y;
    // Heights beyond the ends are clamped to them, and a zero span counts as the base instead of
    // dividing by zero.
    const float p = span != 0.0 ? tornado_clamp01(float((position.y - base_pos.y) / span)) : 0.0f;
    const mm_vec3_f64 axis = axis_point(p);
    const double ax = position.x - axis.x;
    const double az = position.z - axis.z;
    const double horizontal = std::sqrt(ax * ax + az * az);
    // On the axis itself the inward direction is +x.
    mm_vec2 inward{float(ax), float(az)};
    // The vector runs from the axis out to the position, so a positive factor on nx and nz pushes
    // away and a negative one pulls in.
    math_vec2_normalize(inward);
    const double nx = inward.x;
    const double nz = inward.y;
    const float quarter_sin = std::sin(tornado_pi * 0.5f);
    const float quarter_cos = std::cos(tornado_pi * 0.5f);
    // The outward direction turned by a quarter, which gives the swirl around the axis.
    const double tx = nx * quarter_cos - nz * quarter_sin;
    const double tz = nx * quarter_sin + nz * quarter_cos;
    const double force = double(active_factor * intensity);
    const double lower = double(1.0f - p);

    const double w2 = double(w) * double(w);
    // The eighth power confines the pull to the centre while the swirl reaches further. At w = 0.5
    // the swirl is still 50 * 0.25 = 12.5, but the pull is under 0.4 even at the base.
    const double w8 = w2 * w2 * w2 * w2;
    double vx = (-nx * w8 * 100.0 * lower * lower + tx * w2 * 50.0) * force;
    double vz = (-nz * w8 * 100.0 * lower * lower + tz * w2 * 50.0) * force;
    double vy = 0.0;

    const double bx = position.x - base_pos.x;
    const double bz = position.z - base_pos.z;
    // The funnel's own wind needs a height within 10 units of its ends and a distance of less than
    // about 513 from the base.
    if (position.y > base_pos.y - 10.0 && position.y < top_pos.y + 10.0 &&
        bx * bx + bz * bz < 2.0 * double(funnel_radius_squared))
    {
        const double ri = double(base_radius_inner * radius_factor(p));
        const double ro = double(base_radius_outer * radius_factor(p));
        // Zero between the ends, since the axis point then has the position's own height; it
        // counts only just above or below the funnel.
        const double dy = position.y - axis.y;
        const double dist = std::sqrt(horizontal * horizontal + dy * dy);
        double b;
        double sign;
        // b peaks at 1 on the inner wall and drops to 0 at the axis and the outer wall. With walls
        // at 10 and 30, distances 5 and 20 both give 0.5. The sign pushes out inside the inner
        // wall and pulls in beyond it, so air gathers there.
        if (dist <= ri)
        {
            b = ri > 0.0 ? std::clamp(dist / ri, 0.0, 1.0) : 1.0;
            sign = 1.0;
        }
        else
        {
            b = ro > ri ? 1.0 - std::clamp((dist - ri) / (ro - ri), 0.0, 1.0) : 0.0;
            sign = -1.0;
        }
        // k falls from 10 on the axis to 0 at the outer wall. 2k / (k * k + 1) is at most 1 and is
        // 0 at k = 0, so the force ends smoothly there.
        const double k = (1.0 - (ro > 0.0 ? std::clamp(dist / ro, 0.0, 1.0) : 1.0)) * 10.0;
        const double q = (1.0 - b * b) * sign * 2.0 * k / (k * k + 1.0);
        vx += nx * force * q * lower * 200.0 + tx * force * b * 200.0;
        vz += nz * force * q * lower * 200.0 + tz * force * b * 200.0;
        vy += force * b * lower * 100.0;
    }

    const double speed = std::sqrt(vx * vx + vy * vy + vz * vz);
    // All three parts shrink by one factor, so the cap keeps the direction.
    if (speed > 100.0)
    {
        const double scale = 100.0 / speed;
        vx *= scale;
        vy *= scale;
        vz *= scale;
    }
    return {float(vx), float(vy), float(vz)};
}

void c_scene_weather::tornado::build_debris_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_right,
                                                  const mm_vec3& camera_up)
{
    // Down, right, up and left of the centre: a square standing on its corner, facing the camera.
    const mm_vec3 corners[4] = {
        {-0.5f * camera_up.x, -0.5f * camera_up.y, -0.5f * camera_up.z},
        {0.5f * camera_right.x, 0.5f * camera_right.y, 0.5f * camera_right.z},
        {0.5f * camera_up.x, 0.5f * camera_up.y, 0.5f * camera_up.z},
        {-0.5f * camera_right.x, -0.5f * camera_right.y, -0.5f * camera_right.z},
    };
    static constexpr float uvs[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};

    // Debris beyond the room is simulated but not drawn. The count is set before the early return,
    // so an empty list reports zero quads even though nothing is uploaded.
    quad_count = std::min(debris.size(), debris_quad_room);
    if (quad_count == 0)
        return;
    mm_geometry_data<sizeof(tornado_debris_vertex)> data(quad_count * 4, 0);
    const float flicker = std::sin(phase) * 0.1f;
    for (uint32_t i = 0; i < quad_count; ++i)
    {
        const tornado_debris& particle = debris.get(i);
        const float q = particle.life > 0 ? float(particle.remaining) / float(particle.life) : 0.0f;
        // Grows as it ages: size 40 starts at 40, is 60 at half life and nears 80 at the end.
        const float scale = particle.size * (2.0f - q);
        const uint8_t bytes[4] = {particle.r, particle.g, particle.b, particle.a};
        uint32_t color = 0;
        // Copying the bytes keeps r, g, b, a in that memory order on any platform.
        std::memcpy(&color, bytes, sizeof(color));
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            tornado_debris_vertex vertex;
            vertex.x = float(particle.position.x) + corners[corner].x * scale;
            vertex.y = float(particle.position.y) + corners[corner].y * scale;
            vertex.z = float(particle.position.z) + corners[corner].z * scale;
            vertex.color = color;
            vertex.u = uvs[corner][0];
            vertex.v = uvs[corner][1];
            vertex.nx = 0.0f;
            vertex.ny = 0.0f;
            // Not a real normal: it carries the remaining life, up to 0.5, plus a flicker of at
            // most 0.1 shared by all quads.
            vertex.nz = flicker + q * 0.5f;
            std::memcpy(data.vertices.data + (i * 4 + corner) * sizeof(vertex), &vertex, sizeof(vertex));
        }
    }
    resources.update_object_geometry_vertices(render_geometry, data);
}
