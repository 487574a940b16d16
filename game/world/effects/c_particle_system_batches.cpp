/*
 * Turns the live particles of a frame into camera-facing squares and ribbons in the CPU side of
 * the render batches, then has the batches sent. Each builder walks one kind of source, skips what
 * is spent or has no strength, works out size, colour and dissolve, and appends quads while there
 * is room. The quad count of a batch is the shared write position: whoever appends takes the next
 * four vertices and raises it. Emitters marked as fire and the burning things' lists both append
 * to the fire batch, so that batch may be sent only after both have run.
 */
#include "game/world/effects/c_particle_effect_definition.h"
#include "game/world/effects/c_particle_system.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t particle_batches_room = c_particle_render_batches::max_quads;

// A particle's look at life t: colour, size and dissolve.
struct particle_batches_look
{
    mm_color8 colour{};
    float size = 0.0f;
    float dissolve = 0.0f;
};

// Life counts down from 1 at birth to 0 at death, so t = 1 gives scale_start and t = 0 gives
// scale_end. With scales 2 and 6, life 0.25 and size 1, the result is (2 - 6) * 0.25 + 6 = 5. A
// dissolve of -1 marks an effect that does not dissolve, a value no live particle's own life can
// produce.
particle_batches_look particle_batches_look_of(const c_particle_effect_definition& d, const particle_record& p)
{
    const float t = p.life;
    particle_batches_look look;
    math_color8_lerp(p.color_death, p.color_birth, t, look.colour);
    look.size = ((d.scale_start - d.scale_end) * t + d.scale_end) * p.size;
    look.dissolve = d.is_dissolve ? t : -1.0f;
    return look;
}

// Works in double so that small corner offsets are not lost on positions far from the world's
// origin.
mm_vec3_f64 particle_batches_offset(const mm_vec3_f64& p, const mm_vec3& direction, double amount)
{
    return {p.x + double(direction.x) * amount, p.y + double(direction.y) * amount, p.z + double(direction.z) * amount};
}

// One camera-facing square at `centre`, its corners scaled by `scale`.
void particle_batches_billboard(c_particle_render_batches& batches, e_particle_batch batch,
                                const particle_quad_corner corners[4], const mm_vec3_f64& centre, double scale,
                                const mm_color8& colour, float dissolve, float random_a, float random_b)
{
    // Quad 3 starts at vertex 12. The caller must have checked for room: write_vertex ignores
    // vertices past the end, but the count would still rise.
    const uint32_t first = batches.quad_counts[batch] * 4;
    for (uint32_t k = 0; k < 4; ++k)
        batches.write_vertex(batch, first + k, particle_batches_offset(centre, corners[k].offset, scale), colour,
                             corners[k].u, corners[k].v, dissolve, random_a, random_b);
    ++batches.quad_counts[batch];
}

// What a ribbon vertex carries besides its position.
struct particle_batches_ribbon_point
{
    mm_vec3_f64 position;
    mm_color8 colour{};
    float size = 0.0f;
    float dissolve = 0.0f;
    float random_a = 0.0f;
    float random_b = 0.0f;
};

