/*
 * Particle effect definitions are read from XML, and these tests fix what a load does with good,
 * partial, bad and extreme input. The fixture writes files where m_files finds them, load_effects
 * fills the system's definitions array, one slot per effect type, and the tests read the slots
 * back. Two tests also emit a particle and update the system, because a living emitter goes on
 * reading its slot. Loading and saving share one serialise method, which the round-trip tests run
 * in both directions. The last test reads its files from the folder named by TIDEHOLLOW_DATA
 * instead.
 */
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/world/effects/c_particle_system.h"

#include "support/data_folder.h"
#include "support/kept_log.h"
#include "support/test_files.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
class particle_definition_files : public test_data_files
{
protected:
    // Writing the same name again replaces the text, which lets a test change a file between two
    // loads of one system.
    void put_effect(const std::string& file, const std::string& text)
    {
        put("rom/graphics/particles/" + file, text);
    }

    // A splash emitter of the system, held by `handle`, with one particle along x.
    static c_particle_emitter& emit_splash(c_particle_system& system, c_particle_emitter_handle& handle)
    {
        // The returned reference points at the object this handle holds, so the caller keeps the
        // handle for as long as it uses the reference.
        handle = system.create_emitter(particle_effect_splash);
        auto* emitter = static_cast<c_particle_emitter*>(handle.get());
        // The first axis carries the local y, so the default velocity_base (0, 1, 0) leaves along
        // world x as (1, 0, 0).
        const mm_vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        emitter->emit({}, {}, {}, 1.0f, 1.0f, axes[0], axes[1], axes[2], 1.0f);
        return *emitter;
    }
};

// The lifetime is a parameter because it tells a file that was read from a slot that fell back:
// the default is 1, so a 2 can only have come from the file.
void pdef_expect_defaults_but_lifetime(const c_particle_effect_definition& d, float lifetime)
{
    EXPECT_FLOAT_EQ(d.lifetime, lifetime);
    EXPECT_FLOAT_EQ(d.lifetime_variation, 0.0f);
    EXPECT_FLOAT_EQ(d.spawn_magnitude, 1.0f);
    EXPECT_FLOAT_EQ(d.velocity_damping, 1.0f);
    EXPECT_FLOAT_EQ(d.wind_factor, 1.0f);
    expect_near(d.velocity_base, {0.0f, 1.0f, 0.0f});
    expect_near(d.velocity_variation, {0.0f, 0.0f, 0.0f});
    expect_near(d.velocity_acceleration, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(d.scale_start, 0.0f);
    EXPECT_FLOAT_EQ(d.scale_end, 1.0f);
    // A channel holds at most 255, so the sum reaches 1020 only when all four are at 255.
    EXPECT_EQ(d.color_start.r + d.color_start.g + d.color_start.b + d.color_start.a, 4 * 255);
    EXPECT_EQ(d.color_end.r + d.color_end.g + d.color_end.b + d.color_end.a, 4 * 255);
    EXPECT_EQ(d.color_variation.r + d.color_variation.g + d.color_variation.b + d.color_variation.a, 0);
    EXPECT_TRUE(d.is_dissolve);
    EXPECT_FALSE(d.is_strip);
    EXPECT_FALSE(d.is_fire);
    EXPECT_FLOAT_EQ(d.strip_threshold, 1.0f);
}
} // namespace

TEST_F(particle_definition_files, a_root_with_only_a_lifetime_keeps_every_other_default)
{
    put_effect("fire.xml", "<definition lifetime=\"2\"/>");
    c_particle_system system;
    system.load_effects(m_files);
    pdef_expect_defaults_but_lifetime(system.definitions[particle_effect_fire], 2.0f);
    // This test writes fire.xml alone, yet a slot whose file it did not write must still carry its
    // own index and file name.
    for (uint32_t i = 0; i < particle_effect_count; ++i)
    {
        EXPECT_EQ(system.definitions[i].effect_index, i);
        EXPECT_STREQ(system.definitions[i].file_name.c_str(), particle_effect_file_name(e_particle_effect_type(i)));
    }
    EXPECT_STREQ(system.definitions[particle_effect_big_splash].file_name.c_str(), "big_splash.xml");
}

