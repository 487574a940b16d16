/*
 * Saves a wildlife manager as XML and as binary, loads it back and checks the result, first with
 * sound data and then with missing, cut or out-of-range data. One helper fills two fish with
 * telling values, one compares two managers fish by fish, and one makes the binary bytes that the
 * tests read whole, cut short or damage. The last constructor argument of a document is 1 for
 * writing and 0 for reading, and the same serialise call serves both ways.
 */
#include "game/world/wildlife/c_wildlife_manager.h"

#include "support/kept_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Two fish with every key away from its default.
void fish_saved_fill(c_wildlife_manager& manager)
{
    // The counter differs from both uids below, 7 and 8, so a mix-up between them would show.
    manager.fish_uid = 12;
    for (int i = 0; i < 2; ++i)
    {
        auto* f = new wildlife_fish();
        f->species = 3 + i;
        f->state = fish_state_stranded;
        // The angles -1.5 and -0.5 give matrix entries with long fractions, which XML has to
        // round.
        math_mat4_f64_set_rotation_x(f->transform, -1.5 + i);
        f->transform.m[12] = 100.5 * (i + 1);
        f->transform.m[13] = -12.25;
        f->transform.m[14] = -3000.0;
        f->uid = 7 + uint32_t(i);
        f->scare_timer = 12;
        f->jump_timer = 34;
        f->out_of_water_timer = 56 + i;
        f->scale = 1.5f;
        f->turn_factor = 0.01f;
        f->door_stuck = -0.02f;
        f->target_heading = {0.6f, -0.1f, 0.8f};
        f->flee_heading = {-1.0f, 0.0f, 0.0f};
        f->despawn_ticks = 250;
        // The manager's list owns the fish from here on.
        manager.fish.push_back_owned(f);
    }
}

// XML keeps the transform to six significant digits; binary keeps every bit.
void fish_saved_expect_equal(const c_wildlife_manager& a, const c_wildlife_manager& b, double tolerance = 0.0)
{
    // A failed size check leaves this helper at once, so the loop never asks b for a fish it
    // lacks.
    ASSERT_EQ(a.fish.size(), b.fish.size());
    EXPECT_EQ(a.fish_uid, b.fish_uid);
    for (uint32_t i = 0; i < a.fish.size(); ++i)
    {
        const wildlife_fish& x = *a.fish.get(i);
        const wildlife_fish& y = *b.fish.get(i);
        EXPECT_EQ(x.species, y.species);
        EXPECT_EQ(x.state, y.state);
        // The tolerance is relative to each entry: at 1e-5 an entry of -3000 may be off by 0.03,
        // while an entry of 0 must match exactly.
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(x.transform.m[k], y.transform.m[k], tolerance * std::fabs(x.transform.m[k])) << k;
        EXPECT_EQ(x.uid, y.uid);
        EXPECT_EQ(x.scare_timer, y.scare_timer);
        EXPECT_EQ(x.jump_timer, y.jump_timer);
        EXPECT_EQ(x.out_of_water_timer, y.out_of_water_timer);
        EXPECT_EQ(x.scale, y.scale);
        EXPECT_EQ(x.turn_factor, y.turn_factor);
        EXPECT_EQ(x.door_stuck, y.door_stuck);
        EXPECT_EQ(x.target_heading.z, y.target_heading.z);
        EXPECT_EQ(x.flee_heading.x, y.flee_heading.x);
        EXPECT_EQ(x.despawn_ticks, y.despawn_ticks);
    }
}

// The manager is serialised directly, without a named element around it, so the bytes hold its own
// keys and nothing else. It can't be const, because the same call would also load into it.
mm_byte_buffer fish_saved_binary(c_wildlife_manager& manager)
{
    mm_document doc(mm_document_binary, 1);
    manager.serialise(doc, nullptr);
    mm_byte_buffer bytes;
    doc.to_buffer(bytes);
    return bytes;
}

} // namespace