// A ribbon quad and the same quad reversed, so both faces show. Vertex k sits at
// `positions[k]` and carries the look of `owners[k]`.
void particle_batches_two_faced(c_particle_render_batches& batches, const mm_vec3_f64 positions[4],
                                const particle_batches_ribbon_point* owners[4])
{
    // Positions 0 and 3 lie on one edge of the ribbon and 1 and 2 on the other, so v runs across
    // the width while u stays at 0.5.
    static const float v_of[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (uint32_t face = 0; face < 2; ++face)
    {
        const uint32_t first = batches.quad_counts[particle_batch_particle] * 4;
        for (uint32_t k = 0; k < 4; ++k)
        {
            // The second face takes the corners as 3, 2, 1, 0, which flips the winding. Position,
            // look and v are all read through j, so both faces look the same.
            const uint32_t j = face == 0 ? k : 3 - k;
            const particle_batches_ribbon_point& o = *owners[j];
            batches.write_vertex(particle_batch_particle, first + k, positions[j], o.colour, 0.5f, v_of[j], o.dissolve,
                                 o.random_a, o.random_b);
        }
        ++batches.quad_counts[particle_batch_particle];
    }
}

// Each pair of neighbouring particles becomes one segment of two crossed, two-faced planes, which
// is four quads, and a joint to the previous segment adds four more. The order of the particles in
// the queue is therefore the order along the ribbon.
void particle_batches_ribbons(const c_particle_emitter& emitter, c_particle_render_batches& batches)
{
    const c_particle_effect_definition& d = *emitter.definition;
    const uint32_t n = emitter.particles.size();
    bool joint = false;
    mm_vec3 previous_axes[2]{};
    uint32_t& count = batches.quad_counts[particle_batch_particle];
    // A pass adds at most eight quads, so the margin of 16 means the batch cannot overflow inside
    // it: the last pass may start at 4079 and ends at 4087 at most. Starting at 1 leaves a queue
    // of no or one particle without a segment.
    for (uint32_t h = 1; h < n && count + 16 < particle_batches_room; ++h)
    {
        const particle_record& r0 = emitter.particles.get(h - 1);
        const particle_record& r1 = emitter.particles.get(h);
        // A break on the earlier particle means the strip ended there, and the next particle
        // belongs to another one.
        if (r0.strip_break != 0)
            continue;
        const double dx = r1.position.x - r0.position.x;
        const double dy = r1.position.y - r0.position.y;
        const double dz = r1.position.z - r0.position.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Particles this close give no dependable direction, and a length of zero would be divided
        // by below.
        if (length <= 0.01)
            continue;
        const mm_vec3 t{float(dx / length), float(dy / length), float(dz / length)};
        // A segment that is nearly vertical is almost parallel to the y axis and its cross product
        // would shrink towards zero. The z axis is used instead, so for a tangent of (0, 1, 0) the
        // side falls along x.
        const mm_vec3 reference = std::fabs(t.y) > 0.99f ? mm_vec3{0.0f, 0.0f, 1.0f} : mm_vec3{0.0f, 1.0f, 0.0f};
        mm_vec3 side;
        math_vec3_cross(side, t, reference);
        // Normalising a zero vector would divide by zero, so that case gets a fixed side.
        if (math_vec3_length_squared(side) > 0.0f)
            math_vec3_normalize(side);
        else
            side = {1.0f, 0.0f, 0.0f};
        mm_vec3 second;
        // Perpendicular to both the side and the tangent, so the two planes cross along the
        // segment and the ribbon keeps some width from directions where one plane is seen edge-on.
        math_vec3_cross(second, side, t);
        const mm_vec3 axes[2] = {second, side};

        particle_batches_ribbon_point p[2];
        for (uint32_t i = 0; i < 2; ++i)
        {
            const particle_record& r = i == 0 ? r0 : r1;
            const particle_batches_look look = particle_batches_look_of(d, r);
            p[i] = {r.position, look.colour, look.size, look.dissolve, r.random_a, r.random_b};
        }
        const double s0 = p[0].size;
        const double s1 = p[1].size;

        if (joint)
        {
            // Closes the gap between the last segment's end and this one's start.
            const particle_batches_ribbon_point* owners[4] = {&p[0], &p[0], &p[0], &p[0]};
            for (uint32_t k = 0; k < 2; ++k)
            {
                const mm_vec3_f64 positions[4] = {particle_batches_offset(p[0].position, previous_axes[k], -s1),
                                                  particle_batches_offset(p[0].position, previous_axes[k], s1),
                                                  particle_batches_offset(p[0].position, axes[k], s0),
                                                  particle_batches_offset(p[0].position, axes[k], -s0)};
                particle_batches_two_faced(batches, positions, owners);
            }
        }
        // The first two corners take the look of the earlier particle and the last two that of the
        // later one, so colour, dissolve and width change along the segment.
        const particle_batches_ribbon_point* owners[4] = {&p[0], &p[0], &p[1], &p[1]};
        for (uint32_t k = 0; k < 2; ++k)
        {
            const mm_vec3_f64 positions[4] = {particle_batches_offset(p[0].position, axes[k], -s0),
                                              particle_batches_offset(p[0].position, axes[k], s0),
                                              particle_batches_offset(p[1].position, axes[k], s1),
                                              particle_batches_offset(p[1].position, axes[k], -s1)};
            particle_batches_two_faced(batches, positions, owners);
        }
        // Kept for the next segment, which starts at r1: it is joined to this one only if the
        // strip does not end there.
        joint = r1.strip_break == 0;
        previous_axes[0] = axes[0];
        previous_axes[1] = axes[1];
    }
}

void particle_batches_billboards(const c_particle_emitter& emitter, const particle_quad_corner corners[4],
                                 c_particle_render_batches& batches)
{
    const c_particle_effect_definition& d = *emitter.definition;
    const e_particle_batch batch = d.is_fire ? particle_batch_fire : particle_batch_particle;
    for (const particle_record& p : emitter.particles)
    {
        if (batches.is_full(particle_batch_particle) || batches.is_full(particle_batch_fire))
            return;
        // Written as a negated comparison so that a life that is not a number is skipped too.
        if (!(p.life > 0.0f))
            continue;
        const particle_batches_look look = particle_batches_look_of(d, p);
        particle_batches_billboard(batches, batch, corners, p.position, look.size, look.colour, look.dissolve,
                                   p.random_a, p.random_b);
    }
}

// The swell and shrink of a fire particle: zero while its ticks exceed the base life,
// growing in as q falls from 1 to 0.875, then shrinking with q.
float particle_batches_fire_shape(uint32_t ticks_left, uint32_t base_life, float& q)
{
    // A base life of zero gives q = 0 and a shape of 1; the callers multiply by q, so such a
    // particle has size zero. With 15 of 16 ticks left q is 0.9375, s is 0.5 and the shape is 0.5.
    // From 14 ticks down the shape stays at 1 and only q shrinks the particle.
    q = base_life != 0 ? float(ticks_left) / float(base_life) : 0.0f;
    const float s = std::clamp((1.0f - q) * 8.0f, 0.0f, 1.0f);
    return (3.0f - 2.0f * s) * s * s;
}
} // namespace

