/*
 * Emits and moves the particles of one effect as its definition describes. An emission goes one of
 * two ways: billboards are scattered at a rate whose fraction carries over between calls, while a
 * strip lays a trail of points whose newest one follows the emitter. Both take velocities in the
 * emitter's axes, carry them into the world and fill new records through the same helper. The
 * update then moves and ages the particles and refits the bounds around them. Velocities passed in
 * are divided by 60 to give motion per tick.
 */
#include "game/world/effects/c_particle_emitter.h"

#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/c_particle_effect_definition.h"

#include <algorithm>
#include <cmath>

namespace
{
// Carries a local vector (x along axis_b, y along axis_a, z along axis_c) into the world.
mm_vec3 particle_emitter_to_world(const mm_vec3 axes[3], float x, float y, float z)
{
    // The axis order is not x, y, z: index 1 carries x and index 0 carries y, so a local (0, 1, 0)
    // comes out as axis_a.
    return {axes[1].x * x + axes[0].x * y + axes[2].x * z, axes[1].y * x + axes[0].y * y + axes[2].y * z,
            axes[1].z * x + axes[0].z * y + axes[2].z * z};
}

int32_t particle_emitter_offset(uint8_t range)
{
    // Avoids a remainder by zero. A range of 10 gives -10 to 9, the upper end being left out.
    if (range == 0)
        return 0;
    return int32_t(uint32_t(mm_rand()) % (2u * range)) - int32_t(range);
}

uint8_t particle_emitter_channel(int32_t value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// The jittered spawn point of one particle: the position moved on by the emitter's own
// motion of one tick and by up to half the spread along each axis.
mm_vec3_f64 particle_emitter_jittered(const mm_vec3_f64& position, const mm_vec3& tick_motion,
                                      const mm_vec3& spread, const mm_vec3 axes[3])
{
    const float jx = math_random_float(-0.5f, 0.5f);
    const float jy = math_random_float(-0.5f, 0.5f);
    const float jz = math_random_float(-0.5f, 0.5f);
    const mm_vec3 offset = particle_emitter_to_world(axes, spread.x * jx, spread.y * jy, spread.z * jz);
    return {position.x + double(tick_motion.x) + double(offset.x), position.y + double(tick_motion.y) + double(offset.y),
            position.z + double(tick_motion.z) + double(offset.z)};
}
} // namespace

// The variation's alpha is not an opacity: its offset is added to red, green and blue alike,
// shifting brightness, and the result is fully opaque. A red of 250 with offsets 9 and 5 makes
// 264, held to 255.
mm_color8 particle_color_vary(const mm_color8& base, const mm_color8& variation)
{
    const int32_t r = particle_emitter_offset(variation.r);
    const int32_t g = particle_emitter_offset(variation.g);
    const int32_t b = particle_emitter_offset(variation.b);
    const int32_t a = particle_emitter_offset(variation.a);
    return {particle_emitter_channel(int32_t(base.r) + r + a), particle_emitter_channel(int32_t(base.g) + g + a),
            particle_emitter_channel(int32_t(base.b) + b + a), 255};
}

particle_record c_particle_emitter::born(float size) const
{
    particle_record p;
    p.size = size;
    p.life = 1.0f;
    p.lifetime = definition->lifetime + math_random_float(-1.0f, 1.0f) * definition->lifetime_variation;
    p.random_a = math_random_float(0.0f, 1.0f);
    p.random_b = math_random_float(0.0f, 1.0f);
    p.color_birth = particle_color_vary(definition->color_start, definition->color_variation);
    p.color_death = particle_color_vary(definition->color_end, definition->color_variation);
    return p;
}

void c_particle_emitter::emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                              float magnitude, float scale, const mm_vec3& axis_a, const mm_vec3& axis_b,
                              const mm_vec3& axis_c, float size)
{
    if (definition == nullptr)
        return;
    const mm_vec3 axes[3] = {axis_a, axis_b, axis_c};
    if (definition->is_strip)
        emit_strip(position, velocity, spread, magnitude, scale, axes, size);
    else
        emit_billboards(position, velocity, spread, magnitude, scale, axes, size);
}

