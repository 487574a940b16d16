/*
 * Checks how the registry of world sources writes its meteors, fallout points, oil deposits and
 * drill rod strings to a document and reads them back, as XML and as binary. One serialise call
 * serves both directions; the document's second constructor argument is 1 to write and 0 to read.
 * The helpers fill a registry, turn it into bytes and load bytes into another, which the tests
 * then inspect through its lists and its position queries. Damaged input is made by editing the
 * XML text or by patching and cutting the binary bytes.
 */
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts at least one record in each of the four lists. The tests rely on its counts: one meteor,
// two fallout points, one oil deposit and one string with two holders.
void env_data_fill(c_world_source_registry& sources)
{
    meteor_state* meteor = sources.meteors.emplace_back();
    meteor->pos = {1, 2, 3};
    meteor->scale = 4.0f;
    sources.add_to_accumulation_point({0, 0, 0}, 5.0f);
    // At 500 from the first point this stays a record of its own, so two are written.
    sources.add_to_accumulation_point({500, 0, 0}, 6.0f);
    sources.add_oil_deposit({0, -10, 0}, 7.0f, 30.0f);
    std::shared_ptr<vehicle_drill_rod_string> rod = sources.add_drill_rod();
    // Differs from the default of 1, so reading 3 back proves that the value was stored.
    rod->rod_count = 3;
    rod->holders.push_back({});
    rod->holders.push_back({});
}

// The binary form is a plain run of values without named nodes, so a null node is enough.
std::vector<uint8_t> env_data_binary(c_world_source_registry& sources)
{
    mm_document out(mm_document_binary, 1);
    sources.serialise_env_data(out, nullptr);
    return bytes_of(out);
}

// Loads into the registry as it stands, without emptying it first, so a caller can test what a
// second read does to the earlier contents.
void env_data_read(c_world_source_registry& sources, int32_t format, const mm_byte_buffer& bytes)
{
    mm_document in(format, 0);
    in.from_buffer(bytes);
    sources.serialise_env_data(in, in.node(in.xml_archive(), mm_string("env_data")));
}

// Asks the spatial index and not the list, which shows whether the two still match after a read.
uint32_t env_data_fallout_found(const c_world_source_registry& sources, const mm_vec3_f64& at)
{
    mm_queue<mm_aabb_octree_item*> found;
    sources.query_fallout(found, at);
    return found.size();
}
} // namespace

// A second read replaces the lists and their indexes: nothing of the first set is found.
TEST(env_data, reading_twice_leaves_exactly_the_second_set)
{
    c_world_source_registry first;
    env_data_fill(first);
    c_world_source_registry second;
    // The second set lies 3000 away from the first, so the place where a query finds something
    // tells which set it came from.
    second.add_to_accumulation_point({-3000, 0, 0}, 1.0f);
    second.add_oil_deposit({-3000, 0, 0}, 2.0f, 10.0f);

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        mm_byte_buffer first_bytes;
        mm_byte_buffer second_bytes;
        // Both registries are written in the same format before anything is read, so one registry
        // can take the two buffers in turn.
        for (auto [from, bytes] : {std::pair{&first, &first_bytes}, std::pair{&second, &second_bytes}})
        {
            mm_document out(format, 1);
            from->serialise_env_data(out, out.node(out.xml_archive(), mm_string("env_data")));
            out.to_buffer(*bytes);
        }
        c_world_source_registry read;
        env_data_read(read, format, first_bytes);
        ASSERT_EQ(read.fallout.size(), 2u) << format;
        EXPECT_EQ(read.get_string(0)->holders.size(), 2u);
        EXPECT_EQ(read.get_string(0)->rod_count, 3u);
        // The same registry is read into again. The first set had a meteor and a drill string and
        // the second has neither, so those lists must shrink to empty and not merely be
        // overwritten.
        env_data_read(read, format, second_bytes);
        EXPECT_TRUE(read.meteors.empty()) << format;
        EXPECT_EQ(read.fallout.size(), 1u) << format;
        EXPECT_EQ(read.oil_deposits.size(), 1u) << format;
        EXPECT_EQ(read.get_string_count(), 0u) << format;
        // The first set had a fallout point here. A list replaced without its index would still
        // report it.
        EXPECT_EQ(env_data_fallout_found(read, {0, 0, 0}), 0u) << format;
        // This position is 150 off the point's centre, so the query matches the area around a
        // point and not just its exact place.
        EXPECT_EQ(env_data_fallout_found(read, {-3000, 0, 150}), 1u) << format;
        EXPECT_EQ(read.find_richest_oil_deposit({0, -10, 0}), nullptr) << format;
        ASSERT_NE(read.find_richest_oil_deposit({-3000, 0, 5}), nullptr) << format;
        // The query is 5 off the centre of a deposit with radius 10, and the amount of 2
        // identifies it as the second set's.
        EXPECT_EQ(read.find_richest_oil_deposit({-3000, 0, 5})->amount, 2.0f) << format;
    }
}

