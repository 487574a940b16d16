#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

struct point
{
    static constexpr uint32_t min_binary_size = 6;
    int32_t id = -1;
    uint16_t weight = 0;

    void serialise(mm_document& doc, mm_xml_node* node)
    {
        doc.serialise_int(node, "id", id, -1);
        doc.serialise_u16(node, "w", weight, 0);
    }
    void serialise(mm_xml_archive& archive, mm_xml_node* node)
    {
        archive.serialise_int(node, "id", id, -1);
        archive.serialise_u16(node, "w", weight, 0);
    }
    void serialise(mm_stream& stream)
    {
        stream.serialise(id);
        stream.serialise(weight);
    }
};

// A record with one list of each kind and a fixed array.
struct holder
{
    mm_queue<point> points;
    mm_queue_owned<point> owned;
    mm_queue<uint32_t> numbers;
    mm_array<point> fixed;

    void serialise(mm_document& doc, mm_xml_node* node)
    {
        doc.serialise_queue(node, "points", "p", points);
        doc.serialise_queue(node, "owned", "o", owned);
        doc.serialise_queue(node, "numbers", "n", numbers);
        doc.serialise_array(node, "fixed", "f", fixed);
    }
};

void fill(holder& h)
{
    h.points.push_back({3, 0});
    h.points.push_back({-1, 9});
    h.owned.push_back(new point{7, 1});
    h.numbers.push_back(0);
    h.numbers.push_back(65536);
    h.fixed.resize(3);
    h.fixed.at(1)->id = 4;
}

const char* const sample_xml = "<h><points><p id=\"3\"/><p w=\"9\"/></points><owned><o id=\"7\" w=\"1\"/></owned>"
                               "<numbers><n/><n value=\"65536\"/></numbers>"
                               "<fixed size=\"3\"><f/><f id=\"4\"/><f/></fixed></h>";

std::string write_xml(holder& h)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child(doc.archive, "h", h);
    return xml_of(doc);
}

} // namespace

TEST(document_lists, lists_and_arrays_go_xml_to_binary_and_back)
{
    holder original;
    fill(original);
    EXPECT_EQ(write_xml(original), sample_xml);

    mm_document xml(mm_document_xml, 0);
    ASSERT_TRUE(xml.from_string(mm_string(sample_xml)));
    holder from_xml;
    xml.serialise_child(xml.archive, "h", from_xml);

    mm_document writer(mm_document_binary, 1);
    from_xml.serialise(writer, nullptr);
    std::vector<uint8_t> bytes = bytes_of(writer);
    // Three u16 counts and a u16 array count, 3 + 3 points of 6 bytes, two u32 numbers.
    EXPECT_EQ(bytes.size(), 4 * 2 + 6 * 6 + 2 * 4u);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer_of(bytes));
    holder from_binary;
    from_binary.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(write_xml(from_binary), sample_xml);
}

TEST(document_lists, empty_lists_keep_their_element_and_missing_ones_leave_the_list_alone)
{
    holder empty;
    EXPECT_EQ(write_xml(empty), "<h><points/><owned/><numbers/><fixed/></h>");

    mm_document writer(mm_document_binary, 1);
    empty.serialise(writer, nullptr);
    EXPECT_EQ(bytes_of(writer), std::vector<uint8_t>(8, 0));

    // No list elements: everything stays; other names inside a list are skipped.
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<h><points><x id=\"1\"/><p id=\"2\"/></points></h>")));
    holder h;
    fill(h);
    h.serialise(reader, reader.archive->first_node("h"));
    ASSERT_EQ(h.points.size(), 3u);
    EXPECT_EQ(h.points.get(2).id, 2);
    EXPECT_EQ(h.owned.size(), 1u);
    EXPECT_EQ(h.fixed.count, 3u);
}