TEST(wildlife_fish_saved, the_fish_read_back_equal_from_xml_and_from_binary)
{
    c_wildlife_manager made;
    fish_saved_fill(made);

    mm_document xml(mm_document_xml, 1);
    xml.serialise_child(xml.archive, "wildlife", made);
    mm_string text;
    xml.to_string(text, false);
    mm_document xml_in(mm_document_xml, 0);
    ASSERT_TRUE(xml_in.from_string(text));
    c_wildlife_manager from_xml;
    xml_in.serialise_child(xml_in.archive, "wildlife", from_xml);
    fish_saved_expect_equal(made, from_xml, 1e-5);

    const mm_byte_buffer bytes = fish_saved_binary(made);
    // "fish_uid", the count and two records of every key at its natural width.
    EXPECT_EQ(bytes.size, 4u + 2u + 2u * wildlife_fish::min_binary_size);
    mm_document binary_in(mm_document_binary, 0);
    binary_in.from_buffer(bytes);
    c_wildlife_manager from_binary;
    from_binary.serialise(binary_in, nullptr);
    EXPECT_FALSE(binary_in.failed());
    fish_saved_expect_equal(made, from_binary);

    // A fish at every default writes an empty element.
    c_wildlife_manager plain;
    // The counter of a new manager is at its default too, so the wildlife element is expected
    // without attributes.
    plain.fish.push_back_owned(new wildlife_fish());
    mm_document plain_xml(mm_document_xml, 1);
    plain_xml.serialise_child(plain_xml.archive, "wildlife", plain);
    mm_string plain_text;
    plain_xml.to_string(plain_text, false);
    EXPECT_NE(std::string(plain_text.c_str()).find("<wildlife><fish><f/></fish></wildlife>"), std::string::npos)
        << plain_text.c_str();
}

TEST(wildlife_fish_saved, a_wildlife_element_without_its_counter_reads_zero_and_replaces_the_fish)
{
    c_wildlife_manager manager;
    // The manager starts with two fish and a counter of 12, so a load that added to the old state
    // or kept it would fail below.
    fish_saved_fill(manager);
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<wildlife><fish><f fish_type=\"9\" uid=\"4\"/></fish></wildlife>")));
    doc.serialise_child(doc.archive, "wildlife", manager);
    EXPECT_EQ(manager.fish_uid, 0u);
    ASSERT_EQ(manager.fish.size(), 1u);
    EXPECT_EQ(manager.fish.get(0)->species, 9);
    EXPECT_EQ(manager.fish.get(0)->uid, 4u);
    // Keys left out of the element give the defaults of a new fish, 300 and 1.0, not the 12 and
    // 0.8 filled in before.
    EXPECT_EQ(manager.fish.get(0)->scare_timer, 300);
    EXPECT_EQ(manager.fish.get(0)->target_heading.z, 1.0f);
}

TEST(wildlife_fish_saved, damaged_input_loads_cleanly)
{
    c_wildlife_manager made;
    fish_saved_fill(made);
    const mm_byte_buffer bytes = fish_saved_binary(made);

    // Cut anywhere: no read past the end, and never more fish than whole records.
    for (uint32_t cut = 0; cut < bytes.size; ++cut)
    {
        // The loop ends one byte short of the full size, so every part lacks something and must be
        // reported as failed, the empty one included.
        mm_byte_buffer part;
        part.resize(cut);
        for (uint32_t i = 0; i < cut; ++i)
            part.data[i] = bytes.data[i];
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(part);
        c_wildlife_manager read;
        read.serialise(doc, nullptr);
        EXPECT_TRUE(doc.failed()) << cut;
        EXPECT_LE(read.fish.size(), 2u) << cut;
    }

    // Species outside the table are dropped with a line in the log, in XML and binary.
    struct row
    {
        int32_t species;
        uint32_t kept;
    };
    // 42 is the highest species that loads and 43 the first that is dropped; -1 tries the other
    // side of the range.
    for (const row r : {row{43, 1u}, row{-1, 1u}, row{42, 2u}})
    {
        c_wildlife_manager source;
        fish_saved_fill(source);
        // Only the second fish is changed. The first, of species 3, must survive whatever happens
        // to its neighbour.
        source.fish.get(1)->species = r.species;
        const mm_byte_buffer damaged = fish_saved_binary(source);
        test_kept_log log;
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(damaged);
        c_wildlife_manager read;
        read.serialise(doc, nullptr);
        ASSERT_EQ(read.fish.size(), r.kept) << r.species;
        EXPECT_EQ(read.fish.get(0)->species, 3);
        // One line per dropped fish: 2 - 1 = 1 for species 43 and -1, and 2 - 2 = 0 for 42. It is
        // counted before the XML load, which may add a line of its own.
        EXPECT_EQ(log.count("unknown species"), 2u - r.kept) << r.species;

        mm_document xml(mm_document_xml, 0);
        const std::string text =
            "<wildlife><fish><f fish_type=\"" + std::to_string(r.species) + "\"/></fish></wildlife>";
        ASSERT_TRUE(xml.from_string(mm_string(text.c_str())));
        c_wildlife_manager from_xml;
        xml.serialise_child(xml.archive, "wildlife", from_xml);
        // The row's count includes the sound first fish, which this XML doesn't have: 43 leaves 1
        // - 1 = 0 fish and 42 leaves 2 - 1 = 1.
        EXPECT_EQ(from_xml.fish.size(), r.kept - 1u) << r.species;
    }
}
