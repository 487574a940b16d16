/*
 * Creates water splashes and carries their droplets and bubbles from birth to removal. Creation
 * puts the splash into its list, which owns it, and throws up the droplets; bubbles are added
 * later by the two add methods. The list's update moves and ages the particles, then either refits
 * the box or removes the splash, while build_quads turns the current particles into vertices for
 * geometry made at creation. A splash leaves only when it is both released and empty, so a holder
 * may keep adding bubbles to one that has run dry.
 */
#include "game/world/effects/c_water_splash.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/effect_geometry.h"

#include <cmath>

namespace
{

// floor(wanted) cut to the room; nothing for a count that is not a positive number.
uint32_t splash_count(double wanted, uint32_t room)
{
    // The negated test also sends NaN to 0, which keeps it away from the integer conversion below.
    if (!(wanted >= 1.0))
        return 0;
    return wanted < double(room) ? uint32_t(wanted) : room;
}

uint32_t splash_bubble_room(const c_water_splash& splash)
{
    // Compared before subtracting, since an unsigned difference below zero would wrap to a huge
    // room.
    return splash.bubbles.size() < c_water_splash::bubble_room ? c_water_splash::bubble_room - splash.bubbles.size()
                                                               : 0;
}

// A bubble that rises or floats at first, around `at` within `spread`.
vehicle_body_bubble splash_bubble(const mm_vec3_f64& at, float spread)
{
    vehicle_body_bubble b;
    b.position = {at.x + double(math_random_float(-spread, spread)), at.y + double(math_random_float(-spread, spread)),
                  at.z + double(math_random_float(-spread, spread))};
    // The vertical speed is never negative, so a bubble does not start out sinking.
    b.velocity = {math_random_float(-0.004f, 0.004f), math_random_float(0.0f, 0.008f),
                  math_random_float(-0.004f, 0.004f)};
    b.life = 120 + mm_rand() % 120;
    return b;
}

void splash_grow(mm_aabb_f64& box, const mm_vec3_f64& p)
{
    box.min = {std::fmin(box.min.x, p.x), std::fmin(box.min.y, p.y), std::fmin(box.min.z, p.z)};
    box.max = {std::fmax(box.max.x, p.x), std::fmax(box.max.y, p.y), std::fmax(box.max.z, p.z)};
}

} // namespace

c_water_splash* water_splash_create(c_resource_manager_deferred* resources, const mm_vec3_f64& position,
                                    c_water_splash_list& splashes, float strength)
{
    // Checked before anything is allocated or listed, so a refused splash leaves no trace.
    if (!std::isfinite(strength) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return nullptr;
    auto* splash = new c_water_splash();
    splash->position = position;
    splash->strength = strength;
    const double m = splashes.bounds_margin;
    splash->bounds = {{position.x - m, position.y - m, position.z - m}, {position.x + m, position.y + m, position.z + m}};
    // From here the list owns the splash; the returned pointer is only good until the list removes
    // it.
    splashes.push_back_owned(splash);
    if (resources != nullptr)
    {
        effect_geometry_create<foam_vertex_size>(*resources, splash->droplet_geometry, c_water_splash::droplet_room,
                                                 [](foam_geometry_data&) {});
        effect_geometry_create<12>(*resources, splash->bubble_geometry, c_water_splash::bubble_room,
                                   [](position_geometry_data&) {});
    }
    // Strength 3 gives 60 droplets. The room is already full at strength 6.4, well before the cap
    // of 10.
    const uint32_t n = splash_count(std::floor(double(std::fmin(strength, 10.0f)) * 20.0), c_water_splash::droplet_room);
    splash->droplets.set_capacity(c_water_splash::droplet_room);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float theta = 6.2831853f * math_random_float(0.0f, 1.0f);
        // Two separate draws make the outward and upward speeds independent. At strength 3 a
        // droplet moves 0.005 to 0.02 outward and 0.02 to 0.08 upward per tick.
        const float r1 = 1.0f + math_random_float(0.0f, 1.0f) * strength;
        const float r2 = 1.0f + math_random_float(0.0f, 1.0f) * strength;
        splash->droplets.push_back(foam_particle_make(
            position, {0.005f * r1 * std::cos(theta), 0.02f * r2, 0.005f * r1 * std::sin(theta)}, 15));
    }
    return splash;
}

void c_water_splash::add_bubbles(float strength, float spread, const mm_vec3_f64& at)
{
    // Fractions are dropped, so a strength below 0.5 adds nothing.
    const uint32_t n = splash_count(std::floor(double(std::fmin(strength, 10.0f)) * 2.0), splash_bubble_room(*this));
    for (uint32_t i = 0; i < n; ++i)
        bubbles.push_back(splash_bubble(at, spread));
}