// A bad file leaves its slot at the defaults, even after an earlier good load, and the
// slots after it still load.
TEST_F(particle_definition_files, a_missing_or_bad_file_leaves_defaults_and_loading_goes_on)
{
    // In order: no file at all, a tag that is never closed, well-formed XML with the wrong root
    // name, and plain text. A lifetime of 3 in the slot would mean that a rejected file had been
    // partly applied.
    const char* bad[] = {nullptr, "<definition lifetime=\"3\"", "<other lifetime=\"3\"/>", "not xml at all <<"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text != nullptr ? text : "(no file)");
        // Both values differ from the defaults, so anything left over from this first load shows
        // up in the check after the second.
        put_effect("exhaust.xml", "<definition lifetime=\"4\" is_strip=\"true\"/>");
        put_effect("sparks.xml", "<definition lifetime=\"5\"/>");
        c_particle_system system;
        system.load_effects(m_files);
        // Without this the test could pass for the wrong reason: a first load that did nothing
        // would also leave defaults behind.
        ASSERT_TRUE(system.definitions[particle_effect_exhaust].is_strip);
        if (text != nullptr)
            put_effect("exhaust.xml", text);
        else
            std::remove(m_folder.file("rom/graphics/particles/exhaust.xml").c_str());
        system.load_effects(m_files);
        // The lifetime must be the default 1, neither the 4 of the earlier good load nor the 3 of
        // the bad text.
        pdef_expect_defaults_but_lifetime(system.definitions[particle_effect_exhaust], 1.0f);
        EXPECT_FLOAT_EQ(system.definitions[particle_effect_sparks].lifetime, 5.0f);
    }
}

TEST_F(particle_definition_files, every_key_reads_in_its_place)
{
    // Each scalar is given a value other than its default, so a key that is skipped shows. The
    // compounds are left incomplete on purpose, and color_end is missing altogether.
    put_effect("steam.xml", "<definition lifetime=\"2.5\" lifetime_variation=\"0.5\" spawn_magnitude=\"3\" "
                            "velocity_damping=\"0.9\" wind_factor=\"0.25\" scale_start=\"0.5\" scale_end=\"4\" "
                            "is_dissolve=\"false\" is_strip=\"true\" is_fire=\"true\" strip_threshold=\"0.75\">"
                            "<velocity_base x=\"1\" z=\"2\"/><velocity_variation y=\"0.5\"/>"
                            "<velocity_acceleration y=\"-0.01\"/><color_start r=\"10\" g=\"20\"/>"
                            "<color_variation a=\"7\"/></definition>");
    c_particle_system system;
    system.load_effects(m_files);
    const c_particle_effect_definition& d = system.definitions[particle_effect_steam];
    EXPECT_FLOAT_EQ(d.lifetime, 2.5f);
    EXPECT_FLOAT_EQ(d.lifetime_variation, 0.5f);
    EXPECT_FLOAT_EQ(d.spawn_magnitude, 3.0f);
    EXPECT_FLOAT_EQ(d.velocity_damping, 0.9f);
    EXPECT_FLOAT_EQ(d.wind_factor, 0.25f);
    // A component left out of a compound keeps its own default.
    expect_near(d.velocity_base, {1.0f, 1.0f, 2.0f});
    expect_near(d.velocity_variation, {0.0f, 0.5f, 0.0f});
    expect_near(d.velocity_acceleration, {0.0f, -0.01f, 0.0f});
    EXPECT_FLOAT_EQ(d.scale_start, 0.5f);
    EXPECT_FLOAT_EQ(d.scale_end, 4.0f);
    EXPECT_EQ(d.color_start.r, 10);
    EXPECT_EQ(d.color_start.g, 20);
    EXPECT_EQ(d.color_start.b, 255);
    // With no color_end element in the file the whole colour stays at its default.
    EXPECT_EQ(d.color_end.r, 255);
    EXPECT_EQ(d.color_variation.a, 7);
    EXPECT_FALSE(d.is_dissolve);
    EXPECT_TRUE(d.is_strip);
    EXPECT_TRUE(d.is_fire);
    EXPECT_FLOAT_EQ(d.strip_threshold, 0.75f);
}