void c_particle_emitter::emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                              float value, float magnitude, const mm_vec3 axes[3], float scale)
{
    // The arguments go by position, not by name: `value` arrives as the magnitude, `magnitude` as
    // the velocity scale and `scale` as the particle size.
    emit(position, velocity, spread, value, magnitude, axes[0], axes[1], axes[2], scale);
}

void c_particle_emitter::emit_billboards(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                                         float magnitude, float scale, const mm_vec3 axes[3], float size)
{
    // With both magnitudes at 1 this is about 1.67 particles a call: the first call makes one and
    // carries 0.67, the second makes two and carries 0.33.
    const float increment = definition->spawn_magnitude * magnitude * 100.0f / 60.0f;
    // Peers' explosion events may carry anything: a non-finite amount emits nothing and
    // leaves the remainder as it was, so later emissions are unchanged.
    if (!std::isfinite(increment))
        return;
    emission_remainder += increment;
    if (!(emission_remainder >= 1.0f))
        return;
    const float whole = std::floor(emission_remainder);
    const uint32_t room = particles.size() < max_particles ? max_particles - particles.size() : 0;
    uint32_t count;
    if (whole > float(room))
    {
        // Only the free room is filled; the fraction carries over as it would have.
        count = room;
        // The loop takes 1 off per particle, so the room is added back in advance. With 5.4 due
        // and room for 2 this gives 2.4, and 0.4 remains after the loop. Comparing as floats first
        // also keeps a huge amount from being cast to an integer.
        emission_remainder = (emission_remainder - whole) + float(room);
    }
    else
    {
        count = uint32_t(whole);
    }

    const mm_vec3 tick_motion{velocity.x / 60.0f, velocity.y / 60.0f, velocity.z / 60.0f};
    for (uint32_t i = 0; i < count; ++i)
    {
        emission_remainder -= 1.0f;
        mm_vec3 d{math_random_float(-1.0f, 1.0f), math_random_float(-1.0f, 1.0f), math_random_float(-1.0f, 1.0f)};
        const float length = math_vec3_length(d);
        // A zero vector has no direction and would divide by zero, so a fixed one is used.
        if (length > 0.0f)
            d = {d.x / length, d.y / length, d.z / length};
        else
            d = {1.0f, 0.0f, 0.0f};
        // One draw scales all three components, so the variation keeps its direction and changes
        // in strength.
        const float r = math_random_float(0.0f, 1.0f);
        const mm_vec3& base = definition->velocity_base;
        const mm_vec3& variation = definition->velocity_variation;
        const mm_vec3 local{base.x + r * d.x * variation.x, base.y + r * d.y * variation.y,
                            base.z + r * d.z * variation.z};
        const mm_vec3 carried = particle_emitter_to_world(axes, local.x, local.y, local.z);
        const mm_vec3 v{tick_motion.x + scale * carried.x, tick_motion.y + scale * carried.y,
                        tick_motion.z + scale * carried.z};
        // Spreads the particles of one call along the last tick's motion.
        const float along = increment != 0.0f ? emission_remainder / increment : 0.0f;
        const mm_vec3_f64 jittered = particle_emitter_jittered(position, tick_motion, spread, axes);

        particle_record p = born(size);
        p.velocity = v;
        p.position = {jittered.x + double(along * v.x), jittered.y + double(along * v.y),
                      jittered.z + double(along * v.z)};
        particles.push_back(p);
    }
}