void c_water_splash::add_bubbles_along(float strength, const mm_vec3_f64& start, const mm_vec3_f64& end, float spread)
{
    const mm_vec3_f64 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const double length = math_vec3_f64_length(d);
    // A strength below 1 counts as 1. A segment of 4 metres at strength 2 asks for max(20, 40) × 2
    // = 80 bubbles, and a segment of no length asks for none.
    const double wanted = std::floor(std::fmax(5.0 * length, 5.0 * length * double(strength)) * 2.0);
    const uint32_t n = splash_count(wanted, splash_bubble_room(*this));
    for (uint32_t i = 0; i < n; ++i)
    {
        // One draw serves all three axes, which keeps the point on the segment before the spread
        // is added.
        const double t = double(math_random_float(0.0f, 1.0f));
        bubbles.push_back(splash_bubble({start.x + d.x * t, start.y + d.y * t, start.z + d.z * t}, spread));
    }
}

uint32_t c_water_splash::write_droplet_quads(foam_geometry_data& data, const mm_vec3& camera_up,
                                             const mm_vec3& camera_right, mm_color8 colour)
{
    return foam_particles_write_quads(data, droplets, camera_up, camera_right, colour, 2.0f, droplet_room);
}

uint32_t c_water_splash::write_bubble_quads(position_geometry_data& data, const mm_vec3& camera_up,
                                            const mm_vec3& camera_right) const
{
    uint32_t quads = 0;
    for (const vehicle_body_bubble& b : bubbles)
    {
        // Bounded by the caller's buffer as well as by the room, as either may be the smaller.
        if (quads >= bubble_room || quads >= data.vertex_count / 4)
            break;
        // The size follows the remaining life: 200 ticks give a half-diagonal of 0.02. A bubble at
        // life 0 still takes a quad, but one of no size.
        effect_write_billboard(data, quads, b.position, camera_up, camera_right, 0.001f * float(b.life) * 2.0f / 20.0f);
        ++quads;
    }
    return quads;
}

void c_water_splash::build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                 const mm_vec3& camera_right, mm_color8 colour)
{
    if (!droplet_geometry.empty())
    {
        // No indices are passed, because the quad pattern was written when the geometry was
        // created and only the vertices change.
        foam_geometry_data data(droplet_room * 4, 0);
        droplet_quad_count = write_droplet_quads(data, camera_up, camera_right, colour);
        // With no quads the upload is skipped and old vertices stay in the geometry, so the count
        // is what tells how many are current.
        if (droplet_quad_count > 0)
            resources.update_object_geometry_vertices(droplet_geometry, data);
    }
    if (!bubble_geometry.empty())
    {
        position_geometry_data data(bubble_room * 4, 0);
        bubble_quad_count = write_bubble_quads(data, camera_up, camera_right);
        if (bubble_quad_count > 0)
            resources.update_object_geometry_vertices(bubble_geometry, data);
    }
}

void c_water_splash::release_geometry(c_resource_manager_deferred& resources)
{
    resources.destroy_object(droplet_geometry);
    resources.destroy_object(bubble_geometry);
    // Cleared so that the counts don't outlive the geometry they describe.
    droplet_quad_count = 0;
    bubble_quad_count = 0;
}

void c_water_splash_list::update(c_resource_manager_deferred* resources)
{
    for (uint32_t i = 0; i < size();)
    {
        c_water_splash& s = *get(i);
        foam_particles_age(s.droplets);
        // Only the front is popped, so a spent bubble behind a living one waits its turn, and the
        // splash counts as holding something until then.
        while (s.bubbles.size() > 0 && s.bubbles.get(0).life == 0)
            s.bubbles.pop_front();
        for (vehicle_body_bubble& b : s.bubbles)
        {
            b.position.x += b.velocity.x;
            b.position.y += b.velocity.y;
            b.position.z += b.velocity.z;
            if (b.life > 0)
                --b.life;
        }

        const bool holds = s.droplets.size() > 0 || s.bubbles.size() > 0;
        if (!holds && s.released)
        {
            // Must come before the removal, which takes the splash and its handles with it.
            if (resources != nullptr)
                s.release_geometry(*resources);
            // The next splash moves into this index, so it is not advanced.
            remove_at(i);
            continue;
        }
        // An empty splash that is kept sits at its own position, so its box never drifts.
        const mm_vec3_f64 first = s.droplets.size() > 0  ? s.droplets.get(0).position
                                  : s.bubbles.size() > 0 ? s.bubbles.get(0).position
                                                         : s.position;
        // Starts from a real particle rather than the old box, so the box can shrink as well as
        // grow. The margin is added once, after the fitting.
        s.bounds = {first, first};
        for (const foam_particle& d : s.droplets)
            splash_grow(s.bounds, d.position);
        for (const vehicle_body_bubble& b : s.bubbles)
            splash_grow(s.bounds, b.position);
        const double m = bounds_margin;
        s.bounds.min = {s.bounds.min.x - m, s.bounds.min.y - m, s.bounds.min.z - m};
        s.bounds.max = {s.bounds.max.x + m, s.bounds.max.y + m, s.bounds.max.z + m};
        ++i;
    }
}

void c_water_splash_list::release_all(c_resource_manager_deferred* resources)
{
    // The handles live in the splashes, so their geometry has to go before the list is cleared.
    if (resources != nullptr)
        for (c_water_splash* s : *this)
            s->release_geometry(*resources);
    clear();
}