// Values under half a millionth, however the file writes them, survive a save: load, save,
// load gives the file's values and the second save the first one's bytes.
TEST_F(particle_definition_files, small_values_survive_saving_and_the_second_save_is_the_first)
{
    // All four values are smaller in size than 0.0000005, so text with six decimals would turn
    // them into 0.
    put_effect("steam.xml", "<definition wind_factor=\"1e-7\" velocity_damping=\"0.00000012\" "
                            "scale_start=\"-3.5e-9\"><velocity_acceleration y=\"-0.0000004\"/></definition>");
    // A new system is used on each call, so the values can come only from steam.xml as it stands
    // at that moment. The comparisons are exact because the saved text has to give back the same
    // float, not a near one.
    const auto load_and_save = [&] {
        c_particle_system system;
        system.load_effects(m_files);
        c_particle_effect_definition& d = system.definitions[particle_effect_steam];
        EXPECT_EQ(d.wind_factor, 1e-7f);
        EXPECT_EQ(d.velocity_damping, 0.00000012f);
        EXPECT_EQ(d.scale_start, -3.5e-9f);
        EXPECT_EQ(d.velocity_acceleration.y, -0.0000004f);
        mm_xml_archive writer(true);
        // The writer is passed as its own parent node, which makes the definition the root
        // element, where a load looks for it.
        writer.serialise_child_with(&writer, c_particle_effect_definition::root_name, false,
                                    [&d](mm_xml_archive& a, mm_xml_node* node) { d.serialise(a, node); });
        mm_string written;
        writer.print(written, true);
        return std::string(written.c_str(), written.length);
    };
    const std::string first = load_and_save();
    // The second call now reads the saved text, so the exact checks inside the lambda run on it as
    // well.
    put_effect("steam.xml", first);
    EXPECT_EQ(load_and_save(), first);
}

// A wind factor from a file is held to 0 to 2, where a particle's velocity settles towards
// the wind, with a line naming the file; inside that range it is kept as written. Held, a
// factor far above 2 leaves particles in a steady wind with a finite velocity.
TEST_F(particle_definition_files, a_wind_factor_is_held_where_the_velocity_settles)
{
    // A null line means that the value is in range and nothing may be logged.
    struct wind_case
    {
        const char* text;
        float held;
        const char* line;
    };
    // Both ends of the range count as inside. NaN fails every comparison, so it needs a case of
    // its own, and it is held to 0.
    const wind_case cases[] = {
        {"0.05", 0.05f, nullptr},
        {"2", 2.0f, nullptr},
        {"0", 0.0f, nullptr},
        {"2.5", 2.0f, "Particle definition \"smoke.xml\": wind_factor 2.5 is outside 0 to 2; held to 2"},
        {"1e30", 2.0f, "Particle definition \"smoke.xml\": wind_factor 1e+30 is outside 0 to 2; held to 2"},
        {"-0.5", 0.0f, "Particle definition \"smoke.xml\": wind_factor -0.5 is outside 0 to 2; held to 0"},
        {"nan", 0.0f, "Particle definition \"smoke.xml\": wind_factor nan is outside 0 to 2; held to 0"},
    };
    for (const wind_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        put_effect("smoke.xml", std::string("<definition lifetime=\"100\" wind_factor=\"") + c.text + "\"/>");
        test_kept_log log;
        c_particle_effect_definition d;
        // The name has to be set before load, which uses it to find the file and quotes it in the
        // log line.
        d.file_name = mm_string("smoke.xml");
        d.load(m_files);
        EXPECT_EQ(d.wind_factor, c.held);
        if (c.line == nullptr)
        {
            EXPECT_TRUE(log.lines.empty());
        }
        else
        {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], c.line);
        }
    }

    // Each tick multiplies the gap between velocity and wind by 1 - factor. Unheld, 3 would double
    // the gap each tick: 0.9, -1.8, 3.6. Held to 2 it only changes sign, so from 1.0 in a wind of
    // 0.1 the velocity swings between -0.8 and 1.0. The 2000 ticks use a third of the lifetime of
    // 100, so the particle is still there at the end.
    put_effect("splash.xml", "<definition lifetime=\"100\" wind_factor=\"3\"/>");
    c_particle_system system;
    system.load_effects(m_files);
    c_particle_emitter_handle handle;
    c_particle_emitter& emitter = emit_splash(system, handle);
    ASSERT_FALSE(emitter.particles.empty());
    for (int tick = 0; tick < 2000; ++tick)
        system.update({0.1f, 0.0f, 0.0f});
    EXPECT_LE(std::abs(emitter.particles.get(0).velocity.x), 10.0f);
}