void c_particle_system::build_emitter_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                                            c_particle_render_batches& batches)
{
    particle_quad_corner corners[4];
    // With half = 0.5 the scale given to a billboard is the length of its diagonal, as long as the
    // camera axes have unit length.
    c_particle_render_batches::corners(camera_up, camera_right, 0.5f, corners);
    for (const c_particle_emitter_handle& handle : emitters)
    {
        const auto* emitter = static_cast<const c_particle_emitter*>(handle.get());
        if (emitter == nullptr || emitter->definition == nullptr)
            continue;
        const c_particle_effect_definition& d = *emitter->definition;
        // Moves on instead of stopping, because a later emitter may draw into the other batch.
        if (batches.is_full(d.is_fire ? particle_batch_fire : particle_batch_particle))
            continue;
        if (d.is_strip)
            particle_batches_ribbons(*emitter, batches);
        else
            particle_batches_billboards(*emitter, corners, batches);
    }
}

void c_particle_system::build_fire_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                                         c_particle_render_batches& batches)
{
    particle_quad_corner corners[4];
    c_particle_render_batches::corners(camera_up, camera_right, 0.5f, corners);
    for (const c_particle_effect_fire* list : fire_lists)
    {
        if (!(list->magnitude > 0.0f))
            continue;
        for (const fire_particle& p : list->particles)
        {
            // All fire lists fill this one batch, so once it is full nothing further can be added.
            if (batches.is_full(particle_batch_fire))
                return;
            if (p.ticks_left == 0)
                continue;
            float q = 0.0f;
            const float t = particle_batches_fire_shape(p.ticks_left, list->base_life, q);
            // With magnitude 2, half of the life left and size 1, the shape is 1 and the scale is
            // 2 * (0.5 * 0.15 * 20) = 3.
            const double scale = double(list->magnitude) * double(q * 0.15f * t * 20.0f * p.size);
            // Vertices of this batch have no colour, so the empty one is never written, and the
            // dissolve slot carries the brightness.
            particle_batches_billboard(batches, particle_batch_fire, corners, p.position, scale, {}, p.brightness,
                                       p.random_a, p.random_b);
        }
    }
}