TEST(document_lists, xml_array_sizes_bound_the_entries)
{
    struct case_t
    {
        const char* xml;
        uint32_t count;
        int32_t last_id;
        bool fails;
    };
    const case_t cases[] = {
        {"<h><fixed size=\"2\"><f id=\"1\"/><f id=\"2\"/><f id=\"3\"/></fixed></h>", 2, 2, false},
        {"<h><fixed size=\"3\"><f id=\"1\"/></fixed></h>", 3, -1, false},
        {"<h><fixed/></h>", 0, 0, false},
        {"<h><fixed size=\"4000000000\"><f/></fixed></h>", 0, 0, true},
    };
    for (const case_t& c : cases)
    {
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(c.xml)));
        holder h;
        h.fixed.resize(5);
        h.serialise(doc, doc.archive->first_node("h"));
        EXPECT_EQ(h.fixed.count, c.count) << c.xml;
        if (c.count != 0)
        {
            EXPECT_EQ(h.fixed.at(c.count - 1)->id, c.last_id) << c.xml;
        }
        EXPECT_EQ(doc.failed(), c.fails) << c.xml;
    }
}

TEST(document_lists, damaged_binary_counts_fail_before_anything_is_allocated)
{
    // The first list's count, forged, followed by a few real bytes.
    struct case_t
    {
        std::vector<uint8_t> bytes;
        const char* what;
    };
    const case_t cases[] = {
        {{0x40, 0x9c, 1, 2, 3, 4, 5, 6}, "count 40000 is above the limit"},
        {{0x00, 0x80, 1, 2, 3, 4, 5, 6}, "count 32768 cannot fit in six bytes"},
        {{0x02, 0x00, 1, 2, 3, 4, 5, 6}, "two items need twelve bytes"},
        {{0x01}, "count cut in half"},
    };
    for (const case_t& c : cases)
    {
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(buffer_of(c.bytes));
        holder h;
        fill(h);
        h.serialise(doc, nullptr);
        EXPECT_TRUE(doc.failed()) << c.what;
        EXPECT_TRUE(h.points.empty()) << c.what;
        // The bytes after a refused count are never read as later fields.
        EXPECT_TRUE(h.owned.empty()) << c.what;
        EXPECT_EQ(h.fixed.count, 0u) << c.what;
        EXPECT_EQ(doc.stream->remaining, c.bytes.size() < 2 ? c.bytes.size() : 0u) << c.what;
    }
}

TEST(document_lists, a_list_too_long_to_read_back_is_not_written)
{
    holder h;
    for (uint32_t i = 0; i <= mm_stream::max_list_items; ++i)
        h.numbers.push_back(i);
    mm_document doc(mm_document_binary, 1);
    h.serialise(doc, nullptr);
    EXPECT_TRUE(doc.failed());
    // Counts of points and owned, nothing for numbers, the array's count.
    EXPECT_EQ(bytes_of(doc), std::vector<uint8_t>(6, 0));

    // Exactly the limit goes through and reads back.
    h.numbers.pop_back();
    mm_document writer(mm_document_binary, 1);
    h.serialise(writer, nullptr);
    ASSERT_FALSE(writer.failed());
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer_of(bytes_of(writer)));
    holder back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    ASSERT_EQ(back.numbers.size(), mm_stream::max_list_items);
    EXPECT_EQ(back.numbers.get(32767), 32767u);
}

TEST(document_lists, archive_and_stream_lists_follow_the_same_rules)
{
    mm_xml_archive archive(true);
    mm_xml_node* root = archive.create_element("r");
    archive.append_node(root);
    mm_queue<point> points;
    points.push_back({5, 0});
    archive.serialise_queue(root, "points", "p", points);
    point lone;
    archive.serialise_child(root, "kept", lone, false);
    archive.serialise_child(root, "dropped", lone);
    mm_string printed;
    archive.print(printed, false);
    std::string text(printed.c_str(), printed.length);
    EXPECT_EQ(text.substr(text.find("<r")), "<r><points><p id=\"5\"/></points><kept/></r>");

    mm_byte_buffer buffer;
    buffer.resize(64);
    mm_stream writer(&buffer, true);
    writer.serialise_queue(points);
    EXPECT_EQ(writer.used(), 2u + 6u);

    mm_byte_buffer forged;
    forged.resize(4);
    const uint8_t bytes[4] = {0x41, 0x9c, 0, 0};
    std::memcpy(forged.data, bytes, 4);
    mm_stream reader(&forged, false);
    mm_queue<point> back;
    back.push_back({});
    reader.serialise_queue(back);
    EXPECT_TRUE(back.empty());
    EXPECT_TRUE(reader.failed);
}
