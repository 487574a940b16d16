/*
 * Runs the single rogue wave through rising, holding and falling, and turns its magnitude into
 * moved points and enlarged bounds. The tick changes the magnitude, lifetime and whirlpool centre;
 * the const methods only read them, together with the ocean time. Replicated and loaded values
 * enter through set_rogue_wave and serialise_rogue_wave, which both end in the same sanitising
 * step. The shape in displace_point and the reach in expand_bounds depend on each other, so a
 * change to one needs a look at the other.
 */
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace
{
constexpr float rogue_pi = std::numbers::pi_v<float>;

float rogue_finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void c_scene_ocean::build_profile_table()
{
    // The same for every ocean: solved once per process.
    struct table_t
    {
        float values[profile_table_size];
    };
    // A function-local static is initialised once even if several oceans are constructed at the
    // same time; each then copies the result.
    static const table_t solved = [] {
        table_t t{};
        for (uint32_t i = 0; i < profile_table_size; ++i)
        {
            // Index 0 is -π, index 256 is 0, and the last entry stops one step short of π.
            const float mean = float(double(i) * (1.0 / 512.0)) * 2.0f * rogue_pi - rogue_pi;
            float e = mean;
            float b = e - 0.8f * std::sin(e);
            // Solves e - 0.8 sin(e) = mean. The slope of the left side lies between 0.2 and 1.8,
            // so a correction of 0.2 times the error shrinks it by a factor of 0.64 to 0.96 per
            // round. A much larger factor could overshoot.
            while (std::fabs(b - mean) > 1e-5f)
            {
                e += (mean - b) * 0.2f;
                b = e - 0.8f * std::sin(e);
            }
            t.values[i] = e;
        }
        return t;
    }();
    std::copy(std::begin(solved.values), std::end(solved.values), rogue_wave_profile);
}

void c_scene_ocean::update_rogue_wave(uint32_t time)
{
    switch (rogue_wave_state)
    {
    case rogue_wave_state_rising:
        // The min lands exactly on the target, which is what makes the equality test below
        // reliable. A target of 0.5 takes about 900 ticks, or 15 s.
        rogue_wave_magnitude = std::min(rogue_wave_magnitude + rogue_wave_step, rogue_wave_target_magnitude);
        if (rogue_wave_magnitude == rogue_wave_target_magnitude)
            rogue_wave_state = rogue_wave_state_holding;
        else if (rogue_wave_type == rogue_wave_type_whirlpool &&
                 double(rogue_wave_depth * -0.009f - rogue_wave_magnitude) < 0.001)
            // The funnel cannot grow beyond what the depth allows.
            rogue_wave_state = rogue_wave_state_holding;
        break;
    case rogue_wave_state_holding:
        // The lifetime runs down only while holding. The tick that finds it at 0 merely switches
        // the state; the magnitude starts to shrink one tick later.
        if (rogue_wave_lifetime_left > 0)
            --rogue_wave_lifetime_left;
        else
            rogue_wave_state = rogue_wave_state_falling;
        break;
    default:
        // The clamp ends at exactly 0, the value can_start_rogue_wave compares with to find the
        // ocean idle.
        rogue_wave_magnitude = std::max(0.0f, rogue_wave_magnitude - rogue_wave_step);
        return;
    }

    if (rogue_wave_lifetime_left > 0 && rogue_wave_type == rogue_wave_type_whirlpool)
    {
        // The funnel is 100 m deep per unit of magnitude, so this limit keeps it to 90 % of the
        // water depth. At a depth of -50 it is 0.45, a 45 m funnel. Over land the limit is
        // negative, which the drawing methods treat as no wave.
        const float limit = rogue_wave_depth * -0.009f;
        // While holding, the magnitude is taken from the target again each tick, so a whirlpool
        // that wandered over a shoal regains its strength in deeper water. While rising, it is
        // only capped.
        rogue_wave_magnitude = std::min(
            rogue_wave_state == rogue_wave_state_holding ? rogue_wave_target_magnitude : rogue_wave_magnitude, limit);
        // The centre wanders 0.05 m per tick on a heading that turns 0.0005 rad per tick.
        const float heading = float(time) * 0.0005f;
        // The path is a circle of radius 0.05 / 0.0005 = 100 m, closed after about 12566 ticks.
        // The heading comes from the time alone, so it needs no saved state.
        rogue_wave_origin_x += -std::sin(heading) * 0.05f;
        rogue_wave_origin_z += std::cos(heading) * 0.05f;
    }
}

mm_vec2 rogue_wave_rotate(float x, float z, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {x * c - z * s, x * s + z * c};
}

c_scene_ocean::rogue_wave_reach c_scene_ocean::reach_of_rogue_wave(const mm_vec3_f64& position) const
{
    rogue_wave_reach r{};
    // The subtraction is done in double and narrowed afterwards, which keeps the offset precise
    // far from the world origin.
    r.dx = float(position.x - double(rogue_wave_origin_x));
    r.dz = float(position.z - double(rogue_wave_origin_z));
    r.dist = std::sqrt(r.dx * r.dx + r.dz * r.dz);
    r.dir_x = 1.0f;
    r.dir_z = 0.0f;
    if (r.dist != 0.0f)
    {
        r.dir_x = r.dx / r.dist;
        r.dir_z = r.dz / r.dist;
    }
    return r;
}

// One unit is 100 m. After 3000 ticks (50 s) the second term is 10, so the crest, where the result
// is 0, stands 1000 m from the origin.
float c_scene_ocean::tsunami_front(float dist) const
{
    // An ocean time before the base time wraps to a huge difference: no effect on the water.
    return dist * 0.01f - float(ocean_time - rogue_wave_base_time) / 60.0f * 0.2f;
}

bool c_scene_ocean::can_start_rogue_wave(float requested_magnitude) const
{
    const bool idle = rogue_wave_magnitude == 0.0f && rogue_wave_state == rogue_wave_state_falling;
    // The comparison uses the target, not the current magnitude: a wave of target 0.8 that has
    // fallen to 0.1 still refuses a request of 0.5. An equal request is refused too.
    return idle || requested_magnitude > rogue_wave_target_magnitude;
}

void c_scene_ocean::set_rogue_wave(float origin_x, float origin_z, uint32_t lifetime, uint32_t state,
                                   float magnitude, float target_magnitude, uint32_t base_time, uint32_t type)
{
    rogue_wave_origin_x = origin_x;
    rogue_wave_origin_z = origin_z;
    rogue_wave_lifetime_left = lifetime;
    // The enums have a fixed uint32_t base, so casting an out-of-range number is well defined and
    // the sanitising below can still see it.
    rogue_wave_state = e_rogue_wave_state(state);
    rogue_wave_magnitude = magnitude;
    rogue_wave_target_magnitude = target_magnitude;
    rogue_wave_base_time = base_time;
    rogue_wave_type = e_rogue_wave_type(type);
    sanitise_rogue_wave();
}

void c_scene_ocean::sanitise_rogue_wave()
{
    // A damaged state falls, so the wave ends instead of holding for ever and blocking every
    // later start.
    if (uint32_t(rogue_wave_state) > rogue_wave_state_falling)
        rogue_wave_state = rogue_wave_state_falling;
    if (uint32_t(rogue_wave_type) > rogue_wave_type_whirlpool)
    {
        rogue_wave_type = rogue_wave_type_tsunami;
        rogue_wave_magnitude = 0.0f;
        rogue_wave_state = rogue_wave_state_falling;
    }
    rogue_wave_magnitude = rogue_finite_or_zero(rogue_wave_magnitude);
    rogue_wave_target_magnitude = rogue_finite_or_zero(rogue_wave_target_magnitude);
    rogue_wave_origin_x = rogue_finite_or_zero(rogue_wave_origin_x);
    rogue_wave_origin_z = rogue_finite_or_zero(rogue_wave_origin_z);
}

void c_scene_ocean::serialise_rogue_wave(mm_document& document, mm_xml_node* node)
{
    mm_vec2 origin{rogue_wave_origin_x, rogue_wave_origin_z};
    document.serialise_vec2(node, "tsunami_origin", origin, mm_vec2{});
    rogue_wave_origin_x = origin.x;
    rogue_wave_origin_z = origin.y;
    document.serialise_float(node, "tsunami_magnitude", rogue_wave_magnitude, 0.0f);
    document.serialise_float(node, "tsunami_scale", rogue_wave_target_magnitude, 1.0f);
    document.serialise_float(node, "tsunami_offset", rogue_wave_offset, 0.0f);
    document.serialise_u32(node, "tsunami_lifetime", rogue_wave_lifetime_left, 0u);
    uint32_t state = rogue_wave_state;
    document.serialise_u32(node, "tsunami_state", state, uint32_t(rogue_wave_state_falling));
    rogue_wave_state = e_rogue_wave_state(state);
    document.serialise_u32(node, "tsunami_base_time", rogue_wave_base_time, 0u);
    document.serialise_enum(node, "tsunami_type", rogue_wave_type, rogue_wave_type_tsunami);
    // Saved with the base time because the tsunami's front depends on their difference; restoring
    // only one would move the crest.
    document.serialise_u32(node, "ocean_time", ocean_time, 0u);
    // Only loaded values are sanitised, so saving does not alter the running wave.
    if (!document.writing)
        sanitise_rogue_wave();
}

void c_scene_ocean::displace_point(mm_vec3_f64& out, const mm_vec3_f64& point) const
{
    out = point;
    const float m = rogue_wave_magnitude;
    // Written as a negated test so that a NaN magnitude also leaves the point unmoved.
    if (!(m > 0.0f))
        return;
    const rogue_wave_reach r = reach_of_rogue_wave(point);
    if (rogue_wave_type == rogue_wave_type_tsunami)
    {
        const float s = tsunami_front(r.dist);
        // The crest rises 90 m at magnitude 1. The shape crosses 0 at s = 3, so cutting it off at
        // about 3.04, some 304 m from the crest, leaves a step of only about 0.25 m.
        if (-(rogue_pi - 0.1f) < s && s < rogue_pi - 0.1f)
            out.y += double(1.0f / (s * s + 1.0f) - 0.1f) * 100.0 * double(m);
        return;
    }
    if (rogue_wave_type != rogue_wave_type_whirlpool)
        return;
    const float s = r.dist * 0.01f;
    // The swirl fades to nothing where h reaches π, 628 m from the centre, twice the radius of the
    // funnel below. At magnitude 1 it turns points near the centre by 10 rad and those at 314 m by
    // about 0.69 rad.
    const float h = std::clamp(s / 2.0f, -rogue_pi, rogue_pi);
    const float theta = (std::cos(h) + 1.0f) * 0.5f * m * 500.0f / (r.dist + 50.0f);
    const mm_vec2 turned = rogue_wave_rotate(r.dir_x, r.dir_z, theta);
    // Rebuilt from the turned direction and the old distance, so the swirl moves points around the
    // centre without pulling them inward.
    out.x = double(rogue_wave_origin_x) + double(turned.x) * double(r.dist);
    out.z = double(rogue_wave_origin_z) + double(turned.y) * double(r.dist);
    if (-rogue_pi < s && s < rogue_pi)
        out.y -= double(0.33f / (s * s + 0.33f)) * 100.0 * double(m);
}

void c_scene_ocean::expand_bounds(mm_aabb_f64& out, const mm_vec3_f64& min, const mm_vec3_f64& max) const
{
    out = {min, max};
    const float m = rogue_wave_magnitude;
    if (!(m > 0.0f))
        return;
    if (rogue_wave_type == rogue_wave_type_tsunami)
    {
        out.min = {min.x - 80.0, min.y, min.z - 80.0};
        out.max = {max.x + 80.0, max.y + double(m) * 100.0, max.z + 80.0};
        return;
    }
    if (rogue_wave_type != rogue_wave_type_whirlpool)
        return;
    const double gx = max.x - min.x;
    const double gz = max.z - min.z;
    const double g = std::sqrt(gx * gx + gz * gz);
    const double cx = (min.x + max.x) * 0.5 - double(rogue_wave_origin_x);
    const double cz = (min.z + max.z) * 0.5 - double(rogue_wave_origin_z);
    const double r = std::sqrt(cx * cx + cz * cz);
    // The same angle as h in displace_point, since 0.005 is 0.01 / 2. It is taken at r - g, nearer
    // to the centre than the box's middle, so a box whose edge reaches into the swirl is caught.
    const double u = std::clamp((r - g) * 0.005, -double(rogue_pi), double(rogue_pi));
    if ((std::cos(u) + 1.0) * 0.5 * double(m) > 1e-4)
    {
        // The swirl can carry a point anywhere on its circle, so the box becomes a square around
        // the whirlpool's centre. With r = 300 and g = 100, half is about 513 m.
        const double half = r + g + 113.144;
        out.min = {double(rogue_wave_origin_x) - half, -double(m) * 100.0, double(rogue_wave_origin_z) - half};
        out.max = {double(rogue_wave_origin_x) + half, 0.0, double(rogue_wave_origin_z) + half};
    }
}
