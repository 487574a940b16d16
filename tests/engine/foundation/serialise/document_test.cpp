/*
 * Drives mm_document through whole records, single stream values and damaged input, in XML and
 * binary. The field overloads choose the form: the archive if the document has one, else the
 * stream, so one serialise routine covers both forms and both directions. The write and read
 * helpers wrap a document each and return text or a success flag; round trips and truncations are
 * built from them. Binary depends on fields being read in the order they were written, and a
 * document reports trouble through failed(), which is asked after the reads.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include "support/golden_file.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Copies by length, so zero bytes inside the text survive, as they would not through a C string.
mm_string string_of(const std::string& bytes)
{
    mm_string s;
    s.resize(uint32_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(s.data, bytes.data(), bytes.size());
    return s;
}

// One keyed field through whichever form the document has: XML by the archive's rule,
// binary at the value's natural width.
#define DOCUMENT_FIELD(type_t, xml_routine)                                                        \
    void field(mm_document& doc, mm_xml_node* node, const char* key, type_t& value, type_t absent)  \
    {                                                                                              \
        if (doc.archive != nullptr)                                                                \
            doc.archive->xml_routine(node, key, value, absent);                                    \
        else                                                                                       \
            doc.stream->serialise(value);                                                          \
    }
// value binds by reference to the exact type, so the field's own type picks the overload and with
// it the binary width.
DOCUMENT_FIELD(uint8_t, serialise_u8)
DOCUMENT_FIELD(uint16_t, serialise_u16)
DOCUMENT_FIELD(uint32_t, serialise_u32)
DOCUMENT_FIELD(int32_t, serialise_int)
DOCUMENT_FIELD(int64_t, serialise_int64)
DOCUMENT_FIELD(float, serialise_float)
DOCUMENT_FIELD(double, serialise_double)
DOCUMENT_FIELD(mm_mat4, serialise_mat4)
#undef DOCUMENT_FIELD

void field(mm_document& doc, mm_xml_node* node, const char* key, bool& value, bool absent)
{
    if (doc.archive != nullptr)
        doc.archive->serialise_bool(node, key, value, absent);
    else
        doc.stream->serialise_bool(value);
}

void field(mm_document& doc, mm_xml_node* node, const char* key, mm_string& value)
{
    if (doc.archive != nullptr)
        doc.archive->serialise_string(node, key, value, mm_string(""));
    else
        doc.stream->serialise_string(value);
}

struct port_state
{
    bool editor_connected = false;
    float mass = 0;
    float flow = 0;

    void serialise(mm_document& doc, mm_xml_node* node)
    {
        field(doc, node, "editor_connected", editor_connected, false);
        field(doc, node, "mass", mass, 0.0f);
        field(doc, node, "flow", flow, 0.0f);
    }
    bool operator==(const port_state&) const = default;
};

// A fresh record's fields equal the defaults passed in serialise, scale 1 and visible true among
// them, so none of them is written to XML.
struct fixture_record
{
    uint8_t kind = 0;
    uint16_t count = 0;
    uint32_t id = 0;
    int32_t offset = 0;
    int64_t stamp = 0;
    float scale = 1;
    double position = 0;
    bool visible = true;
    mm_string name;
    mm_mat4 transform;
    port_state port;
    port_state spare;

    // port and spare are of one type, so in binary only the order of the two calls tells them
    // apart.
    void serialise(mm_document& doc, mm_xml_node* node)
    {
        field(doc, node, "kind", kind, uint8_t(0));
        field(doc, node, "count", count, uint16_t(0));
        field(doc, node, "id", id, 0u);
        field(doc, node, "offset", offset, 0);
        field(doc, node, "stamp", stamp, int64_t(0));
        field(doc, node, "scale", scale, 1.0f);
        field(doc, node, "position", position, 0.0);
        field(doc, node, "visible", visible, true);
        field(doc, node, "name", name);
        field(doc, node, "transform", transform, mm_mat4{});
        doc.serialise_child(node, "port", port);
        doc.serialise_child(node, "spare", spare);
    }
    // The matrix is compared as bytes, which is stricter than ==: 0.0f and -0.0f would count as
    // different.
    bool operator==(const fixture_record& o) const
    {
        return kind == o.kind && count == o.count && id == o.id && offset == o.offset && stamp == o.stamp &&
               scale == o.scale && position == o.position && visible == o.visible && name.equals(o.name) &&
               std::memcmp(transform.m, o.transform.m, sizeof transform.m) == 0 && port == o.port && spare == o.spare;
    }
};

// The name holds characters that XML must escape, and the numbers need their sign or full width:
// 4000000000 does not fit int32_t. Scale and spare stay at their defaults, so they are absent from
// the XML but must still come back.
fixture_record make_fixture()
{
    fixture_record r;
    r.kind = 3;
    r.count = 65535;
    r.id = 4000000000u;
    r.offset = -17;
    r.stamp = -5000000000ll;
    r.position = 1234.5625;
    r.visible = false;
    r.name = mm_string("Dock <north> & \"east\"");
    r.transform.m[0] = 0.5f;
    r.transform.m[5] = -1;
    r.transform.m[12] = 10;
    r.transform.m[13] = -2.25f;
    r.port.editor_connected = true;
    r.port.mass = 0.25f;
    return r;
}

// Both forms start from the same root: the archive for XML, nothing for binary.
mm_xml_node* record_node(mm_document& doc)
{
    // A writer creates the element and a reader looks it up, giving null when it is missing; a
    // binary document hands back the parent, here null.
    return doc.node(doc.xml_archive(), mm_string("record"));
}

// Takes a copy because serialise needs a record it may change, which lets callers pass
// make_fixture() directly.
std::string write_xml(fixture_record record)
{
    mm_document doc(mm_document_xml, 1);
    record.serialise(doc, record_node(doc));
    mm_byte_buffer out;
    doc.to_buffer(out);
    return text_of(out);
}

std::string write_binary(fixture_record record)
{
    mm_document doc(mm_document_binary, 1);
    record.serialise(doc, record_node(doc));
    EXPECT_FALSE(doc.failed());
    mm_byte_buffer out;
    doc.to_buffer(out);
    return text_of(out);
}

// False when the document did not hold a whole record.
bool read_xml(const std::string& xml, fixture_record& record)
{
    mm_document doc(mm_document_xml, 0);
    if (!doc.from_string(string_of(xml)))
        return false;
    mm_xml_node* node = record_node(doc);
    if (node == nullptr)
        return false;
    record.serialise(doc, node);
    return !doc.failed();
}

// The record may be partly filled when this returns false: fields before the cut have been read.
bool read_binary(const std::string& bytes, fixture_record& record)
{
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer_of_text(bytes));
    record.serialise(doc, record_node(doc));
    return !doc.failed();
}

} // namespace

TEST(document, one_routine_writes_the_golden_xml_and_a_binary_that_reads_back)
{
    const std::string written = write_xml(make_fixture());
    const std::string golden = test_golden("document_record.xml", written);
    EXPECT_EQ(written, golden);

    fixture_record from_binary;
    ASSERT_TRUE(read_binary(write_binary(make_fixture()), from_binary));
    EXPECT_TRUE(from_binary == make_fixture());

    // XML -> record -> binary -> record -> XML changes nothing.
    fixture_record from_xml;
    // Reads the golden text rather than the one just written, so the expected form itself is shown
    // to load.
    ASSERT_TRUE(read_xml(golden, from_xml));
    EXPECT_TRUE(from_xml == make_fixture());
    fixture_record again;
    ASSERT_TRUE(read_binary(write_binary(from_xml), again));
    EXPECT_EQ(write_xml(again), golden);
}

TEST(document, binary_output_is_exactly_the_bytes_written)
{
    mm_document empty(mm_document_binary, 1);
    // Both start with an x, so empty results show that the outputs are replaced, not appended to.
    mm_string text("x");
    mm_byte_buffer bytes = buffer_of_text("x");
    empty.to_string(text, false);
    empty.to_buffer(bytes);
    EXPECT_EQ(text.length, 0u);
    EXPECT_EQ(bytes.size, 0u);

    mm_document doc(mm_document_binary, 1);
    uint32_t value = 0x11223344;
    bool flag = true;
    doc.stream->serialise(value);
    doc.stream->serialise_bool(flag);
    doc.to_buffer(bytes);
    EXPECT_EQ(text_of(bytes), std::string("\x44\x33\x22\x11\x01", 5));

    // A reading document consumes the bytes from the first one.
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    uint32_t back = 0;
    reader.stream->serialise(back);
    EXPECT_EQ(back, 0x11223344u);
}

// A reader over the caller's bytes reads what a reader of its own copy reads, at every cut
// of them, and leaves them as they were; only a binary reader opens so.
TEST(document, a_binary_reader_reads_the_bytes_where_they_lie)
{
    const std::string written = write_binary(make_fixture());
    for (size_t cut = 0; cut <= written.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const mm_byte_buffer bytes = buffer_of_text(written.substr(0, cut));
        mm_document copied(mm_document_binary, 0);
        copied.from_buffer(bytes);
        fixture_record from_copy;
        from_copy.serialise(copied, record_node(copied));

        mm_document in_place(mm_document_binary, 0);
        ASSERT_TRUE(in_place.read_in_place(bytes));
        // The cursor starts on the caller's own bytes, so they must stay alive and in place while
        // the reader is used; bytes is declared before the reader and so is destroyed after it.
        EXPECT_EQ(in_place.stream->cursor, bytes.data);
        fixture_record read;
        read.serialise(in_place, record_node(in_place));
        EXPECT_EQ(in_place.failed(), copied.failed());
        EXPECT_EQ(in_place.failed(), cut != written.size());
        // Compares even failed reads: both readers must leave the same fields set and the same
        // ones untouched.
        EXPECT_TRUE(read == from_copy);
        EXPECT_EQ(text_of(bytes), written.substr(0, cut));
    }

    const mm_byte_buffer bytes = buffer_of_text(written);
    mm_document xml(mm_document_xml, 0);
    mm_document writer(mm_document_binary, 1);
    EXPECT_FALSE(xml.read_in_place(bytes));
    EXPECT_FALSE(writer.read_in_place(bytes));
    EXPECT_EQ(xml.stream, nullptr);
    uint32_t value = 7;
    // The refused call must leave the writer usable: 7 goes to its own buffer, and the caller's
    // bytes stay as they were.
    writer.stream->serialise(value);
    mm_byte_buffer out;
    writer.to_buffer(out);
    EXPECT_EQ(text_of(out), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(text_of(bytes), written);
}

// A string read as a view gives what serialise_string reads, in both forms: the written
// text, or for XML the default when the key is missing; a writer gets nothing.
TEST(document, string_views_read_what_serialise_string_reads)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        SCOPED_TRACE(format);
        mm_document writer(format, 1);
        mm_xml_node* root = writer.node(writer.xml_archive(), mm_string("root"));
        mm_string text("painted");
        mm_string blank;
        writer.serialise_string(root, "a", text, mm_string());
        // Equal to its default, so XML leaves it out, while binary writes it as an empty string;
        // both read back as empty.
        writer.serialise_string(root, "b", blank, mm_string());
        mm_string scratch;
        EXPECT_TRUE(writer.read_string_view(root, "a", "x", scratch).empty());
        mm_byte_buffer bytes;
        writer.to_buffer(bytes);

        mm_document reader(format, 0);
        ASSERT_TRUE(reader.from_buffer(bytes));
        mm_xml_node* read_root = reader.node(reader.xml_archive(), mm_string("root"));
        EXPECT_EQ(reader.read_string_view(read_root, "a", "x", scratch), "painted");
        EXPECT_EQ(reader.read_string_view(read_root, "b", "", scratch), "");
        // Binary has no keys to miss: a third read there would run past the end of the two
        // strings.
        if (format == mm_document_xml)
        {
            EXPECT_EQ(reader.read_string_view(read_root, "missing", "fallback", scratch), "fallback");
        }
        EXPECT_FALSE(reader.failed());
    }
}

TEST(document, a_binary_writer_grows_past_its_first_buffer)
{
    mm_document doc(mm_document_binary, 1);
    mm_byte_buffer big;
    big.resize(16u << 20);
    std::memset(big.data, 0x5A, big.size);
    uint32_t tail = 0xCAFEF00D;
    // The bytes go out as a four-byte size and then the 16 MiB themselves, hence the 4 added to
    // offsets below.
    doc.stream->serialise_byte_buffer(big);
    doc.stream->serialise(tail);
    EXPECT_FALSE(doc.failed());

    mm_byte_buffer out;
    doc.to_buffer(out);
    ASSERT_EQ(out.size, 4u + big.size + 4u);
    EXPECT_EQ(out.data[4 + 12345], 0x5A);
    uint32_t read_tail;
    std::memcpy(&read_tail, out.data + out.size - 4, 4);
    EXPECT_EQ(read_tail, 0xCAFEF00Du);
}

// A writer holds about what it wrote, not a large first buffer, and growing it field by
// field keeps every byte in place.
TEST(document, a_binary_writer_holds_about_what_it_wrote)
{
    mm_document message(mm_document_binary, 1);
    uint64_t word = 0x0102030405060708u;
    message.stream->serialise(word);
    EXPECT_LE(message.buffer.size, 4096u);

    mm_document doc(mm_document_binary, 1);
    std::string expected;
    for (uint32_t i = 0; i < 100000; ++i)
    {
        // Unsigned multiplication wraps and scatters the values, so that a byte lost or moved
        // while the buffer grows would show.
        uint32_t value = i * 2654435761u;
        doc.stream->serialise(value);
        expected.append(reinterpret_cast<const char*>(&value), 4);
    }
    mm_string text("x");
    doc.serialise_string(nullptr, "k", text, mm_string(""));
    // A string is a two-byte length, low byte first, and then its text. The explicit 3 keeps the
    // zero byte, at which a C string would end.
    expected += std::string("\x01\x00x", 3);
    EXPECT_FALSE(doc.failed());
    // 400000 bytes of numbers and 3 of string make 400003, so at most 800006 may be held.
    EXPECT_LE(doc.buffer.size, 2 * expected.size());
    mm_byte_buffer out;
    doc.to_buffer(out);
    EXPECT_EQ(text_of(out), expected);
}

TEST(document, nodes_are_elements_in_xml_and_the_parent_in_binary)
{
    mm_document binary(mm_document_binary, 0);
    // Any non-null address will do: binary returns the parent as given, and only the pointer is
    // compared.
    mm_xml_node* anything = reinterpret_cast<mm_xml_node*>(&binary);
    EXPECT_EQ(binary.node(anything, mm_string("k")), anything);
    EXPECT_EQ(binary.xml_archive(), nullptr);

    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<a><b/></a>")));
    mm_xml_node* a = reader.node(reader.xml_archive(), mm_string("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(reader.node(a, mm_string("b")), nullptr);
    EXPECT_EQ(reader.node(a, mm_string("missing")), nullptr);
    // A null parent gives null, so lookups can be chained without a check after each.
    EXPECT_EQ(reader.node(nullptr, mm_string("b")), nullptr);

    mm_document writer(mm_document_xml, 1);
    mm_xml_node* root = writer.node(writer.xml_archive(), mm_string("root"));
    writer.node(root, mm_string("child"));
    mm_byte_buffer out;
    writer.to_buffer(out);
    EXPECT_EQ(text_of(out), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n\t<child/>\n</root>\n\n");
}

namespace
{

struct writes_nothing
{
    void serialise(mm_document&, mm_xml_node*) {}
};

struct writes_empty_text
{
    // The node gets a value, but an empty one; it still counts as empty when children are left
    // out.
    void serialise(mm_document& doc, mm_xml_node* node) { node->value(doc.archive->allocate_string("")); }
};

template <class record_t>
std::string child_written(bool omit_empty)
{
    mm_document doc(mm_document_xml, 1);
    mm_xml_node* root = doc.node(doc.xml_archive(), mm_string("r"));
    record_t record;
    doc.serialise_child(root, "c", record, omit_empty);
    mm_string out;
    doc.to_string(out, false);
    return text_of(out).substr(text_of(out).find("<r"));
}

} // namespace

TEST(document, empty_children_are_left_out_on_request)
{
    EXPECT_EQ(child_written<writes_nothing>(true), "<r/>");
    EXPECT_EQ(child_written<writes_nothing>(false), "<r><c/></r>");
    EXPECT_EQ(child_written<writes_empty_text>(true), "<r/>");
    EXPECT_EQ(child_written<port_state>(true), "<r/>");

    // Reading a missing child keeps the record's values.
    fixture_record record;
    // A missing key resets a field to its default, but a missing child element skips the child's
    // serialise, so 9 survives.
    record.port.mass = 9;
    ASSERT_TRUE(read_xml("<record name=\"n\"/>", record));
    EXPECT_EQ(record.port.mass, 9.0f);
    EXPECT_EQ(text_of(record.name), "n");
}

TEST(document, truncated_and_forged_inputs_fail_without_harm)
{
    const std::string binary = write_binary(make_fixture());
    for (std::size_t cut = 0; cut < binary.size(); ++cut)
    {
        fixture_record record;
        EXPECT_FALSE(read_binary(binary.substr(0, cut), record)) << "binary cut at " << cut;
    }

    // Cutting XML anywhere fails, unless only the trailing line ends went.
    const std::string xml = write_xml(make_fixture());
    // The text closes with line ends that carry nothing; from the last other character on, a cut
    // still leaves a whole document.
    const std::size_t whole = xml.find_last_not_of('\n') + 1;
    for (std::size_t cut = 0; cut < xml.size(); ++cut)
    {
        fixture_record record;
        bool read = read_xml(xml.substr(0, cut), record);
        EXPECT_EQ(read, cut >= whole) << "XML cut at " << cut;
        if (read)
        {
            EXPECT_TRUE(record == make_fixture());
        }
    }

    struct case_t
    {
        const char* what;
        std::string bytes;
    };
    // The first reads as head 3 and a string length of 65535 with 5 bytes behind it. In the second
    // a size of 0xFFFFFFFF added to the 8 bytes already read would wrap to 7 in 32 bits, so the
    // size has to be held against what remains. The lengths passed to std::string keep the
    // embedded zeros.
    const case_t forged[] = {
        {"string count beyond the end", std::string("\x03\x00\xFF\xFF", 4) + "short"},
        {"buffer size 0xFFFFFFFF", std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 8) + "tail"},
    };
    for (const case_t& c : forged)
    {
        SCOPED_TRACE(c.what);
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(buffer_of_text(c.bytes));
        uint16_t head = 0;
        mm_string text("before");
        uint32_t id = 0;
        mm_byte_buffer blob;
        if (c.bytes[0] == '\x03')
        {
            doc.stream->serialise(head);
            doc.stream->serialise_string(text);
            // A string that does not fit is emptied, unlike a number, which keeps its value.
            EXPECT_EQ(text_of(text), "");
        }
        else
        {
            doc.stream->serialise(id);
            doc.stream->serialise_byte_buffer(blob);
            EXPECT_EQ(blob.size, 0u);
        }
        EXPECT_TRUE(doc.failed());
    }

    std::string deep;
    // Every tag is closed, so the text is well formed and it is the depth that gets it refused. A
    // parser that recursed for each level could run out of stack here.
    for (int i = 0; i < 100000; ++i)
        deep += "<record>";
    for (int i = 0; i < 100000; ++i)
        deep += "</record>";
    fixture_record record;
    EXPECT_FALSE(read_xml(deep, record));
    mm_document doc(mm_document_xml, 0);
    EXPECT_FALSE(doc.from_buffer(buffer_of_text(deep)));
    EXPECT_TRUE(doc.failed());
}
