/*
 * Drives rogue waves through rising, holding and falling, and checks the shape they give the sea
 * and the records that carry them. The rig sets the ocean's fields directly and then steps update,
 * which moves the phase, magnitude, lifetime and origin on by one tick a call. The shape test sets
 * a magnitude by hand and calls the displacement and bounds functions without ticking. The record
 * tests write and read the same fields as XML and binary and compare whole states as one line of
 * text.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Rogue waves on an ocean whose waves never started: the phases run in update all the same.

namespace
{

// Keeps an ocean together with the deferred resources its update asks for and a tick count that
// serves as the ocean time.
struct ocean_rogue_rig
{
    c_resource_manager_deferred deferred;
    c_scene_ocean ocean;
    uint32_t time = 0;

    // As the scripts and request handlers start one.
    void start(e_rogue_wave_type type, float target, float depth = -1000.0f)
    {
        ocean.rogue_wave_target_magnitude = target;
        ocean.rogue_wave_magnitude = 0.0f;
        ocean.rogue_wave_origin_x = 100.0f;
        ocean.rogue_wave_origin_z = -50.0f;
        ocean.rogue_wave_lifetime_left = c_scene_ocean::rogue_wave_lifetime;
        // The wave's age is measured from here, so the base must be the ocean's time at the start.
        ocean.rogue_wave_base_time = ocean.ocean_time;
        ocean.rogue_wave_state = rogue_wave_state_rising;
        ocean.rogue_wave_type = type;
        // The magnitude limit of a whirlpool is depth * -0.009. The default of -1000 would allow
        // 9, far above the targets used here, so the limit shows only when a test passes a
        // shallower depth.
        ocean.rogue_wave_depth = depth;
    }

    // As the cancel request's handler does.
    void cancel()
    {
        // An idle ocean also has the falling state, with magnitude 0, so the magnitude tells
        // whether there is a wave to cancel. One that falls already is left as it is.
        if (ocean.rogue_wave_magnitude > 0.0f && ocean.rogue_wave_state != rogue_wave_state_falling)
        {
            ocean.rogue_wave_lifetime_left = 0;
            ocean.rogue_wave_state = rogue_wave_state_falling;
        }
    }

    void ticks(uint32_t n)
    {
        // The time is raised before the call, so the first update sees 1 and rig.time afterwards
        // equals the time of the last tick.
        for (uint32_t i = 0; i < n; ++i)
            ocean.update(deferred, ++time);
    }
};

std::string ocean_xml_of(c_scene_ocean& ocean)
{
    // A document made with 1 is written to; the readers further down are made with 0.
    mm_document doc(mm_document_xml, 1);
    ocean.serialise_rogue_wave(doc, doc.node(doc.archive, mm_string("ocean")));
    return xml_of(doc);
}

std::vector<uint8_t> ocean_bytes_of(c_scene_ocean& ocean)
{
    mm_document doc(mm_document_binary, 1);
    // The binary form takes no node: its values simply follow one another.
    ocean.serialise_rogue_wave(doc, nullptr);
    return bytes_of(doc);
}

// The rogue-wave values as one text, to compare whole states.
std::string ocean_rogue_state(const c_scene_ocean& o)
{
    char text[256];
    // %g prints six significant digits, so a float such as 0.45f compares as 0.45 and the expected
    // texts can stay short.
    std::snprintf(text, sizeof(text), "origin %g %g magnitude %g target %g offset %g lifetime %u state %u base %u "
                                      "type %u time %u",
                  double(o.rogue_wave_origin_x), double(o.rogue_wave_origin_z), double(o.rogue_wave_magnitude),
                  double(o.rogue_wave_target_magnitude), double(o.rogue_wave_offset), o.rogue_wave_lifetime_left,
                  uint32_t(o.rogue_wave_state), o.rogue_wave_base_time, uint32_t(o.rogue_wave_type), o.ocean_time);
    return text;
}

} // namespace

TEST(ocean_rogue_wave, a_fresh_ocean_is_idle_and_any_start_passes)
{
    c_scene_ocean ocean;
    // Idle has no state of its own: it is falling with nothing left to fall.
    EXPECT_EQ(ocean.rogue_wave_state, rogue_wave_state_falling);
    EXPECT_EQ(ocean.rogue_wave_magnitude, 0.0f);
    EXPECT_EQ(ocean.rogue_wave_target_magnitude, 1.0f);
    for (float requested : {0.0f, 0.03f, 1.0f})
        EXPECT_TRUE(ocean.can_start_rogue_wave(requested)) << requested;

    // The crest table solves E - 0.8 sin E = M from -π up.
    for (uint32_t i : {0u, 100u, 256u, 511u})
    {
        const float e = ocean.rogue_wave_profile[i];
        // Entry i belongs to M = i * 2π / 512 - π: entry 0 to -π and entry 256 to 0, where E is 0
        // as well.
        const float mean = float(i) / 512.0f * 2.0f * float(M_PI) - float(M_PI);
        EXPECT_NEAR(e - 0.8f * std::sin(e), mean, 2e-5f) << i;
    }
}

TEST(ocean_rogue_wave, a_tsunami_rises_holds_its_lifetime_and_falls)
{
    ocean_rogue_rig rig;
    rig.start(rogue_wave_type_tsunami, 0.03f);
    // While a wave is under way, a request of the same strength is refused and a stronger one may
    // replace it.
    EXPECT_FALSE(rig.ocean.can_start_rogue_wave(0.03f));
    EXPECT_TRUE(rig.ocean.can_start_rogue_wave(0.5f));

    // The target is reached on tick 54. The magnitude must then equal it exactly, so the last step
    // may not overshoot.
    rig.ticks(53);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_rising);
    rig.ticks(1);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_holding);
    EXPECT_EQ(rig.ocean.rogue_wave_magnitude, 0.03f);
    // The lifetime counts down while the wave holds. Reaching 0 does not end the phase in that
    // same tick; the next one does.
    rig.ticks(18000);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_holding);
    EXPECT_EQ(rig.ocean.rogue_wave_lifetime_left, 0u);
    rig.ticks(1);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_falling);
    // A tsunami stays where it started.
    EXPECT_EQ(rig.ocean.rogue_wave_origin_x, 100.0f);
    // More ticks than the fall needs, so this also shows that the magnitude stops at exactly 0
    // instead of going negative.
    rig.ticks(60);
    EXPECT_EQ(rig.ocean.rogue_wave_magnitude, 0.0f);
    EXPECT_TRUE(rig.ocean.can_start_rogue_wave(0.03f));
}

TEST(ocean_rogue_wave, a_whirlpool_stops_rising_at_its_depth_limit_and_drifts)
{
    ocean_rogue_rig rig;
    // The target of 1 is out of reach: 50 m of water allows only -50 * -0.009 = 0.45, and the wave
    // starts holding there.
    rig.start(rogue_wave_type_whirlpool, 1.0f, -50.0f);
    rig.ticks(900);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_holding);
    EXPECT_EQ(rig.ocean.rogue_wave_magnitude, -50.0f * -0.009f);

    // 0.05 m per tick, on a heading of (the tick's ocean time) × 0.0005 rad.
    const float x = rig.ocean.rogue_wave_origin_x;
    const float z = rig.ocean.rogue_wave_origin_z;
    rig.ticks(1);
    // After 901 ticks the heading is 0.4505 rad, so this tick moves the origin by about -0.022 in
    // x and 0.045 in z.
    const float heading = float(rig.time) * 0.0005f;
    EXPECT_NEAR(rig.ocean.rogue_wave_origin_x - x, -std::sin(heading) * 0.05f, 1e-5f);
    EXPECT_NEAR(rig.ocean.rogue_wave_origin_z - z, std::cos(heading) * 0.05f, 1e-5f);
}

TEST(ocean_rogue_wave, cancelling_an_idle_ocean_does_nothing_and_a_rising_wave_falls_from_where_it_is)
{
    ocean_rogue_rig rig;
    rig.cancel();
    rig.ticks(1);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_falling);
    EXPECT_EQ(rig.ocean.rogue_wave_magnitude, 0.0f);
    EXPECT_EQ(rig.ocean.rogue_wave_lifetime_left, 0u);

    rig.start(rogue_wave_type_tsunami, 1.0f);
    rig.ticks(100);
    const float reached = rig.ocean.rogue_wave_magnitude;
    rig.cancel();
    rig.ticks(1);
    EXPECT_EQ(rig.ocean.rogue_wave_state, rogue_wave_state_falling);
    // The fall starts from the magnitude reached, not from the target, and the first tick after
    // the cancel already takes one step off.
    EXPECT_EQ(rig.ocean.rogue_wave_magnitude, reached - c_scene_ocean::rogue_wave_step);
}

TEST(ocean_rogue_wave, the_drawn_shape_and_the_culling_box_follow_each_kind)
{
    c_scene_ocean ocean;
    ocean.rogue_wave_origin_x = 1000.0f;
    ocean.rogue_wave_origin_z = -2000.0f;
    // Equal times give the wave an age of 0, which keeps time out of the expected shapes.
    ocean.ocean_time = 600;
    ocean.rogue_wave_base_time = 600;
    const mm_vec3_f64 at_origin{1000.0, 2.0, -2000.0};
    const mm_vec3_f64 beside{1100.0, 2.0, -2000.0};
    mm_vec3_f64 out;
    mm_aabb_f64 box;

    // No rogue wave: nothing moves.
    ocean.displace_point(out, beside);
    EXPECT_EQ(out.x, beside.x);
    EXPECT_EQ(out.y, beside.y);
    ocean.expand_bounds(box, {0.0, -1.0, 0.0}, {10.0, 1.0, 10.0});
    EXPECT_EQ(box.min.x, 0.0);
    EXPECT_EQ(box.max.y, 1.0);

    ocean.rogue_wave_magnitude = 0.5f;
    ocean.rogue_wave_type = rogue_wave_type_tsunami;
    ocean.displace_point(out, at_origin);
    // The crest is 90 m times the magnitude: 90 * 0.5 = 45.
    EXPECT_NEAR(out.y, 2.0 + 45.0, 1e-4);
    EXPECT_EQ(out.x, at_origin.x);
    ocean.displace_point(out, {1000.0, 2.0, -1600.0});
    EXPECT_EQ(out.y, 2.0) << "outside the band";
    ocean.expand_bounds(box, {0.0, -1.0, 0.0}, {10.0, 1.0, 10.0});
    // The box grows by 80 m to each side and its top rises by 50 m, enough for the 45 m crest. Its
    // bottom stays at -1.
    EXPECT_EQ(box.min.x, -80.0);
    EXPECT_EQ(box.min.y, -1.0);
    EXPECT_EQ(box.min.z, -80.0);
    EXPECT_EQ(box.max.x, 90.0);
    EXPECT_EQ(box.max.y, 51.0);
    EXPECT_EQ(box.max.z, 90.0);

    ocean.rogue_wave_type = rogue_wave_type_whirlpool;
    ocean.displace_point(out, beside);
    // About 1.565 rad, just short of a quarter turn: the point 100 m east of the centre lands near
    // x = 1000.6, z = -1900, and sinks by about 12.4 m.
    const double theta = (std::cos(0.5) + 1.0) * 0.5 * 0.5 * 500.0 / 150.0;
    EXPECT_NEAR(out.x, 1000.0 + std::cos(theta) * 100.0, 1e-3);
    EXPECT_NEAR(out.z, -2000.0 + std::sin(theta) * 100.0, 1e-3);
    EXPECT_NEAR(out.y, 2.0 - 0.33 / 1.33 * 100.0 * 0.5, 1e-3);

    // A box by the funnel becomes the box around it; a far one is left alone.
    ocean.expand_bounds(box, {1090.0, -1.0, -2010.0}, {1110.0, 1.0, -1990.0});
    // The diagonal of the 20 by 20 m box, about 28.28. With the 100 m from the funnel's centre to
    // the box's centre and the margin of 113.144, the new box reaches about 241.43 m each way from
    // the funnel's centre.
    const double g = std::sqrt(800.0);
    const double half = 100.0 + g + 113.144;
    EXPECT_NEAR(box.min.x, 1000.0 - half, 1e-6);
    EXPECT_NEAR(box.max.z, -2000.0 + half, 1e-6);
    EXPECT_EQ(box.min.y, -50.0);
    EXPECT_EQ(box.max.y, 0.0);
    ocean.expand_bounds(box, {5000.0, -1.0, 0.0}, {5010.0, 1.0, 10.0});
    EXPECT_EQ(box.min.x, 5000.0);
    EXPECT_EQ(box.max.y, 1.0);
}

TEST(ocean_rogue_wave, damaged_records_read_as_safe_values_and_sound_ones_unchanged)
{
    struct case_t
    {
        const char* xml;
        const char* expected;
    };
    // An unknown state becomes 2, falling, and the rest of the record is kept. An unknown type
    // drops the wave: magnitude 0, type 0 and falling. Numbers that are not finite become 0, while
    // a missing scale leaves the target at its initial 1.
    const case_t cases[] = {
        {"<ocean tsunami_magnitude=\"0.25\" tsunami_state=\"9\" tsunami_lifetime=\"70\" tsunami_type=\"1\"/>",
         "origin 0 0 magnitude 0.25 target 1 offset 0 lifetime 70 state 2 base 0 type 1 time 0"},
        {"<ocean tsunami_magnitude=\"0.25\" tsunami_state=\"1\" tsunami_type=\"4\"/>",
         "origin 0 0 magnitude 0 target 1 offset 0 lifetime 0 state 2 base 0 type 0 time 0"},
        {"<ocean tsunami_magnitude=\"nan\" tsunami_scale=\"inf\" tsunami_state=\"0\"><tsunami_origin x=\"-inf\" "
         "y=\"nan\"/></ocean>",
         "origin 0 0 magnitude 0 target 0 offset 0 lifetime 0 state 0 base 0 type 0 time 0"},
        {"<ocean tsunami_magnitude=\"0.5\" tsunami_scale=\"0.75\" tsunami_offset=\"2\" tsunami_lifetime=\"17\" "
         "tsunami_state=\"1\" tsunami_base_time=\"40\" tsunami_type=\"1\" ocean_time=\"99\"><tsunami_origin "
         "x=\"12.5\" y=\"-7\"/></ocean>",
         "origin 12.5 -7 magnitude 0.5 target 0.75 offset 2 lifetime 17 state 1 base 40 type 1 time 99"},
    };
    for (const case_t& c : cases)
    {
        mm_document reader(mm_document_xml, 0);
        ASSERT_TRUE(reader.from_string(mm_string(c.xml))) << c.xml;
        c_scene_ocean ocean;
        ocean.serialise_rogue_wave(reader, reader.node(reader.archive, mm_string("ocean")));
        EXPECT_EQ(ocean_rogue_state(ocean), c.expected) << c.xml;
    }

    // A replicated event goes through the same checks.
    c_scene_ocean copied;
    // The state 7 and the two broken floats are replaced one by one; the sound origin z, lifetime,
    // target, base time and type come through.
    copied.set_rogue_wave(NAN, 3.0f, 10, 7, INFINITY, 0.5f, 20, 1);
    EXPECT_EQ(ocean_rogue_state(copied),
              "origin 0 3 magnitude 0 target 0.5 offset 0 lifetime 10 state 2 base 20 type 1 time 0");
}

TEST(ocean_rogue_wave, a_binary_record_cut_anywhere_reads_without_harm)
{
    c_scene_ocean whirlpool;
    whirlpool.set_rogue_wave(-300.5f, 812.25f, 9000, 1, 0.45f, 0.8f, 1200, 1);
    whirlpool.rogue_wave_offset = 1.5f;
    whirlpool.ocean_time = 4321;
    const std::vector<uint8_t> whole = ocean_bytes_of(whirlpool);
    // Ten values take 40 bytes. A field added to the record changes this size and the XML below.
    ASSERT_EQ(whole.size(), 40u);

    // Runs from an empty buffer to the whole record. A short one must report failure, yet still
    // leave a known state and type and a finite magnitude.
    for (size_t cut = 0; cut <= whole.size(); ++cut)
    {
        mm_document reader(mm_document_binary, 0);
        reader.from_buffer(buffer_of(std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut))));
        c_scene_ocean read;
        read.serialise_rogue_wave(reader, nullptr);
        EXPECT_EQ(reader.failed(), cut < whole.size()) << cut;
        EXPECT_LE(uint32_t(read.rogue_wave_state), 2u) << cut;
        EXPECT_LE(uint32_t(read.rogue_wave_type), 1u) << cut;
        EXPECT_TRUE(std::isfinite(read.rogue_wave_magnitude)) << cut;
        if (cut == whole.size())
        {
            EXPECT_EQ(ocean_rogue_state(read), ocean_rogue_state(whirlpool));
        }
    }
    EXPECT_EQ(ocean_xml_of(whirlpool),
              "<ocean tsunami_magnitude=\"0.45\" tsunami_scale=\"0.8\" tsunami_offset=\"1.5\" "
              "tsunami_lifetime=\"9000\" tsunami_state=\"1\" tsunami_base_time=\"1200\" tsunami_type=\"1\" "
              "ocean_time=\"4321\"><tsunami_origin x=\"-300.5\" y=\"812.25\"/></ocean>");
}
