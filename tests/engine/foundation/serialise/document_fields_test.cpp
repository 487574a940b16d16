/*
 * Sends records and single values through mm_document in its XML and binary forms and compares the
 * text, bytes and values that come out. The record's one serialise routine both reads and writes,
 * as the document was opened, so the same calls in the same order serve saving and loading. XML
 * finds a field by key and leaves out a value equal to its default; binary has neither keys nor
 * defaults and depends on order alone.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

// One field of every kind the document helpers move.
struct every_field
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t s32 = 0;
    int64_t s64 = 0;
    float f32 = 0;
    double f64 = 0;
    bool flag = false;
    mm_string text;
    mm_vec2 v2;
    mm_vec3 v3;
    mm_vec3_f64 v3d;
    mm_vec2_s32 v2i;
    mm_vec3_s32 v3i;
    mm_vec4 v4;
    // The same white as the default passed in serialise; if the two differed, an untouched record
    // would write a colour element.
    mm_color8 colour{255, 255, 255, 255};
    mm_mat4 m4;
    mm_mat4_f64 m4d;
    mm_aabb_f64 box;
    int32_t kind = 0;

    // Reads or writes every field, as doc was opened. In binary the order of these calls is the
    // layout, so moving one changes the format; in XML it sets the order of the attributes and,
    // apart from them, of the child elements.
    void serialise(mm_document& doc, mm_xml_node* node)
    {
        static const mm_string empty;
        static const mm_color8 white{255, 255, 255, 255};
        doc.serialise_u8(node, "u8", u8, 0);
        doc.serialise_u16(node, "u16", u16, 0);
        doc.serialise_u32(node, "u32", u32, 0);
        doc.serialise_int(node, "s32", s32, 0);
        doc.serialise_int64(node, "s64", s64, 0);
        doc.serialise_float(node, "f32", f32, 0);
        doc.serialise_double(node, "f64", f64, 0);
        doc.serialise_bool(node, "flag", flag, false);
        doc.serialise_string(node, "text", text, empty);
        doc.serialise_vec2(node, "v2", v2, {});
        doc.serialise_vec3(node, "v3", v3, {});
        doc.serialise_vec3_f64(node, "v3d", v3d, {});
        doc.serialise_vec2_s32(node, "v2i", v2i, {});
        doc.serialise_vec3_s32(node, "v3i", v3i, {});
        doc.serialise_vec4(node, "v4", v4, {});
        doc.serialise_color8(node, "colour", colour, white);
        doc.serialise_mat4(node, "m4", m4, {});
        doc.serialise_mat4_f64(node, "m4d", m4d, {});
        doc.serialise_aabb_f64(node, "box", box, {});
        doc.serialise_enum(node, "kind", kind, 0);
    }
};

// Bytes of every_field in binary: 1+2+4+4+8+4+8+1 + (2+3) + 8+12+24+8+12+16+4+64+128+24+4.
constexpr uint32_t every_field_bytes = 32 + 5 + 304;

// Gives every field a value other than its default, so that each leaves a trace in the XML.
// Several need their full width or sign: 65000 is above the int16_t range, 4000000000 above
// int32_t, and -5000000000 does not fit 32 bits at all.
every_field filled()
{
    every_field r;
    r.u8 = 200;
    r.u16 = 65000;
    r.u32 = 4000000000u;
    r.s32 = -7;
    r.s64 = -5000000000;
    r.f32 = 0.5f;
    r.f64 = -2.25;
    r.flag = true;
    r.text.assign_c_string("abc");
    r.v2 = {1, 0};
    r.v3 = {0, 2, 0};
    r.v3d = {0, 0, 1e10};
    r.v2i = {-1, 0};
    r.v3i = {0, 0, 9};
    r.v4 = {0, 0, 0, 0.25f};
    r.colour = {255, 0, 255, 255};
    // Matrix keys are the index split by four: 12 = 3 * 4 + 0 is written as 30, and 5 = 1 * 4 + 1
    // as 11.
    r.m4.m[12] = 3;
    r.m4d.m[5] = -1;
    r.box = {{-1, 0, 0}, {0, 0, 2}};
    r.kind = -1;
    return r;
}

// Attributes stand in the start tag, so kind, serialised last, comes before v2. Components at
// their default are left out: the colour {255, 0, 255, 255} against white leaves only g.
const char* const filled_xml =
    "<r u8=\"200\" u16=\"65000\" u32=\"4000000000\" s32=\"-7\" s64=\"-5000000000\" f32=\"0.5\" f64=\"-2.25\" "
    "flag=\"true\" text=\"abc\" kind=\"-1\">"
    "<v2 x=\"1\"/><v3 y=\"2\"/><v3d z=\"10000000000\"/><v2i x=\"-1\"/><v3i z=\"9\"/><v4 w=\"0.25\"/>"
    "<colour g=\"0\"/><m4 30=\"3\"/><m4d 11=\"-1\"/>"
    "<box><min x=\"-1\"/><max z=\"2\"/></box></r>";

// Takes a non-const reference because the routine that writes the record is also the one that
// reads it. A record with every field at its default gives an empty string, as the child element r
// is then dropped.
std::string write_xml(every_field& record)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child(doc.archive, "r", record);
    return xml_of(doc);
}

every_field read_xml(const std::string& xml)
{
    mm_document doc(mm_document_xml, 0);
    // An ASSERT returns without a value, which a function returning a record cannot do.
    EXPECT_TRUE(doc.from_string(mm_string(xml.c_str())));
    every_field record;
    doc.serialise_child(doc.archive, "r", record);
    return record;
}

mm_byte_buffer write_binary(every_field& record)
{
    mm_document doc(mm_document_binary, 1);
    record.serialise(doc, nullptr);
    mm_byte_buffer out;
    doc.to_buffer(out);
    return out;
}

} // namespace

// every_field has no comparison of its own, so the records are compared through their XML text,
// which shows every field that filled() set.
TEST(document_fields, every_type_goes_xml_to_binary_and_back_unchanged)
{
    every_field original = filled();
    EXPECT_EQ(write_xml(original), filled_xml);

    every_field from_xml = read_xml(filled_xml);
    mm_byte_buffer bytes = write_binary(from_xml);
    EXPECT_EQ(bytes.size, every_field_bytes);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    every_field from_binary;
    from_binary.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.stream->remaining, 0u);
    EXPECT_EQ(write_xml(from_binary), filled_xml);
}

TEST(document_fields, defaults_write_nothing_and_missing_keys_read_as_defaults)
{
    every_field plain;
    EXPECT_EQ(write_xml(plain), "");

    // Negative zero equals a zero default; a NaN never equals its default.
    every_field odd;
    odd.f32 = -0.0f;
    odd.f64 = std::numeric_limits<double>::quiet_NaN();
    std::string xml = write_xml(odd);
    EXPECT_EQ(xml.find("f32"), std::string::npos);
    EXPECT_NE(xml.find("f64=\""), std::string::npos);

    // Reading an element with no keys gives every default, whatever the record held.
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<r/>")));
    // Starts full, so that any field the read failed to reset would turn up in the text written
    // below.
    every_field record = filled();
    record.serialise(doc, doc.archive->first_node("r"));
    EXPECT_EQ(write_xml(record), "");
}

TEST(document_fields, a_compound_at_its_default_leaves_no_element_but_the_archive_writes_one)
{
    mm_document doc(mm_document_xml, 1);
    mm_xml_node* root = doc.node(doc.archive, mm_string("r"));
    mm_vec3 v{1, 2, 3};
    const mm_vec3 same{1, 2, 3};
    doc.serialise_vec3(root, "through_document", v, same);
    doc.archive->serialise_vec3(root, "through_archive", v, same);
    EXPECT_EQ(xml_of(doc), "<r><through_archive/></r>");

    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<r><through_archive/></r>")));
    mm_xml_node* r = reader.archive->first_node("r");
    // Both start at 27 in sum, so 6 shows that the default 1 + 2 + 3 was stored, for the missing
    // element as for the empty one.
    mm_vec3 a{9, 9, 9}, b{9, 9, 9};
    reader.serialise_vec3(r, "through_document", a, same);
    reader.serialise_vec3(r, "through_archive", b, same);
    EXPECT_EQ(a.x + a.y + a.z, 6.0f);
    EXPECT_EQ(b.x + b.y + b.z, 6.0f);
}

// The fewest plain decimal digits that read back to the value: 1e-7 and other values below
// half a millionth survive a save, and the two floats whose shortest text would narrow to a
// neighbour through the reader's double take one digit more.
TEST(document_fields, float_text_is_the_shortest_plain_decimal_that_reads_back)
{
    struct case_t
    {
        float value;
        const char* text;
    };
    // Floats near 1234 lie 2^-13, about 0.000122, apart. 1234.5678f is stored as about
    // 1234.567749, and both 1234.5677 and 1234.5678 read back to it; the expected text is the
    // nearer of the two.
    const case_t cases[] = {{1.5f, "1.5"},
                            {2.0f, "2"},
                            {1e-7f, "0.0000001"},
                            {1234.5678f, "1234.5677"},
                            {-0.25f, "-0.25"},
                            {100.0f, "100"},
                            {0.3f, "0.3"},
                            {1e10f, "10000000000"},
                            {std::bit_cast<float>(0x15ae43fdu), "0.000000000000000000000000070385307"},
                            {std::bit_cast<float>(0x95ae43fdu), "-0.000000000000000000000000070385307"}};
    auto check = [&] {
        for (const case_t& c : cases)
        {
            mm_document doc(mm_document_xml, 1);
            mm_xml_node* root = doc.node(doc.archive, mm_string("r"));
            float value = c.value;
            // The default 7 is none of the cases, so no value is left out of the element.
            doc.serialise_float(root, "f", value, 7.0f);
            EXPECT_EQ(xml_of(doc), std::string("<r f=\"") + c.text + "\"/>") << c.value;
        }
    };
    check();

    // The same texts under a comma-decimal locale, and reading takes the point too.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves that the comma locale is in force; without it the second check would only repeat the
    // first.
    ASSERT_STREQ(probe, "1,5");
    check();
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<r f=\"2.75\"/>")));
    float f = 0;
    reader.serialise_float(reader.archive->first_node("r"), "f", f, 0);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(f, 2.75f);
}

// Saved and loaded, floats and doubles across their whole range (every sign and exponent,
// subnormals and the largest) come back bit for bit, and a second save writes the same text.
TEST(document_fields, reals_read_back_bit_for_bit_and_save_again_unchanged)
{
    // 16777217 is 2^24 + 1 and rounds to 16777216 as a float, just as 2^53 + 1 below rounds to
    // 2^53 as a double.
    std::vector<float> floats = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(), 16777217.0f, 5e-7f, 4.9e-7f};
    // Has to stay as long as floats: save walks both lists with one index.
    std::vector<double> doubles = {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                                   0.1, 1234.5678901234567, 1e-7, 9007199254740993.0};
    // A fixed start gives the same sequence on each run, so a failing value can be found again.
    // The arithmetic wraps modulo 2^64, and the bits are taken as they are, which spreads the
    // values over the exponents rather than over a narrow range.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const float f = std::bit_cast<float>(uint32_t(state >> 32));
        const double d = std::bit_cast<double>(state);
        // A zero is the default and is not written.
        if (std::isfinite(f) && f != 0.0f && std::isfinite(d) && d != 0.0)
        {
            floats.push_back(f);
            doubles.push_back(d);
        }
    }
    // One element per pair, so that reading finds each attribute at once.
    const auto save = [](std::vector<float>& fs, std::vector<double>& ds) {
        mm_document doc(mm_document_xml, 1);
        mm_xml_node* root = doc.node(doc.archive, mm_string("r"));
        for (std::size_t i = 0; i < fs.size(); ++i)
        {
            // A writing document adds a new v each time, though the name repeats; the reader below
            // walks them as siblings.
            mm_xml_node* pair = doc.node(root, mm_string("v"));
            doc.serialise_float(pair, "f", fs[i], 0.0f);
            doc.serialise_double(pair, "d", ds[i], 0.0);
        }
        return xml_of(doc);
    };
    const std::string first = save(floats, doubles);
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(first.c_str())));
    std::vector<float> floats_back;
    std::vector<double> doubles_back;
    for (mm_xml_node* pair = reader.archive->first_node("r")->first_node("v"); pair != nullptr;
         pair = pair->next_sibling("v"))
    {
        float f = 1.0f;
        double d = 1.0;
        reader.serialise_float(pair, "f", f, 0.0f);
        reader.serialise_double(pair, "d", d, 0.0);
        floats_back.push_back(f);
        doubles_back.push_back(d);
    }
    ASSERT_EQ(floats_back.size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i)
    {
        ASSERT_EQ(std::bit_cast<uint32_t>(floats_back[i]), std::bit_cast<uint32_t>(floats[i])) << floats[i];
        ASSERT_EQ(std::bit_cast<uint64_t>(doubles_back[i]), std::bit_cast<uint64_t>(doubles[i])) << doubles[i];
    }
    EXPECT_EQ(save(floats_back, doubles_back), first);
}

TEST(document_fields, enumerations_are_signed_decimals_stored_as_read)
{
    struct case_t
    {
        const char* xml;
        int32_t expected;
    };
    // An attribute wins over a child element of the same name, which is read when there is no
    // attribute. Digits are read up to the first other character, so 12ab gives 12; 4294967295
    // wraps to -1; an empty attribute gives 0, while a missing key gives the default 1.
    const case_t cases[] = {
        {"<r k=\"-1\"/>", -1},         {"<r k=\"4294967295\"/>", -1}, {"<r k=\"12ab\"/>", 12},
        {"<r k=\"\"/>", 0},            {"<r k=\"  7\"/>", 7},         {"<r><k>3</k></r>", 3},
        {"<r k=\"5\"><k>6</k></r>", 5}, {"<r/>", 1},                  {"<r k=\"999\"/>", 999},
    };
    for (const case_t& c : cases)
    {
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(c.xml)));
        // 42 is expected nowhere, so a value left unread would show.
        int32_t value = 42;
        doc.serialise_enum(doc.archive->first_node("r"), "k", value, 1);
        EXPECT_EQ(value, c.expected) << c.xml;
    }

    mm_document writer(mm_document_xml, 1);
    mm_xml_node* root = writer.node(writer.archive, mm_string("r"));
    int32_t same = 1, other = 0, negative = -3;
    writer.serialise_enum(root, "same", same, 1);
    writer.serialise_enum(root, "other", other, 1);
    writer.serialise_enum(root, "negative", negative, 0);
    EXPECT_EQ(xml_of(writer), "<r other=\"0\" negative=\"-3\"/>");
}

TEST(document_fields, a_cut_binary_record_keeps_what_did_not_fit)
{
    // u32 with three bytes left is skipped; the bool after it reads the first of them.
    mm_byte_buffer bytes;
    bytes.resize(3);
    bytes.data[0] = 1;
    bytes.data[1] = 2;
    bytes.data[2] = 3;
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(bytes);
    uint32_t number = 77;
    bool flag = false;
    doc.serialise_u32(nullptr, "n", number, 0);
    doc.serialise_bool(nullptr, "b", flag, false);
    EXPECT_EQ(number, 77u);
    EXPECT_TRUE(flag);
    // The failure stays set although the bool after it was read in full.
    EXPECT_TRUE(doc.failed());

    // An enumeration without its four bytes reads as 0, not as what it held.
    int32_t kind = 9;
    // Two bytes are left, fewer than the four needed.
    doc.serialise_enum(nullptr, "k", kind, 0);
    EXPECT_EQ(kind, 0);
}

TEST(document_fields, every_truncation_of_a_record_fails_cleanly)
{
    every_field original = filled();
    mm_byte_buffer whole = write_binary(original);
    for (uint32_t cut = 0; cut < whole.size; ++cut)
    {
        mm_byte_buffer part;
        part.resize(cut);
        if (cut != 0)
            std::memcpy(part.data, whole.data, cut);
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(part);
        every_field record;
        record.serialise(doc, nullptr);
        // The whole record is 341 bytes, so cuts of 0 to 340 are tried; wherever the cut falls,
        // some field lacks bytes.
        EXPECT_TRUE(doc.failed()) << cut;
    }
}