void c_particle_emitter::emit_strip(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                                    float magnitude, float scale, const mm_vec3 axes[3], float size)
{
    if (std::isnan(magnitude) || std::isinf(magnitude))
        return;
    // No magnitude ends the strip: the newest point is marked, and the next one added starts a new
    // strip.
    if (magnitude <= 0.0f)
    {
        if (!particles.empty())
            particles.get(particles.size() - 1).strip_break = 1;
        return;
    }

    ++strip_counter;
    const mm_vec3 tick_motion{velocity.x / 60.0f, velocity.y / 60.0f, velocity.z / 60.0f};
    const mm_vec3& base = definition->velocity_base;
    const mm_vec3& variation = definition->velocity_variation;
    const mm_vec3 local{base.x + math_random_float(-1.0f, 1.0f) * variation.x,
                        base.y + math_random_float(-1.0f, 1.0f) * variation.y,
                        base.z + math_random_float(-1.0f, 1.0f) * variation.z};
    const mm_vec3 carried = particle_emitter_to_world(axes, local.x, local.y, local.z);
    const mm_vec3 v{tick_motion.x + scale * carried.x, tick_motion.y + scale * carried.y,
                    tick_motion.z + scale * carried.z};

    const uint32_t n = particles.size();
    // At least two points are needed to measure the newest segment. The counter limits how long a
    // point may follow: 15 calls in a row can move it, and the sixteenth leaves a new point even
    // if the emitter has hardly moved.
    if (n >= 2 && strip_counter < 16)
    {
        particle_record& head = particles.get(n - 1);
        const particle_record& previous = particles.get(n - 2);
        const double dx = head.position.x - previous.position.x;
        const double dy = head.position.y - previous.position.y;
        const double dz = head.position.z - previous.position.z;
        // Compared as squares, which spares a square root. The distance is measured before the
        // head is moved, so a long step shows up on the next call.
        const double threshold = double(definition->strip_threshold);
        if (head.strip_break == 0 && previous.strip_break == 0 &&
            dx * dx + dy * dy + dz * dz <= threshold * threshold)
        {
            // The head follows the emitter until it has gone far enough to leave a point.
            head.position = {position.x + double(tick_motion.x), position.y + double(tick_motion.y),
                             position.z + double(tick_motion.z)};
            head.velocity = v;
            // A point that is still following does not age; its life starts to run down once a
            // newer point takes over.
            head.life = 1.0f;
            return;
        }
    }

    strip_counter = 0;
    if (n >= max_particles)
        return;
    // Must be read before the push below, while the last element is still the previous point.
    const bool starts = n == 0 || particles.get(n - 1).strip_break != 0;
    particle_record p = born(size);
    p.position = particle_emitter_jittered(position, tick_motion, spread, axes);
    p.velocity = v;
    p.strip_start = starts ? 1 : 0;
    particles.push_back(p);
}

void c_particle_emitter::update(const mm_vec3& wind)
{
    // Stops at the first live particle, so one that expires behind it stays queued at life 0 until
    // it reaches the front.
    while (!particles.empty() && particles.get(0).life <= 0.0f)
        particles.pop_front();

    const c_particle_effect_definition& d = *definition;
    bool first = true;
    for (particle_record& p : particles)
    {
        // Moves by the velocity of the previous tick; wind, acceleration and damping take effect
        // on the next move. With a lifetime of 2, life then drops by 1/120, lasting 120 ticks.
        p.position.x += double(p.velocity.x);
        p.position.y += double(p.velocity.y);
        p.position.z += double(p.velocity.z);
        // A life of no length (or a file's negative or NaN one) ends at once instead of
        // growing for ever.
        if (p.lifetime > 0.0f)
            p.life = std::max(p.life - 1.0f / (p.lifetime * 60.0f), 0.0f);
        else
            p.life = 0.0f;
        // A wind factor of 1 replaces the velocity with the wind's, 0 ignores the wind, and
        // damping scales the sum, acceleration included.
        p.velocity.x = (p.velocity.x + (wind.x - p.velocity.x) * d.wind_factor + d.velocity_acceleration.x) *
                       d.velocity_damping;
        p.velocity.y = (p.velocity.y + (wind.y - p.velocity.y) * d.wind_factor + d.velocity_acceleration.y) *
                       d.velocity_damping;
        p.velocity.z = (p.velocity.z + (wind.z - p.velocity.z) * d.wind_factor + d.velocity_acceleration.z) *
                       d.velocity_damping;
        if (first)
        {
            // The first particle restarts the box so that it can shrink as well as grow. With no
            // particles left, the last box stays as it was.
            bounds_min = p.position;
            bounds_max = p.position;
            first = false;
        }
        else
        {
            bounds_min = {std::min(bounds_min.x, p.position.x), std::min(bounds_min.y, p.position.y),
                          std::min(bounds_min.z, p.position.z)};
            bounds_max = {std::max(bounds_max.x, p.position.x), std::max(bounds_max.y, p.position.y),
                          std::max(bounds_max.z, p.position.z)};
        }
    }
}