void c_particle_system::build_forest_fire_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                                                c_particle_render_batches& batches)
{
    particle_quad_corner corners[4];
    c_particle_render_batches::corners(camera_up, camera_right, 0.5f, corners);
    for (const c_particle_effect_forest_fire* list : forest_fire_lists)
    {
        // Either factor at zero hides the whole list, whatever its particles hold.
        const float strength = list->magnitude * list->heat;
        if (!(strength > 0.0f))
            continue;
        for (const fire_particle& p : list->particles)
        {
            if (batches.is_full(particle_batch_forest_fire))
                break;
            if (p.ticks_left == 0)
                continue;
            float q = 0.0f;
            const float t = particle_batches_fire_shape(p.ticks_left, list->base_life, q);
            // The particle's own size plays no part here. A strength of 0.5 at half life gives 0.5
            // * (0.5 * 0.3 * 20) = 1.5.
            const double scale = double(strength) * double(t * q * 0.3f * 20.0f);
            particle_batches_billboard(batches, particle_batch_forest_fire, corners, p.position, scale, {},
                                       p.brightness, p.random_a, p.random_b);
        }
    }
}

void c_particle_system::build_flare_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                                          c_particle_render_batches& batches)
{
    particle_quad_corner corners[4];
    c_particle_render_batches::corners(camera_up, camera_right, 0.5f, corners);
    auto byte_of = [](float channel) {
        // Negative channels are raised to zero first, because a fractional power of a negative
        // number is not a number. A channel of 0.5 becomes about 0.218 and is stored as 55;
        // anything above 1 ends at 255.
        return uint8_t(std::clamp(255.0f * std::pow(std::max(channel, 0.0f), 2.2f), 0.0f, 255.0f));
    };
    for (const c_particle_effect_flare* list : flare_lists)
    {
        for (const flare_particle& p : list->particles)
        {
            if (batches.is_full(particle_batch_flare))
                break;
            if (p.ticks_left == 0)
                continue;
            const mm_color8 colour{byte_of(p.colour.x), byte_of(p.colour.y), byte_of(p.colour.z), 255};
            // Dissolve runs against growth: 1 while growth is 0, falling to 0 when growth reaches
            // 1.
            particle_batches_billboard(batches, particle_batch_flare, corners, p.position, double(p.size * p.fade),
                                       colour, 1.0f - p.growth, p.random_a, p.random_b);
        }
    }
}

void c_particle_system::build_render_batches(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                             const mm_vec3& camera_right, c_particle_render_batches& batches)
{
    // Only the counts are cleared. Vertex bytes of the last frame remain, but upload sends no more
    // than the counted quads.
    for (uint32_t& count : batches.quad_counts)
        count = 0;
    // Emitters come first, so when the fire batch runs short it is the burning things' particles
    // that are left out.
    build_emitter_quads(camera_up, camera_right, batches);
    build_fire_quads(camera_up, camera_right, batches);
    build_forest_fire_quads(camera_up, camera_right, batches);
    batches.upload(resources, particle_batch_forest_fire);
    build_flare_quads(camera_up, camera_right, batches);
    batches.upload(resources, particle_batch_flare);
    // The streak batch has no upload call here: write_vertex refuses its layout, so its CPU array
    // stays empty, and the builder is handed the geometry and the count instead.
    build_streak_quads(resources, batches.geometries[particle_batch_streak], batches.quad_counts[particle_batch_streak]);
    batches.upload(resources, particle_batch_particle);
    // Sent after both the emitters and the fire lists have appended to it; sent earlier, the later
    // quads would be missing from the frame.
    batches.upload(resources, particle_batch_fire);
}