// Records whose place or size is not a real number are skipped; the rest are kept.
TEST(env_data, points_with_a_broken_position_or_radius_are_skipped)
{
    // The two numbers are how many records of each kind must survive the read.
    struct damaged_case
    {
        const char* xml;
        uint32_t fallout;
        uint32_t oil;
    };
    // Leaving out a position is not damage: the records without a pos element are kept, as in the
    // first case, where the NaN record goes and its neighbour stays. The last oil record also
    // lacks its amount and still counts.
    const damaged_case cases[] = {
        {"<env_data><fallout_data><f radius=\"200\"><pos x=\"nan\"/></f><f radius=\"200\"/></fallout_data></env_data>", 1, 0},
        {"<env_data><fallout_data><f radius=\"-5\"/><f radius=\"inf\"/></fallout_data></env_data>", 0, 0},
        {"<env_data><oil_data><o radius=\"-5\" oil=\"3\"/><o radius=\"5\"><pos y=\"inf\"/></o><o radius=\"5\"/>"
         "</oil_data></env_data>",
         0, 1},
    };
    for (const damaged_case& c : cases)
    {
        c_world_source_registry read;
        mm_document in(mm_document_xml, 0);
        ASSERT_TRUE(in.from_string(mm_string(c.xml))) << c.xml;
        read.serialise_env_data(in, in.node(in.xml_archive(), mm_string("env_data")));
        EXPECT_EQ(read.fallout.size(), c.fallout) << c.xml;
        EXPECT_EQ(read.oil_deposits.size(), c.oil) << c.xml;
    }

    // The same through a peer's binary bytes.
    c_world_source_registry written;
    written.add_to_accumulation_point({0, 0, 0}, 1.0f);
    std::vector<uint8_t> bytes = env_data_binary(written);
    // Meteor count (2), fallout count (2), then the point: position, radius.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two 16-bit counts take 4 bytes, so this overwrites the x coordinate of the only fallout
    // point.
    std::memcpy(bytes.data() + 4, &nan, sizeof(nan));
    c_world_source_registry read;
    env_data_read(read, mm_document_binary, buffer_of(bytes));
    EXPECT_TRUE(read.fallout.empty());
    const float negative = -5.0f;
    // Written afresh so that the NaN is gone and the radius is the one broken value.
    bytes = env_data_binary(written);
    // The radius follows three 8-byte coordinates: 4 + 24 = byte 28.
    std::memcpy(bytes.data() + 4 + 24, &negative, sizeof(negative));
    env_data_read(read, mm_document_binary, buffer_of(bytes));
    EXPECT_TRUE(read.fallout.empty());
}

// Every cut of the bytes and a forged count read without a crash and keep no more than
// was written.
TEST(env_data, cut_and_forged_binary_reads_safely)
{
    c_world_source_registry written;
    env_data_fill(written);
    const std::vector<uint8_t> bytes = env_data_binary(written);
    // Stops one byte short of the full length, so each of these reads must report failure, even
    // where the cut falls between two records.
    for (uint32_t cut = 0; cut < bytes.size(); ++cut)
    {
        c_world_source_registry read;
        mm_document in(mm_document_binary, 0);
        in.from_buffer(buffer_of(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
        read.serialise_env_data(in, nullptr);
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_LE(read.fallout.size(), 2u) << cut;
        EXPECT_LE(read.get_string_count(), 1u) << cut;
    }

    std::vector<uint8_t> forged = bytes;
    const uint16_t count = 30000;
    // The first two bytes are the meteor count. With 30000 claimed and one written, the reader
    // takes the following lists for meteors until the data runs out.
    std::memcpy(forged.data(), &count, sizeof(count));
    c_world_source_registry read;
    mm_document in(mm_document_binary, 0);
    in.from_buffer(buffer_of(forged));
    read.serialise_env_data(in, nullptr);
    EXPECT_TRUE(in.failed());
    // Not even the one real meteor at the front is kept once its list has failed.
    EXPECT_TRUE(read.meteors.empty());
    EXPECT_TRUE(read.fallout.empty());
}

TEST(env_data, drill_rod_keys_and_defaults)
{
    c_world_source_registry sources;
    std::shared_ptr<vehicle_drill_rod_string> rod = sources.add_drill_rod();
    // The first string sets a few values away from their defaults; the second, added below, is
    // left untouched to show what a default string writes.
    rod->removed = 1;
    rod->string_id = 5;
    rod->end_b = {0, -10, 0};
    vehicle_drill_rod_holder holder;
    holder.body_id = 3;
    holder.storage = true;
    rod->holders.push_back(holder);
    sources.add_drill_rod();
    mm_document out(mm_document_xml, 1);
    sources.serialise_env_data(out, out.node(out.xml_archive(), mm_string("env_data")));
    // Values at their default are left out: no rod count, no first end, and of the second end just
    // its y. The vehicle_constraints element is written even when it is empty.
    EXPECT_EQ(xml_of(out), "<env_data><meteors/><fallout_data/><oil_data/><drill_rod_data>"
                           "<d removed=\"true\" pseudo_id=\"5\"><p2 y=\"-10\"/><vehicle_constraints>"
                           "<c body_id=\"3\" storage_constraint=\"true\"/></vehicle_constraints></d>"
                           "<d><vehicle_constraints/></d></drill_rod_data></env_data>");

    // A string read without its keys has no id and one rod.
    c_world_source_registry read;
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string("<env_data><drill_rod_data><d/></drill_rod_data></env_data>")));
    read.serialise_env_data(in, in.node(in.xml_archive(), mm_string("env_data")));
    ASSERT_EQ(read.get_string_count(), 1u);
    // A missing id must come back as the marker for none, since 0 could be mistaken for a real id.
    EXPECT_EQ(read.get_string(0)->string_id, drill_rod_state::no_pseudo_id);
    EXPECT_EQ(read.get_string(0)->rod_count, 1u);
}