TEST_F(particle_definition_files, reloading_changes_living_emitters_from_the_next_tick)
{
    put_effect("splash.xml", "<definition lifetime=\"10\" wind_factor=\"0\"/>");
    c_particle_system system;
    system.load_effects(m_files);
    c_particle_emitter_handle handle;
    c_particle_emitter* emitter = &emit_splash(system, handle);
    ASSERT_FALSE(emitter->particles.empty());
    // With a wind factor of 0 and the default damping of 1 an update leaves the velocity as it was
    // emitted.
    system.update({});
    EXPECT_NEAR(emitter->particles.get(0).velocity.x, 1.0f, 1e-6f) << "velocity_base (0, 1, 0) along axis_a";

    put_effect("splash.xml", "<definition lifetime=\"10\" wind_factor=\"0\" velocity_damping=\"0\"/>");
    system.load_effects(m_files);
    // The particle was born under the old values, but the update reads the reloaded slot: (1 + 0 +
    // 0) × 0 = 0.
    system.update({});
    expect_near(emitter->particles.get(0).velocity, {0.0f, 0.0f, 0.0f});
}

// The files the build writes: each reads back to the same record and writes the same text.
TEST(particle_effect_files, every_generated_file_round_trips_byte_for_byte)
{
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    uint32_t strips = 0;
    uint32_t fires = 0;
    for (uint32_t i = 0; i < particle_effect_count; ++i)
    {
        const std::string name = particle_effect_file_name(e_particle_effect_type(i));
        SCOPED_TRACE(name);
        const std::string text = test_read_file(std::string(data) + "/rom/graphics/particles/" + name);
        ASSERT_FALSE(text.empty());

        mm_xml_archive reader(false);
        ASSERT_TRUE(reader.parse(mm_string(text.c_str())));
        mm_xml_node* root = reader.first_node(c_particle_effect_definition::root_name);
        ASSERT_NE(root, nullptr);
        c_particle_effect_definition read;
        read.serialise(reader, root);
        strips += read.is_strip ? 1u : 0u;
        fires += read.is_fire ? 1u : 0u;
        EXPECT_GT(read.lifetime, 0.0f);
        // The variation has to stay below the lifetime, since a particle with a lifetime of 0 dies
        // on its first update.
        EXPECT_GT(read.lifetime - read.lifetime_variation, 0.0f);

        mm_xml_archive writer(true);
        writer.serialise_child_with(&writer, c_particle_effect_definition::root_name, false,
                                    [&read](mm_xml_archive& a, mm_xml_node* node) { read.serialise(a, node); });
        mm_string written;
        writer.print(written, true);
        // The whole text is compared, so a change in attribute order, spacing or number format
        // fails here even when the values agree.
        EXPECT_EQ(std::string(written.c_str(), written.length), text);
    }
    EXPECT_EQ(strips, 3u) << "the three ribbon effects";
    EXPECT_EQ(fires, 2u) << "fire and the main explosion's fire plume";
}
