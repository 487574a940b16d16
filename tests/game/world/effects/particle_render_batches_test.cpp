/*
 * Builds particle effects by hand, turns them into quads and checks the raw vertex bytes, the quad
 * count per batch and the number of queued resource commands. Small helpers create emitters with
 * known particles and read positions or floats back out of a batch's byte buffer. Tests that look
 * only at geometry call build_emitter_quads, which needs no resource manager. Those that count
 * uploads or cover fire, flare and forest fire lists go through build_render_batches, after create
 * where the queue is measured. The expected numbers follow from the fixed camera axes and the
 * sizes set in each test.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_particle_effect_definition.h"
#include "game/world/effects/c_particle_system.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// With up along y and right along x, billboards lie flat in the plane of their centre's z, so
// expected corners differ from the centre in x or y alone.
const mm_vec3 pbatch_up{0.0f, 1.0f, 0.0f};
const mm_vec3 pbatch_right{1.0f, 0.0f, 0.0f};

mm_vec3 pbatch_position(const c_particle_render_batches& batches, e_particle_batch batch, uint32_t vertex)
{
    // Vertices are stored as plain bytes with a stride that depends on the batch, so values are
    // copied out rather than read through a cast pointer. The index is widened to 64 bits before
    // the multiplication so that the byte offset cannot wrap.
    mm_vec3 p;
    std::memcpy(&p, batches.vertices[batch].data() + uint64_t(vertex) * c_particle_render_batches::vertex_sizes[batch],
                sizeof(p));
    return p;
}

// The offset counts bytes from the start of the vertex, and the same offset can mean different
// things in different batches because their layouts differ.
float pbatch_float(const c_particle_render_batches& batches, e_particle_batch batch, uint32_t vertex, uint32_t offset)
{
    float f = 0.0f;
    std::memcpy(&f,
                batches.vertices[batch].data() + uint64_t(vertex) * c_particle_render_batches::vertex_sizes[batch] +
                    offset,
                sizeof(f));
    return f;
}

// An emitter of the effect holding the given points, each alive and of size 1.
c_particle_emitter* pbatch_emitter(c_particle_system& system, e_particle_effect_type type,
                                   std::initializer_list<mm_vec3_f64> points)
{
    c_particle_emitter_handle handle = system.create_emitter(type);
    // The raw pointer is returned after the local handle is gone, so it stays usable only while
    // the system holds its own reference to the emitter.
    auto* emitter = static_cast<c_particle_emitter*>(handle.get());
    for (const mm_vec3_f64& p : points)
    {
        particle_record r;
        r.position = p;
        r.size = 1.0f;
        r.life = 1.0f;
        // The first three channels each rise by 100 from birth to death, which makes a blend easy
        // to read: half-way is the birth value plus 50.
        r.color_birth = {10, 20, 30, 255};
        r.color_death = {110, 120, 130, 255};
        emitter->particles.push_back(r);
    }
    return emitter;
}

// Appends copies of the first particle, so the emitter must already hold one and ends with count
// more than before: 1 + 5000 = 5001.
void pbatch_fill(c_particle_emitter& emitter, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        emitter.particles.push_back(emitter.particles.get(0));
}
} // namespace

TEST(particle_render_batches, a_frame_without_particles_sends_nothing)
{
    c_resource_manager_deferred resources;
    c_particle_render_batches batches;
    batches.create(resources);
    for (const c_resource_handle& handle : batches.geometries)
        EXPECT_FALSE(handle.empty());
    // Creating the batches queues commands of its own, so later checks compare against this count
    // and not against zero.
    const uint32_t made = resources.queued_count();
    c_particle_system system;
    c_particle_effect_fire_object idle(&system.fire_lists);
    idle.emit({}, {}, 1.0f, 0.0f, 1.0f, false); // a list, no particles yet
    // An emitter with no particles must count as nothing to draw, just like the empty fire list
    // above.
    system.create_emitter(particle_effect_splash);
    system.build_render_batches(resources, pbatch_up, pbatch_right, batches);
    EXPECT_EQ(resources.queued_count(), made);

    pbatch_emitter(system, particle_effect_splash, {{0.0, 0.0, 0.0}});
    system.build_render_batches(resources, pbatch_up, pbatch_right, batches);
    // One filled batch costs one command; the three batches still empty add none.
    EXPECT_EQ(resources.queued_count(), made + 1);
    EXPECT_EQ(batches.quad_counts[particle_batch_particle], 1u);
    batches.release(resources);
}

// A billboard of size 2 reaches 1 m along -R, +U, +R, -U; its colour is the birth colour
// at full life, and the fire kind goes to the colourless fire batch.
TEST(particle_render_batches, a_billboard_of_size_two_reaches_one_metre_out)
{
    c_particle_system system;
    c_particle_render_batches batches;
    c_resource_manager_deferred resources;
    system.definitions[particle_effect_splash].scale_start = 2.0f;
    c_particle_emitter* emitter = pbatch_emitter(system, particle_effect_splash, {{10.0, 20.0, 30.0}});
    emitter->particles.get(0).random_a = 0.25f;
    system.build_emitter_quads(pbatch_up, pbatch_right, batches);
    ASSERT_EQ(batches.quad_counts[particle_batch_particle], 1u);
    const mm_vec3 expected[4] = {{9, 20, 30}, {10, 21, 30}, {11, 20, 30}, {10, 19, 30}};
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (uint32_t k = 0; k < 4; ++k)
    {
        expect_near(pbatch_position(batches, particle_batch_particle, k), expected[k]);
        // A particle vertex has its position at byte 0, colour at 12, uv at 16 and 20, dissolve at
        // 24 and the particle's random_a at 28.
        EXPECT_EQ(pbatch_float(batches, particle_batch_particle, k, 16), uv[k][0]);
        EXPECT_EQ(pbatch_float(batches, particle_batch_particle, k, 20), uv[k][1]);
        EXPECT_EQ(pbatch_float(batches, particle_batch_particle, k, 24), 1.0f) << "dissolve at full life";
        EXPECT_EQ(pbatch_float(batches, particle_batch_particle, k, 28), 0.25f);
    }
    EXPECT_EQ(batches.vertices[particle_batch_particle][12], 10);

    // Half-way through its life: half the size, the colour half-way to death.
    emitter->particles.get(0).life = 0.5f;
    system.definitions[particle_effect_splash].is_dissolve = false;
    system.build_render_batches(resources, pbatch_up, pbatch_right, batches);
    // The first corner is now 0.75 m from the centre at x = 10, which corresponds to a size of
    // 1.5.
    expect_near(pbatch_position(batches, particle_batch_particle, 0), {9.25f, 20.0f, 30.0f});
    // 10 + (110 - 10) × 0.5 = 60.
    EXPECT_EQ(batches.vertices[particle_batch_particle][12], 60);
    // With is_dissolve off the field holds -1, a value outside the 0 to 1 range of a life, instead
    // of the remaining life.
    EXPECT_EQ(pbatch_float(batches, particle_batch_particle, 0, 24), -1.0f);

    system.definitions[particle_effect_splash].is_fire = true;
    system.build_render_batches(resources, pbatch_up, pbatch_right, batches);
    // The same batches object is built again, so this also shows that build_render_batches starts
    // its counts from zero instead of adding to the last frame.
    EXPECT_EQ(batches.quad_counts[particle_batch_particle], 0u);
    ASSERT_EQ(batches.quad_counts[particle_batch_fire], 1u);
    // Fire vertices carry no colour, so uv follows the position directly: u at byte 12 and v at
    // 16.
    EXPECT_EQ(pbatch_float(batches, particle_batch_fire, 1, 12 + 4), 1.0f) << "v of the second corner";
}

TEST(particle_render_batches, ribbons_skip_coincident_points_and_end_at_breaks)
{
    struct
    {
        const char* name;
        std::initializer_list<mm_vec3_f64> points;
        int break_at;
        uint32_t quads;
    } cases[] = {
        // Three segments: the second and third start with four joint quads.
        {"straight", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, -1, 4 + 8 + 8},
        // The coincident pair draws nothing and the joint carries over to the next segment.
        {"coincident", {{0, 0, 0}, {1, 0, 0}, {1.005, 0, 0}, {2, 0, 0}}, -1, 4 + 8},
        // No segment starts at the break and the next one has no joint.
        {"break", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1, 4 + 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_particle_system system;
        system.definitions[particle_effect_exhaust_strip].is_strip = true;
        // The fire flag is set on purpose: it redirects billboards, but must not move a ribbon out
        // of the particle batch.
        system.definitions[particle_effect_exhaust_strip].is_fire = true;
        system.definitions[particle_effect_exhaust_strip].scale_start = 1.0f;
        c_particle_emitter* emitter = pbatch_emitter(system, particle_effect_exhaust_strip, c.points);
        // A break on point 1 leaves segment 0-1 in place, drops 1-2 and lets 2-3 start afresh,
        // giving 4 + 4 quads.
        if (c.break_at >= 0)
            emitter->particles.get(uint32_t(c.break_at)).strip_break = 1;
        c_particle_render_batches batches;
        system.build_emitter_quads(pbatch_up, pbatch_right, batches);
        EXPECT_EQ(batches.quad_counts[particle_batch_particle], c.quads) << "ribbons always go to the particle batch";
        EXPECT_EQ(batches.quad_counts[particle_batch_fire], 0u);
    }

    // The first segment along x: its quads span the points across the side axes, both faces.
    c_particle_system system;
    system.definitions[particle_effect_exhaust_strip].is_strip = true;
    system.definitions[particle_effect_exhaust_strip].scale_start = 1.0f;
    pbatch_emitter(system, particle_effect_exhaust_strip, {{0, 0, 0}, {4, 0, 0}});
    c_particle_render_batches batches;
    system.build_emitter_quads(pbatch_up, pbatch_right, batches);
    // One segment without a joint is two crossed strips, one per side axis, each with a front and
    // a back quad.
    ASSERT_EQ(batches.quad_counts[particle_batch_particle], 4u);
    // S = t × (0, 1, 0) = (0, 0, 1); V = S × t = (0, 1, 0).
    const mm_vec3 first[4] = {{0, -1, 0}, {0, 1, 0}, {4, 1, 0}, {4, -1, 0}};
    for (uint32_t k = 0; k < 4; ++k)
    {
        expect_near(pbatch_position(batches, particle_batch_particle, k), first[k]);
        // The back quad repeats the front's corners in reverse order, which flips its winding so
        // that it faces the other way.
        expect_near(pbatch_position(batches, particle_batch_particle, 4 + k), first[3 - k]);
    }
    // Vertex 8 opens the third quad, the strip along S, and lies at -S from the first point.
    expect_near(pbatch_position(batches, particle_batch_particle, 8), {0, 0, -1});
}

// A full batch stops the billboards of every later emitter; an emitter whose own batch is
// full is skipped whole, ribbons included.
TEST(particle_render_batches, full_batches_stop_billboards_and_skip_their_emitters)
{
    c_particle_system system;
    system.definitions[particle_effect_fire].is_fire = true;
    system.definitions[particle_effect_exhaust_strip].is_strip = true;
    // The 5001 particles must exceed the quad limit for this test to mean anything; raising
    // max_quads above that needs a larger fill. The full emitter also has to be created before the
    // others, since it is the later ones that are affected.
    pbatch_fill(*pbatch_emitter(system, particle_effect_fire, {{0, 0, 0}}), 5000);
    pbatch_emitter(system, particle_effect_exhaust_strip, {{0, 0, 0}, {3, 0, 0}});
    pbatch_emitter(system, particle_effect_splash, {{0, 0, 0}});
    c_particle_render_batches batches;
    system.build_emitter_quads(pbatch_up, pbatch_right, batches);
    EXPECT_EQ(batches.quad_counts[particle_batch_fire], c_particle_render_batches::max_quads);
    // The splash is dropped although its own batch has room, because the fire batch is already
    // full. The ribbon's single segment still adds its 4 quads.
    EXPECT_EQ(batches.quad_counts[particle_batch_particle], 4u) << "the ribbon, not the billboard";

    c_particle_system crowded;
    crowded.definitions[particle_effect_fire].is_fire = true;
    crowded.definitions[particle_effect_exhaust_strip].is_strip = true;
    pbatch_fill(*pbatch_emitter(crowded, particle_effect_splash, {{0, 0, 0}}), 5000);
    pbatch_emitter(crowded, particle_effect_fire, {{0, 0, 0}});
    pbatch_emitter(crowded, particle_effect_exhaust_strip, {{0, 0, 0}, {3, 0, 0}});
    c_particle_render_batches full;
    crowded.build_emitter_quads(pbatch_up, pbatch_right, full);
    EXPECT_EQ(full.quad_counts[particle_batch_particle], c_particle_render_batches::max_quads);
    // Here the full batch is the particle one: it stops the fire billboard, whose own batch is
    // empty, and the ribbon, which would have gone into the full batch.
    EXPECT_EQ(full.quad_counts[particle_batch_fire], 0u);
}

TEST(particle_render_batches, burning_things_draw_into_their_own_batches)
{
    c_particle_system system;
    // The effect objects keep working on lists inside the system, so the system is declared first
    // and is destroyed after them.
    c_particle_effect_fire_object fire(&system.fire_lists);
    fire.emit({}, {}, 1.0f, 0.0f, 1.0f, true);
    c_particle_effect_flare_object flare(&system.flare_lists);
    // Calls and quads do not match one to one: these twelve give two flare quads, and the two
    // forest fire calls below give one.
    for (int call = 0; call < 12; ++call)
        flare.emit({0.0, 5.0, 0.0}, {}, 1.0f, {255, 255, 255, 255}, 1, 1.0f);
    c_particle_effect_forest_fire_object flames(&system.forest_fire_lists);
    flames.emit({}, {}, 1.0f, 4.0f);
    flames.emit({}, {}, 1.0f, 4.0f);

    c_resource_manager_deferred resources;
    c_particle_render_batches batches;
    batches.create(resources);
    const uint32_t made = resources.queued_count();
    // A new fire particle has more ticks than its base life: it has no size yet.
    fire.list->particles.get(0).ticks_left = 60;
    // With 60 ticks left the fire quad measures 0.75 × 0.15 × 20 = 2.25 m, and its first corner
    // lies half of that along -R. The ticks have to be set before this call, which writes the
    // vertices.
    system.build_render_batches(resources, pbatch_up, pbatch_right, batches);
    EXPECT_EQ(batches.quad_counts[particle_batch_fire], 1u);
    EXPECT_EQ(batches.quad_counts[particle_batch_flare], 2u);
    EXPECT_EQ(batches.quad_counts[particle_batch_forest_fire], 1u);
    // One command for each of the three filled batches; the particle batch is empty and sends
    // nothing.
    EXPECT_EQ(resources.queued_count(), made + 3);
    // q = 60 / 80, s = 1, t = 1: corner × magnitude 1 × 0.75 × 0.15 × 20 × size 1 = 1.125 m.
    expect_near(pbatch_position(batches, particle_batch_fire, 0),
                mm_vec3{float(fire.list->particles.get(0).position.x) - 1.125f,
                        float(fire.list->particles.get(0).position.y),
                        float(fire.list->particles.get(0).position.z)},
                1e-5f);
    // A flare at birth: size 20 × fade 0.1 = 2; white gives the tint 0.4, through the gamma curve.
    const flare_particle& p = flare.list->particles.get(0);
    // Vertex 2 is the +R corner, half of the size 2 away from the centre.
    expect_near(pbatch_position(batches, particle_batch_flare, 2),
                {float(p.position.x) + 1.0f, float(p.position.y), float(p.position.z)}, 1e-5f);
    // The product is about 33.97, so the stored byte is cut off, not rounded to 34.
    EXPECT_EQ(batches.vertices[particle_batch_flare][12], 33) << "255 × 0.4^2.2";
    EXPECT_FLOAT_EQ(pbatch_float(batches, particle_batch_flare, 0, 24), 0.75f) << "1 - growth";
    batches.release(resources);
}
