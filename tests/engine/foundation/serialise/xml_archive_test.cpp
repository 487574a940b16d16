/*
 * Checks mm_xml_archive as a writer, a reader and a parser with limits. A writing archive builds a
 * tree through the serialise calls and prints it; a reading one must parse text first, and the
 * same calls then fetch values from the tree by key. One rule runs from the scalars through to
 * vectors, matrices and boxes: a value equal to its default is not written, and a read takes the
 * attribute, else a child element, else the default. The later tests cover which documents parse
 * accepts, how limits trim the tree, and saving and loading through a test folder.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/foundation/text/mm_string.h"

#include "support/comma_locale.h"
#include "support/data_folder.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

std::string printed(const mm_xml_archive& archive, bool indent = false)
{
    mm_string out;
    archive.print(out, indent);
    return text_of(out);
}

// The attributes of an element written by `write` into a fresh archive, on one line.
template <class write_t>
std::string written_element(write_t write)
{
    // The element is attached to the archive before write runs, so the callback has only to add
    // attributes or children to it.
    mm_xml_archive archive(true);
    mm_xml_node* element = archive.create_element("e");
    archive.append_node(element);
    write(archive, element);
    std::string all = printed(archive);
    // Printing starts with the XML declaration. The search goes past it to the element, whose
    // opening characters do not occur in the declaration.
    return all.substr(all.find("<e"));
}

std::string repeat(const std::string& piece, int count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(xml_archive, scalars_are_written_as_c_locale_text_and_defaults_are_left_out)
{
    struct case_t
    {
        std::string expected;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*write)(mm_xml_archive&, mm_xml_node*);
    };
    // The last argument of each call is the default, and a value equal to it leaves no attribute,
    // so a 0 is written where the default is 1. Floats print without spare digits: 0.1f gives 0.1
    // and not the longer decimal it really holds. A text with double quotes is put in single
    // quotes, so that they need no escape.
    const case_t cases[] = {
        {"<e/>", [](mm_xml_archive& a, mm_xml_node* e) { uint32_t v = 7; a.serialise_u32(e, "k", v, 7); }},
        {"<e k=\"4294967295\"/>", [](mm_xml_archive& a, mm_xml_node* e) { uint32_t v = ~0u; a.serialise_u32(e, "k", v, 0); }},
        {"<e k=\"255\"/>", [](mm_xml_archive& a, mm_xml_node* e) { uint8_t v = 255; a.serialise_u8(e, "k", v, 0); }},
        {"<e k=\"65535\"/>", [](mm_xml_archive& a, mm_xml_node* e) { uint16_t v = 65535; a.serialise_u16(e, "k", v, 0); }},
        {"<e k=\"-5\"/>", [](mm_xml_archive& a, mm_xml_node* e) { int32_t v = -5; a.serialise_int(e, "k", v, 0); }},
        {"<e k=\"-9223372036854775808\"/>",
         [](mm_xml_archive& a, mm_xml_node* e) {
             int64_t v = std::numeric_limits<int64_t>::min();
             a.serialise_int64(e, "k", v, 0);
         }},
        {"<e k=\"1.5\"/>", [](mm_xml_archive& a, mm_xml_node* e) { float v = 1.5f; a.serialise_float(e, "k", v, 0); }},
        {"<e k=\"2\"/>", [](mm_xml_archive& a, mm_xml_node* e) { float v = 2; a.serialise_float(e, "k", v, 0); }},
        {"<e k=\"0\"/>", [](mm_xml_archive& a, mm_xml_node* e) { float v = 0; a.serialise_float(e, "k", v, 1); }},
        {"<e k=\"0.1\"/>", [](mm_xml_archive& a, mm_xml_node* e) { float v = 0.1f; a.serialise_float(e, "k", v, 0); }},
        {"<e k=\"-0.25\"/>", [](mm_xml_archive& a, mm_xml_node* e) { double v = -0.25; a.serialise_double(e, "k", v, 0); }},
        {"<e k=\"100\"/>", [](mm_xml_archive& a, mm_xml_node* e) { double v = 100; a.serialise_double(e, "k", v, 0); }},
        {"<e/>", [](mm_xml_archive& a, mm_xml_node* e) { bool v = false; a.serialise_bool(e, "k", v, false); }},
        {"<e k=\"false\"/>", [](mm_xml_archive& a, mm_xml_node* e) { bool v = false; a.serialise_bool(e, "k", v, true); }},
        {"<e k=\"true\"/>", [](mm_xml_archive& a, mm_xml_node* e) { bool v = true; a.serialise_bool(e, "k", v, false); }},
        {"<e/>",
         [](mm_xml_archive& a, mm_xml_node* e) {
             mm_string v("same");
             a.serialise_string(e, "k", v, mm_string("same"));
         }},
        {"<e k='say \"a&amp;b\" &lt;x&gt;'/>",
         [](mm_xml_archive& a, mm_xml_node* e) {
             mm_string v("say \"a&b\" <x>");
             a.serialise_string(e, "k", v, mm_string(""));
         }},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(written_element(c.write), c.expected);
}

TEST(xml_archive, doubles_of_any_magnitude_print_in_full)
{
    // The largest double has 309 digits before the point, so number text can't be assumed to be
    // short.
    double huge = std::numeric_limits<double>::max();
    std::string text = written_element([&](mm_xml_archive& a, mm_xml_node* e) {
        a.serialise_double(e, "k", huge, 0);
    });
    char expected[400];
    std::snprintf(expected, sizeof expected, "<e k=\"%.0f\"/>", huge);
    EXPECT_EQ(text, expected);
    // The 309 digits have 9 characters around them: six up to and including the opening quote and
    // three from the closing quote on.
    EXPECT_EQ(text.size(), 309u + 9u);

    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.parse(mm_string(text.c_str())));
    double back = 0;
    reader.serialise_double(reader.first_node("e"), "k", back, 0);
    EXPECT_EQ(back, huge);
}

TEST(xml_archive, reading_takes_the_attribute_else_a_child_element_else_the_default)
{
    mm_xml_archive archive(false);
    std::string long_text(5000, 'z');
    // Each attribute tries one rule: blanks before a number and letters after it, overflow, a
    // negative for an unsigned field, an empty value, a capitalised bool, an exponent and a text
    // above 4096 bytes. The name s exists as attribute and child, c and n2 as children alone.
    std::string xml = "<r n=\"  42abc\" big=\"99999999999999999999\" neg=\"-1\" empty=\"\" b=\"True\" "
                      "t=\"true\" f=\"2.5e1\" long=\"" + long_text + "\" s=\"attr\">"
                      "<s>child</s><c>from child</c><n2>17</n2></r>";
    ASSERT_TRUE(archive.parse(mm_string(xml.c_str())));
    mm_xml_node* r = archive.first_node("r");

    int32_t n = 0;
    archive.serialise_int(r, "n", n, 0);
    EXPECT_EQ(n, 42);
    uint32_t n2 = 0;
    archive.serialise_u32(r, "n2", n2, 0);
    EXPECT_EQ(n2, 17u);
    int64_t big = 0;
    archive.serialise_int64(r, "big", big, 0);
    // A number too large for 64 bits stops at the largest value. A narrower field keeps the low
    // bits instead, so -1 becomes 255 in the uint8_t below.
    EXPECT_EQ(big, std::numeric_limits<int64_t>::max());
    uint8_t neg = 0;
    archive.serialise_u8(r, "neg", neg, 0);
    EXPECT_EQ(neg, 255);
    // An attribute that is present but empty counts as found and reads 0, so the default 3 is not
    // used. The missing key after it does give 3.
    int32_t empty = 9;
    archive.serialise_int(r, "empty", empty, 3);
    EXPECT_EQ(empty, 0);
    int32_t missing = 9;
    archive.serialise_int(r, "missing", missing, 3);
    EXPECT_EQ(missing, 3);
    float f = 0;
    archive.serialise_float(r, "f", f, 0);
    EXPECT_EQ(f, 25.0f);

    // b starts true and has a true default, so false can come only from the text "True" not being
    // "true". t and absent start false for the opposite reason.
    bool b = true, t = false, absent = false;
    archive.serialise_bool(r, "b", b, true);
    archive.serialise_bool(r, "t", t, false);
    archive.serialise_bool(r, "absent", absent, true);
    EXPECT_FALSE(b);
    EXPECT_TRUE(t);
    EXPECT_TRUE(absent);

    mm_string s, c, l, d;
    archive.serialise_string(r, "s", s, mm_string(""));
    archive.serialise_string(r, "c", c, mm_string(""));
    archive.serialise_string(r, "long", l, mm_string(""));
    archive.serialise_string(r, "none", d, mm_string("fallback"));
    EXPECT_EQ(text_of(s), "attr");
    EXPECT_EQ(text_of(c), "from child");
    // The text has 5000 characters and is cut to its first 4096, in the copy and in the view
    // further down.
    EXPECT_EQ(text_of(l), long_text.substr(0, 4096));
    EXPECT_EQ(text_of(d), "fallback");
    // Views show the same texts where the tree or the default holds them.
    EXPECT_EQ(archive.read_string_view(r, "s", "x"), "attr");
    EXPECT_EQ(archive.read_string_view(r, "c", "x"), "from child");
    EXPECT_EQ(archive.read_string_view(r, "long", "x"), long_text.substr(0, 4096));
    EXPECT_EQ(archive.read_string_view(r, "none", "fallback"), "fallback");
    EXPECT_EQ(archive.read_string_view(nullptr, "s", "orphan"), "orphan");
    // A text that held more takes exactly the value's bytes and a block of their size.
    mm_string reused(std::string(100, 'x').c_str());
    archive.serialise_string(r, "s", reused, mm_string(""));
    EXPECT_EQ(text_of(reused), "attr");
    // Four characters and the terminator take 5 bytes, against the 101 the string needed before.
    EXPECT_EQ(reused.capacity, mm_string::capacity_for(5));

    // A missing parent reads defaults.
    int32_t orphan = 1;
    archive.serialise_int(nullptr, "n", orphan, 5);
    EXPECT_EQ(orphan, 5);
}

// Whatever the order fields are read in, and across two archives, a repeated name reads
// its first attribute, and attributes put in front of or behind the element later are
// seen.
TEST(xml_archive, attribute_look_ups_take_the_first_match_in_any_order)
{
    mm_xml_archive archive(false);
    mm_xml_archive other(false);
    // In r the name x comes twice, so its 3 must not be read. The other archive has the same
    // element name and keys with different values, which exposes an answer taken from the wrong
    // tree.
    ASSERT_TRUE(archive.parse(mm_string("<r x=\"1\" y=\"2\" x=\"3\" z=\"4\"><w>7</w></r><q x=\"5\"/>")));
    ASSERT_TRUE(other.parse(mm_string("<r z=\"6\" x=\"9\"/>")));
    mm_xml_node* r = archive.first_node("r");
    mm_xml_node* q = archive.first_node("q");
    mm_xml_node* o = other.first_node("r");
    struct read_t
    {
        mm_xml_archive& archive;
        mm_xml_node* element;
        const char* key;
        int32_t expected;
    };
    // The order goes forward and back, switches element and archive between two reads of the same
    // key, and asks for a child (w) and a name that is not there (v). No answer may depend on the
    // look-up before it.
    const read_t reads[] = {{archive, r, "x", 1}, {archive, r, "y", 2}, {archive, r, "x", 1},
                            {archive, r, "z", 4}, {archive, r, "y", 2}, {archive, r, "w", 7},
                            {archive, r, "z", 4}, {archive, q, "x", 5}, {archive, r, "z", 4},
                            {other, o, "z", 6},   {archive, r, "x", 1}, {archive, r, "v", -1},
                            {other, o, "x", 9},   {archive, r, "y", 2}};
    for (const read_t& read : reads)
    {
        int32_t value = 0;
        read.archive.serialise_int(read.element, read.key, value, -1);
        EXPECT_EQ(value, read.expected) << read.key;
    }
    // k goes behind the last attribute and y in front of the first. The new y is now the first of
    // its name, so the look-up must give its 0 and no longer the 2 it gave before.
    r->append_attribute(archive.allocate_attribute("k", "8"));
    r->prepend_attribute(archive.allocate_attribute("y", "0"));
    int32_t k = 0;
    int32_t y = 0;
    archive.serialise_int(r, "k", k, -1);
    archive.serialise_int(r, "y", y, -1);
    EXPECT_EQ(k, 8);
    EXPECT_EQ(y, 0);
}

// Names sharing a prefix, a length or a last byte with the key are told apart, among the
// attributes and the child elements alike; next_element walks past other names and text.
TEST(xml_archive, look_ups_match_whole_names_only)
{
    mm_xml_archive archive(false);
    // The names agree in part: k begins kp and kpx, ki and xi end alike, and aid_ki differs from
    // pid_ki in its first letter alone. The slots element with n of 0 and the loose text stand
    // between the slot elements.
    ASSERT_TRUE(archive.parse(mm_string("<r kp=\"1\" k=\"2\" kpx=\"3\" ki=\"4\" xi=\"5\">"
                                        "<pid_kd>6</pid_kd><pid_k>7</pid_k><aid_ki>8</aid_ki><pid_ki>9</pid_ki>"
                                        "<slot n=\"1\"/><slots n=\"0\"/>text<slot n=\"2\"/><slot n=\"3\"/></r>")));
    mm_xml_node* r = archive.first_node("r");
    // Keys that are a mere piece of a name, such as i, pid_ or the empty key, must give the
    // default -1.
    const std::pair<const char*, int32_t> reads[] = {
        {"kp", 1},     {"k", 2},      {"kpx", 3},     {"ki", 4},      {"xi", 5},     {"i", -1},  {"kix", -1},
        {"pid_kd", 6}, {"pid_k", 7},  {"aid_ki", 8},  {"pid_ki", 9},  {"pid_kx", -1}, {"pid_", -1}, {"", -1}};
    for (const auto& [key, expected] : reads)
    {
        int32_t value = 0;
        archive.serialise_int(r, key, value, -1);
        EXPECT_EQ(value, expected) << key;
    }
    EXPECT_EQ(archive.child_element(r, "slo"), nullptr);
    EXPECT_NE(archive.child_element(r, "slots"), nullptr);
    std::vector<int32_t> slots;
    // child_element gives the first match and next_element goes on from there to the next sibling
    // of that name, ending in null. A 0 in the list would mean that slots had been taken for slot.
    for (mm_xml_node* slot = archive.child_element(r, "slot"); slot != nullptr;
         slot = mm_xml_archive::next_element(slot, "slot"))
    {
        int32_t n = 0;
        archive.serialise_int(slot, "n", n, -1);
        slots.push_back(n);
    }
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(mm_xml_archive::next_element(nullptr, "slot"), nullptr);

    // Many keys in one walk give what child_element gives each, in any order.
    const std::string_view keys[] = {"slots", "pid_kd", "none", "slot", "", "aid_ki", "pid_k"};
    // Results go to the index of their key, with null for a key that has no element. The array is
    // not initialised, so the call has to write each entry; with a null parent all of them must be
    // overwritten with null.
    mm_xml_node* found[std::size(keys)];
    mm_xml_archive::find_child_elements(r, keys, std::size(keys), found);
    // The keys are views of string literals, so data() is zero-terminated and can be passed on as
    // a C string.
    for (std::size_t k = 0; k < std::size(keys); ++k)
        EXPECT_EQ(found[k], archive.child_element(r, keys[k].data())) << keys[k];
    EXPECT_NE(found[0], nullptr);
    mm_xml_archive::find_child_elements(nullptr, keys, std::size(keys), found);
    for (mm_xml_node* none : found)
        EXPECT_EQ(none, nullptr);
}

// Numbers read exactly as strtod and strtoll read them in the "C" locale, whichever way
// the archive gets there: plain decimals, the forms only the library reads, text that
// overflows or underflows, and digits past a double's precision. Each text is read at the
// end of the document and with room after it, where short decimals are read a word at a
// time, and as an attribute and as a child element's text.
TEST(xml_archive, numbers_read_as_the_c_library_reads_them)
{
    // Doubles and integers part ways on several of these. As a double "1e5" is 100000 and "0x1A"
    // is 26; as base 10 integers they are 1 and 0, because reading stops at the first character
    // that is not a digit.
    const char* const texts[] = {
        "0", "-0", "1.5", "-1.5", "007", "1e5", "1E-5", "2.5e+1", "1e", "1e+", "12abc", "1.2.3", ".5", "-.5",
        "+3", " 4", "\t-4", "0x1A", "-0X10", "0x", "inf", "-Infinity", "nan", "1e400", "-1e400", "1e-400",
        "4.9e-324", "2.2250738585072011e-308", "0.1000000000000000055511151231257827021181583404541015625",
        "123456789012345678901234567890", "9223372036854775807", "9223372036854775808",
        "-9223372036854775808", "-9223372036854775809", "18446744073709551616", "3.4028235e38",
        "3.4028236e38", "1.00000005960464477539", "-", "--1", "", "abc",
        // About the eight characters a word holds.
        "7", "12345678", "-12345678", "123456789", "-123456789", "00000000", "99999999", "0.4197", "-0.4197",
        "1234567.8", "1.2345678", "-9.9999999", "0.0000001", "12345678.5", "1234567.89", "-670.8956",
        "3789.4191", "-12689.3641", "1.", "-1.", "12345678.", ".1234567", "1..2", "1.2.", "12.34.5", "1-2",
        "12-", "1 2", "1\t", "1/2", "1:2", "9.9e1", "0.5e", "-0x1", "1,5", "1\xc3\xa9", "-\x01",
        // About the two words of a longer decimal.
        "12345678.1234567", "-12345678.1234567", "1234567.12345678", "1.23456789", "-1.2345678", "123456789.1",
        "12345678.12345678", "-7561.7041", "-2061.4246", "19727.3227", "0000000.00000001", "99999999.9999999",
        "1234.5678.9", "1234.567a8", "1234.5678e1", "1234.56789-", "12345678a.1", "-.123456789", "1234567.",
        "1234567.-1234", "12345678. 1",
        // Nine characters after the sign, with and without one.
        "0.1234567", "-0.1234567", "9999.9999", "-9999.9999", "1.2345678e", "123456789.", "-12345678.",
    };
    for (const char* text : texts)
        for (const char* room : {"", "                                "})
            for (bool as_child : {false, true})
            {
                const std::string xml = as_child ? std::string("<r><v>") + text + "</v></r>" + room
                                                 : std::string("<r v=\"") + text + "\"/>" + room;
                mm_xml_archive archive(false);
                ASSERT_TRUE(archive.parse(mm_string(xml.c_str()))) << xml;
                mm_xml_node* r = archive.first_node("r");
                // The variables start at 7 and the defaults are 0, so a call that leaves its
                // variable untouched can't pass for one that read a zero.
                double d = 7.0;
                float f = 7.0f;
                int64_t i64 = 7;
                int32_t i32 = 7;
                archive.serialise_double(r, "v", d, 0.0);
                archive.serialise_float(r, "v", f, 0.0f);
                archive.serialise_int64(r, "v", i64, 0);
                archive.serialise_int(r, "v", i32, 0);
                const double want = mm_c_strtod(text, nullptr);
                const long long want_integer = mm_c_strtoll(text, nullptr, 10);
                // NaN is unequal even to itself, so it has a check of its own. Other doubles are
                // compared byte for byte, which also tells -0 from 0.
                if (std::isnan(want))
                    EXPECT_TRUE(std::isnan(d) && std::isnan(f)) << xml;
                else
                {
                    EXPECT_EQ(std::memcmp(&d, &want, sizeof d), 0) << xml << " read " << d << " not " << want;
                    // The float must equal the double narrowed. 3.4028235e38 gives the largest
                    // float, while 3.4028236e38 lies past the point where rounding goes up and
                    // gives infinity.
                    EXPECT_EQ(f, float(want)) << xml;
                }
                EXPECT_EQ(i64, want_integer) << xml;
                // The int must equal the 64-bit result cut to its low 32 bits. 9223372036854775808
                // stops at the 64-bit maximum, whose low 32 bits are all ones, so the int reads
                // -1.
                EXPECT_EQ(i32, int32_t(want_integer)) << xml;
            }
}

// A bool reads true for the text "true" alone, up to the text's end or a zero byte an entity
// made, as an attribute and as a child element's text.
TEST(xml_archive, bools_read_true_only_for_the_text_true)
{
    // Entities are resolved before the comparison: character 116 is t and 101 is e. A zero byte
    // ends the text, so "true" in front of one still counts whatever follows, while a zero in the
    // middle leaves just "tr".
    const struct
    {
        const char* text;
        bool want;
    } cases[] = {
        {"true", true},       {"false", false},        {"True", false},       {"tru", false},
        {"truex", false},     {"true ", false},        {" true", false},      {"", false},
        {"&#116;rue", true},  {"tru&#101;", true},     {"true&#0;", true},    {"true&#0;x", true},
        {"tr&#0;ue", false},  {"&#0;true", false},     {"t", false},          {"1", false},
    };
    for (const auto& c : cases)
        for (bool as_child : {false, true})
        {
            const std::string xml = as_child ? std::string("<r><v>") + c.text + "</v></r>"
                                             : std::string("<r v=\"") + c.text + "\"/>";
            mm_xml_archive archive(false);
            ASSERT_TRUE(archive.parse(mm_string(xml.c_str()))) << xml;
            for (bool absent : {false, true})
            {
                // Starts as the opposite of the wanted value, so the call has to set it. Both
                // defaults are tried because the key is present each time and the default must
                // have no say, even for an empty text.
                bool value = !c.want;
                archive.serialise_bool(archive.first_node("r"), "v", value, absent);
                EXPECT_EQ(value, c.want) << xml;
            }
        }
}

// Decimals of every length up to sixteen digits, signs, zeros and point positions, as many
// in one document as a large file holds, each read to the double strtod gives.
TEST(xml_archive, generated_decimals_read_as_the_c_library_reads_them)
{
    // The fixed start value makes each run produce the same texts.
    uint32_t state = 77;
    auto next = [&state](uint32_t range) {
        // The arithmetic wraps at 32 bits, and the low bits of such a generator repeat in short
        // cycles, so the lowest eight are dropped before the range is applied.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 4000; ++i)
    {
        std::string text = next(2) != 0 ? "-" : "";
        // Gives one to nine digits before the point and none to eight after it. Without a fraction
        // the point is left out too.
        const uint32_t whole = 1 + next(9);
        const uint32_t fraction = next(9);
        // One digit in four is set to zero before the ordinary draw, which makes leading zeros and
        // runs of zeros more frequent.
        for (uint32_t k = 0; k < whole; ++k)
            text += char('0' + (next(4) == 0 ? 0 : next(10)));
        if (fraction != 0)
            text += '.';
        for (uint32_t k = 0; k < fraction; ++k)
            text += char('0' + next(10));
        texts.push_back(text);
    }
    std::string xml = "<r>";
    for (const std::string& text : texts)
        xml += "<n v=\"" + text + "\"/>";
    xml += "</r>";
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string(xml.c_str())));
    std::size_t i = 0;
    // The elements stand in the order of texts, so counting along pairs each with its source. The
    // check inside stops before texts is read out of range if there are too many elements, and the
    // one after the loop catches too few.
    for (mm_xml_node* n = archive.first_node("r")->first_node(); n != nullptr; n = n->next_sibling(), ++i)
    {
        ASSERT_LT(i, texts.size());
        double d = 0;
        int64_t i64 = 0;
        archive.serialise_double(n, "v", d, 1.0);
        archive.serialise_int64(n, "v", i64, 1);
        const double want = mm_c_strtod(texts[i].c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&d, &want, sizeof d), 0) << texts[i] << " read " << d << " not " << want;
        EXPECT_EQ(i64, mm_c_strtoll(texts[i].c_str(), nullptr, 10)) << texts[i];
    }
    EXPECT_EQ(i, texts.size());
}

TEST(xml_archive, compound_values_are_elements_whose_components_follow_the_scalar_rule)
{
    // A component equal to its default is left out on its own, here the y of v. The element itself
    // is written in any case, so a vector that equals its default throughout leaves an empty d.
    EXPECT_EQ(written_element([](mm_xml_archive& a, mm_xml_node* e) {
                  mm_vec3 v = {1, 0, 2.5f};
                  mm_vec3 same;
                  a.serialise_vec3(e, "v", v, {});
                  a.serialise_vec3(e, "d", same, {});
              }),
              "<e><v x=\"1\" z=\"2.5\"/><d/></e>");

    // Keys are two digits, i / 4 and i % 4, so m[6] has the key 12. The default is the identity:
    // the diagonal holds 0, 5, 10 and 15, none of them 1, and no other entry is 0, so all sixteen
    // are written.
    mm_mat4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = float(i);
    EXPECT_EQ(written_element([&](mm_xml_archive& a, mm_xml_node* e) { a.serialise_mat4(e, "m", m, mm_mat4{}); }),
              "<e><m 00=\"0\" 01=\"1\" 02=\"2\" 03=\"3\" 10=\"4\" 11=\"5\" 12=\"6\" 13=\"7\" 20=\"8\" 21=\"9\" "
              "22=\"10\" 23=\"11\" 30=\"12\" 31=\"13\" 32=\"14\" 33=\"15\"/></e>");
    // Compared with the identity, 00 and 11 differ by being 0 and are written, while 22 is 1 as in
    // the default and is left out.
    mm_mat3_s32 turn = {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
    EXPECT_EQ(written_element([&](mm_xml_archive& a, mm_xml_node* e) {
                  a.serialise_mat3_s32(e, "o", turn, mm_mat3_s32{});
              }),
              "<e><o 00=\"0\" 01=\"1\" 10=\"-1\" 11=\"0\"/></e>");
    EXPECT_EQ(written_element([](mm_xml_archive& a, mm_xml_node* e) {
                  // serialise_rot takes no key and uses the name rot. Its w equals the default 1
                  // and the colour's g the default 0, so both are missing, but alpha 255 is
                  // written. A box holds its corners as two elements, each leaving out its own
                  // defaults.
                  mm_quat q = {0, 0.5f, 0, 1};
                  mm_color8 c = {255, 0, 128, 255};
                  mm_aabb_f64 box = {{-1, 0, 0}, {1, 2, 3}};
                  a.serialise_rot(e, q, mm_quat{});
                  a.serialise_color8(e, "c", c, mm_color8{});
                  a.serialise_aabb_f64(e, "b", box, mm_aabb_f64{});
              }),
              "<e><rot y=\"0.5\"/><c r=\"255\" b=\"128\" a=\"255\"/>"
              "<b><min x=\"-1\"/><max x=\"1\" y=\"2\" z=\"3\"/></b></e>");

    mm_xml_archive reader(false);
    // Each element sets a single component, so the others have to come from the default. The min
    // element stands directly under e for the box read at the end.
    ASSERT_TRUE(reader.parse(mm_string("<e><v y=\"4\"/><m 12=\"7.5\"/><c g=\"300\"/>"
                                       "<min x=\"-3\"/><f64 z=\"0.125\"/><i x=\"-9\"/><w w=\"2\"/></e>")));
    mm_xml_node* e = reader.first_node("e");
    mm_vec3 v = {9, 9, 9};
    reader.serialise_vec3(e, "v", v, {1, 2, 3});
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(v.z, 3.0f);
    // Starts as a copy of m, whose first two entries are 0 and 1. They must turn into the
    // identity's 1 and 0, which shows that keys not found are overwritten with the default.
    mm_mat4 read_m = m;
    reader.serialise_mat4(e, "m", read_m, mm_mat4{});
    EXPECT_EQ(read_m.m[6], 7.5f);
    EXPECT_EQ(read_m.m[0], 1.0f);
    EXPECT_EQ(read_m.m[1], 0.0f);
    mm_quat q = {9, 9, 9, 9};
    reader.serialise_rot(e, q, mm_quat{});
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    mm_color8 c;
    reader.serialise_color8(e, "c", c, {1, 2, 3, 4});
    // 300 does not fit in eight bits and wraps to 300 - 256 = 44.
    EXPECT_EQ(c.g, uint8_t(300));
    EXPECT_EQ(c.a, 4);
    mm_vec3_f64 d;
    reader.serialise_vec3_f64(e, "f64", d, {});
    EXPECT_EQ(d.z, 0.125);
    mm_vec3_s32 i;
    reader.serialise_vec3_s32(e, "i", i, {});
    EXPECT_EQ(i.x, -9);
    mm_vec4 w;
    reader.serialise_vec4(e, "w", w, {});
    EXPECT_EQ(w.w, 2.0f);
    // Without its element a box takes its corners from the parent.
    mm_aabb_f64 box = {{9, 9, 9}, {9, 9, 9}};
    reader.serialise_aabb_f64(e, "box", box, {{0, 0, 0}, {5, 5, 5}});
    // The parent's min gives x = -3 and lacks y, which takes the default 0. The parent has no max,
    // so that corner is the default 5.
    EXPECT_EQ(box.min.x, -3.0);
    EXPECT_EQ(box.min.y, 0.0);
    EXPECT_EQ(box.max.y, 5.0);
}

// A compound's fields are read by the scalar rule whatever order, repeats or gaps its
// attributes come in: the first attribute of a name, else a child element, else the default.
TEST(xml_archive, compound_fields_read_by_the_scalar_rule_in_any_attribute_order)
{
    struct row
    {
        const char* xml;
        mm_vec3 expected;
    };
    // The default passed below is -1, so a -1 marks a field found nowhere. In the fifth row y
    // comes from the child, while z takes its first attribute, 3, ahead of the second attribute
    // and of the child.
    const row rows[] = {
        {"<v x=\"1\" y=\"2\" z=\"3\"/>", {1, 2, 3}},
        {"<v z=\"3\" y=\"2\" x=\"1\"/>", {1, 2, 3}},
        {"<v y=\"5\" x=\"1\" y=\"2\" z=\"3\"/>", {1, 5, 3}},
        {"<v x=\"1\" x=\"4\" y=\"2\"/>", {1, 2, -1}},
        {"<v x=\"1\" z=\"3\" z=\"8\"><y>6</y><z>7</z></v>", {1, 6, 3}},
        {"<v x=\"1\" q=\"0\" y=\"2\" x=\"9\" z=\"3\"/>", {1, 2, 3}},
        {"<v x=\"1\" y=\"2\" z=\"3\" y=\"4\"/>", {1, 2, 3}},
        {"<v/>", {-1, -1, -1}},
    };
    for (const row& r : rows)
    {
        const std::string xml = std::string("<e>") + r.xml + "</e>";
        mm_xml_archive archive(false);
        ASSERT_TRUE(archive.parse(mm_string(xml.c_str()))) << r.xml;
        mm_vec3 v = {9, 9, 9};
        archive.serialise_vec3(archive.first_node("e"), "v", v, {-1, -1, -1});
        EXPECT_EQ(v.x, r.expected.x) << r.xml;
        EXPECT_EQ(v.y, r.expected.y) << r.xml;
        EXPECT_EQ(v.z, r.expected.z) << r.xml;
    }

    // A matrix written whole reads back whole, and one whose entries were shuffled, with a
    // repeat, reads the first copy of each.
    mm_mat4_f64 m;
    // Quarters are exact in binary, so the printed text can give back the same bits. Entries 6 and
    // 10 come to 0 and 1, the identity's values at those places: they are not written and must
    // return from the default.
    for (int i = 0; i < 16; ++i)
        m.m[i] = i * 0.25 - 1.5;
    mm_xml_archive writer(true);
    mm_xml_node* root = writer.create_element("e");
    writer.append_node(root);
    writer.serialise_mat4_f64(root, "m", m, mm_mat4_f64{});
    mm_xml_archive reader(false);
    mm_string text;
    writer.print(text, false);
    ASSERT_TRUE(reader.parse(text));
    mm_mat4_f64 back;
    reader.serialise_mat4_f64(reader.first_node("e"), "m", back, mm_mat4_f64{});
    EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
    // Names that are no key of the matrix are passed over, and keys without an attribute
    // take a child element's text.
    ASSERT_TRUE(reader.parse(mm_string("<e><m 33=\"4\" 01=\"5\" 00=\"6\" 01=\"7\" 10=\"8\" 4=\"1\" 44=\"1\" "
                                       "0a=\"1\" 001=\"1\" -1=\"1\" 3=\"1\"><01>9</01><02>2.5</02></m></e>")));
    mm_xml_node* e = reader.first_node("e");
    reader.serialise_mat4_f64(e, "m", back, mm_mat4_f64{});
    // For 01 the first attribute, 5, wins over the second one and over the child. 02 has a child
    // alone and reads 2.5. Names such as 4, 44 or 001 resemble keys without being one, and the
    // entries still unset come from the identity.
    const double expected[16] = {6, 5, 2.5, 0, 8, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 4};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.m[i], expected[i]) << i;
    mm_mat4 single;
    reader.serialise_mat4(e, "m", single, mm_mat4{});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(single.m[i], float(expected[i])) << i;
    mm_mat3_s32 turn = {{9, 9, 9, 9, 9, 9, 9, 9, 9}};
    reader.serialise_mat3_s32(e, "m", turn, mm_mat3_s32{});
    // The smaller matrix uses the same two-digit keys up to 22, so 33 is passed over here. Reading
    // 2.5 as an integer stops at the point and gives 2.
    const int32_t expected_turn[9] = {6, 5, 2, 8, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(turn.m[i], expected_turn[i]) << i;
}

TEST(xml_archive, printing_indents_with_tabs_or_keeps_one_line)
{
    mm_xml_archive archive(true);
    mm_xml_node* outer = archive.create_element("outer");
    archive.append_node(outer);
    mm_xml_node* inner = archive.create_element("inner");
    outer->append_node(inner);
    int32_t v = 1;
    archive.serialise_int(inner, "v", v, 0);

    // Indented output has one tab for each level and ends with an empty line. The flat form has no
    // line break at all, not even after the declaration.
    EXPECT_EQ(printed(archive, true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<outer>\n\t<inner v=\"1\"/>\n</outer>\n\n");
    EXPECT_EQ(printed(archive, false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><outer><inner v=\"1\"/></outer>");
}

TEST(xml_archive, parse_accepts_xml_and_refuses_everything_else_without_a_tree)
{
    struct case_t
    {
        const char* what;
        std::string text;
        bool parses;
    };
    // Closes the cases that open 300 elements, which is beyond the 256 levels allowed.
    const std::string close_300 = repeat("</a>", 300);
    // The limit counts elements open at the same time, not elements in total: 1 + 255 levels pass
    // three times over, while 1 + 256 in a later sibling fails. Text that merely looks like a tag,
    // in values, comments or CDATA, must not shift that count in either direction. The zero byte
    // case states its length of 9, since a plain literal would end at the zero.
    std::vector<case_t> cases = {
        {"byte-order mark", "\xEF\xBB\xBF<a/>", true},
        {"declaration, comment, doctype, PI, CDATA and entities",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><!-- c --><a>"
         "<?pi x?><![CDATA[<b>]]>&amp;&#65;<b x='1'/></a>",
         true},
        {"256 levels", repeat("<a>", 256) + repeat("</a>", 256), true},
        {"257 levels", repeat("<a>", 257) + repeat("</a>", 257), false},
        {"100,000 levels", repeat("<a>", 100000) + repeat("</a>", 100000), false},
        {"unclosed", "<a>", false},
        {"empty", "", false},
        {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", false},
        {"text outside an element", "x<a/>", false},
        {"zero byte inside", std::string("<a/>\0<b/>", 9), false},
        {"unterminated attribute", "<a x=\"1/>", false},
        {"nesting hidden from a naive count: \"/>\" in values",
         repeat("<a x=\"/>\">", 300) + close_300, false},
        {"nesting hidden in comments between", repeat("<a><!-- </a> -->", 300) + close_300, false},
        {"tags inside comments and CDATA do not nest", "<r>" + repeat("<!--<a>-->", 300) +
                                                            repeat("<![CDATA[<a>]]>", 300) + "</r>",
         true},
        {"flat and wide", "<r>" + repeat("<a/>", 5000) + "</r>", true},
        {"long values, indentation and text",
         "<r>\n" + std::string(40, '\t') + "<a x=\"" + std::string(40, 'v') + "\">" + std::string(40, 't') +
             "</a>\n</r>" + std::string(40, ' '),
         true},
        {"a long value left open at the end", "<a x=\"" + std::string(40, 'v'), false},
        {"\"/>\" in long values", repeat("<a x=\"" + std::string(20, 'v') + "/>\">", 300) + close_300, false},
        {"256 levels of tags with attributes", repeat("<a x=\"1\" y=\"2\">", 256) + repeat("</a>", 256), true},
        {"257 levels of tags with attributes", repeat("<a x=\"1\" y=\"2\">", 257) + repeat("</a>", 257), false},
        {"a quote in an attribute name hides \"/>\"", repeat("<a b\"c=\"/>\">", 257) + repeat("</a>", 257), false},
        {"a quote in an attribute name, 256 levels", repeat("<a b\"c=\"/>\">", 256) + repeat("</a>", 256), true},
        {"single quotes hold \"/>\"", repeat("<a x='/>' y=\"1\">", 257) + repeat("</a>", 257), false},
        {"spaces around = before a value holding \"/>\"", repeat("<a x = \"/>\">", 257) + repeat("</a>", 257), false},
        {"values hold tags", repeat("<a x=\"<b>\" y=\"</a>\">", 257) + repeat("</a>", 257), false},
        {"a comment holding a tag after each long tag",
         repeat("<a x=\"" + std::string(70, 'v') + "\"><!-- <a> -->", 256) + repeat("</a>", 256), true},
        {"text and entities at every level, 256 levels", repeat("<a>t&amp;", 256) + repeat("</a>", 256), true},
        {"text and entities at every level, 257 levels", repeat("<a>t&amp;", 257) + repeat("</a>", 257), false},
        {"closed elements no longer count",
         "<r>" + repeat(repeat("<a>", 255) + repeat("</a>", 255), 3) + "</r>", true},
        {"a sibling one level deeper than the limit",
         "<r>" + repeat("<a>", 254) + repeat("</a>", 254) + repeat("<a>", 256) + repeat("</a>", 256) + "</r>", false},
        {"257 levels after a complete document", "<r/>" + repeat("<a>", 257) + repeat("</a>", 257), false},
    };
    // Tags that end on either side of the first and second 64-byte boundary after their name,
    // with and without a "/>" inside the value that a wrong pairing of quotes would end at.
    for (int length : {0, 1, 50, 55, 56, 57, 58, 59, 60, 64, 100, 119, 120, 121, 122, 123, 130})
    {
        for (const char* inside : {"", "/>"})
        {
            // With nothing inside, such a tag is length + 8 bytes long. A length of 58 gives 66,
            // which is 64 past the two bytes of bracket and name, and 122 gives 130, which is 128
            // past them.
            const std::string tag = "<a x=\"" + std::string(length, 'v') + inside + "\">";
            cases.push_back({"long tag, 256 levels", repeat(tag, 256) + repeat("</a>", 256), true});
            cases.push_back({"long tag, 257 levels", repeat(tag, 257) + repeat("</a>", 257), false});
        }
        // These are siblings inside r, so 300 of them go no deeper than two levels.
        const std::string closed = "<a x=\"" + std::string(length, 'v') + "\"/>";
        cases.push_back({"long self-closing tags", "<r>" + repeat(closed, 300) + "</r>", true});
    }
    // One archive also reads every case in turn: nothing of a refused parse may carry over.
    mm_xml_archive reused(false);
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what + std::string(", ") + std::to_string(c.text.size()) + " bytes");
        mm_xml_archive archive(false);
        mm_string text;
        // Filled by length, because a text built from a C string would end at the zero byte one of
        // the cases contains.
        text.resize(uint32_t(c.text.size()));
        if (!c.text.empty())
            std::copy(c.text.begin(), c.text.end(), text.data);
        EXPECT_EQ(archive.parse(text), c.parses);
        EXPECT_EQ(archive.failed, !c.parses);
        // A refused parse must not leave the part of the tree that was built before the error.
        if (!c.parses)
        {
            EXPECT_EQ(archive.first_node(), nullptr);
        }
        EXPECT_EQ(reused.parse(text), c.parses);
        // Text handed over whole parses the same and stays in the archive, which the tree points into.
        mm_string handed(text);
        // The text is needed again below, so a copy is moved in. The archive has to hold the full
        // length afterwards, for refused texts as well as accepted ones.
        EXPECT_EQ(reused.parse(std::move(handed)), c.parses);
        EXPECT_EQ(reused.text.length, text.length);
        // What limits leave out is checked as what is built: with all but two elements
        // left out, and only one child of each, every text parses or fails alike.
        mm_xml_archive limited(false);
        // One child for an element and two elements in all.
        limited.limits = {1, 2};
        EXPECT_EQ(limited.parse(text), c.parses);
    }
}

// Past the limits elements are left out of the tree whole and counted against their
// parent; what is not an element (text, comments, instructions) counts for nothing.
TEST(xml_archive, limits_leave_out_the_elements_past_them_and_count_them_by_parent)
{
    // In document order the elements are r, a, b, c, c, e, c, d, and that is the order in which
    // the limit on the total uses them up.
    const std::string nested = "<r x=\"1\"><a/><b><c/><c y=\"2\"><e/></c><c/></b><d/></r>";
    struct case_t
    {
        const char* what;
        std::string text;
        // The first number limits the children of one element, the second the elements in all, and
        // 0 sets no limit.
        mm_xml_archive::read_limits limits;
        std::string tree;
        uint32_t left_out_of_r, left_out_of_b, left_out_of_top;
        bool r_in_part, a_in_part, b_in_part, second_c_in_part;
    };
    // With five elements in all, r, a, b and two c are kept; e then counts against the second c,
    // the third c against b, and d against r. With one element, r loses three children, and what
    // stood inside b is not added to that number. Elements left out at the top level count against
    // the archive itself. Comments and instructions use up no limit and do not appear in the tree
    // either.
    const case_t cases[] = {
        {"no limits", nested, {0, 0}, nested, 0, 0, 0, false, false, false, false},
        {"two children an element", nested, {2, 0}, "<r x=\"1\"><a/><b><c/><c y=\"2\"><e/></c></b></r>", 1, 1, 0,
         true, false, true, false},
        {"five elements in all", nested, {0, 5}, "<r x=\"1\"><a/><b><c/><c y=\"2\"/></b></r>", 1, 1, 0, true,
         false, true, true},
        {"one element", nested, {0, 1}, "<r x=\"1\"/>", 3, 0, 0, true, false, false, false},
        {"the top level", "<r/><s/><t/>", {1, 0}, "<r/>", 0, 0, 2, false, false, false, false},
        {"text, comments and instructions are no children", "<r>t<!--c--><?p q?><![CDATA[d]]><a/><b/></r>",
         {1, 0}, "<r>t<![CDATA[d]]><a/></r>", 1, 0, 0, true, false, false, false},
    };
    mm_xml_archive reused(false);
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case runs on an archive that has been through the earlier cases and on a new one,
        // with the same results expected. The new one belongs to this loop and is deleted at the
        // end of its turn; reused is a local and is not.
        for (mm_xml_archive* archive : {&reused, new mm_xml_archive(false)})
        {
            mm_string text(c.text.c_str());
            // Has to come before parse, which applies the limits while it builds the tree.
            archive->limits = c.limits;
            ASSERT_TRUE(archive->parse(text));
            EXPECT_EQ(printed(*archive), c.tree);
            mm_xml_node* r = archive->first_node("r");
            // A limit may have left out a, b or the second c, so these pointers can be null. The
            // calls below must then answer 0 or false.
            mm_xml_node* a = r != nullptr ? r->first_node("a") : nullptr;
            mm_xml_node* b = r != nullptr ? r->first_node("b") : nullptr;
            EXPECT_EQ(archive->children_left_out(r), c.left_out_of_r);
            EXPECT_EQ(archive->children_left_out(b), c.left_out_of_b);
            EXPECT_EQ(archive->children_left_out(archive), c.left_out_of_top);
            EXPECT_EQ(archive->read_in_part(r), c.r_in_part);
            EXPECT_EQ(archive->read_in_part(a), c.a_in_part);
            EXPECT_EQ(archive->read_in_part(b), c.b_in_part);
            mm_xml_node* first_c = b != nullptr ? b->first_node("c") : nullptr;
            mm_xml_node* second_c = first_c != nullptr ? first_c->next_sibling("c") : nullptr;
            EXPECT_EQ(archive->read_in_part(second_c), c.second_c_in_part);
            if (archive != &reused)
                delete archive;
        }
    }
    // Cut at every byte, a text parses with the limits exactly when it parses without.
    const std::string full = "<?xml version=\"1.0\"?><r><a x='1' y = \"/>\">t&amp;<!-- <b> --><b/></a>"
                             "<a><![CDATA[</a>]]><?p?><c z=\"3\"/></a><d/></r>";
    // The last round takes the whole text. Some cuts fall inside elements the limits leave out,
    // such as the second a, so those parts must be checked to their end although no nodes are made
    // for them.
    for (std::size_t cut = 0; cut <= full.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const mm_string text(full.substr(0, cut).c_str());
        mm_xml_archive plain(false);
        mm_xml_archive limited(false);
        limited.limits = {1, 2};
        EXPECT_EQ(limited.parse(text), plain.parse(text));
    }

    // A refused parse leaves nothing counted from before.
    ASSERT_TRUE(reused.parse(mm_string(nested.c_str())));
    // The a is complete but r stays open, so the parse fails, and the archive must then report
    // nothing as left out.
    EXPECT_FALSE(reused.parse(mm_string("<r><a/>")));
    EXPECT_FALSE(reused.read_in_part(&reused));
    EXPECT_EQ(reused.children_left_out(&reused), 0u);
}

using xml_comma_locale = test_comma_locale;

// In a locale with a decimal comma, the library's ordinary printing would give "1,5", and its
// ordinary reading of "2.25" would stop after the 2. The values are exact in binary, so rounding
// can't blur the comparison.
TEST_F(xml_comma_locale, xml_numbers_keep_the_decimal_point)
{
    std::string text = written_element([](mm_xml_archive& a, mm_xml_node* e) {
        float f = 1.5f;
        double d = -1234.0625;
        a.serialise_float(e, "f", f, 0);
        a.serialise_double(e, "d", d, 0);
    });
    EXPECT_EQ(text, "<e f=\"1.5\" d=\"-1234.0625\"/>");

    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.parse(mm_string("<e f=\"2.25\"/>")));
    float f = 0;
    reader.serialise_float(reader.first_node("e"), "f", f, 0);
    EXPECT_EQ(f, 2.25f);
}

namespace
{

// An object with the serialise method that load_object calls on the root element. width starts at
// -1 while a missing attribute would read as 0, so a -1 after loading means that serialise was not
// called.
struct atlas_like
{
    int32_t width = -1;
    void serialise(mm_xml_archive& archive, mm_xml_node* node) { archive.serialise_int(node, "width", width, 0); }
};

using xml_files = test_data_files;

} // namespace

TEST_F(xml_files, save_writes_under_rom_and_load_reads_back)
{
    mm_xml_archive writer(true);
    mm_xml_node* root = writer.create_element("atlas");
    writer.append_node(root);
    int32_t width = 64;
    writer.serialise_int(root, "width", width, 0);
    std::filesystem::create_directories(m_folder.file("rom/data"));
    // A save that names the system root must land beneath rom and create no system folder. The
    // reader then finds the same file through the rom root.
    EXPECT_TRUE(writer.save(m_files, mm_file_path(mm_file_root_system, "data/x.xml"), true));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("rom/data/x.xml")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("system")));

    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.load(m_files, mm_file_path(mm_file_root_rom, "data/x.xml")));
    int32_t back = 0;
    reader.serialise_int(reader.first_node("atlas"), "width", back, 0);
    EXPECT_EQ(back, 64);

    // A missing file makes load return false and sets failed, even on a reader whose previous load
    // succeeded.
    EXPECT_FALSE(reader.load(m_files, mm_file_path(mm_file_root_rom, "data/none.xml")));
    EXPECT_TRUE(reader.failed);
}

TEST_F(xml_files, load_object_reads_the_named_root_and_reports_unreadable_files)
{
    put("rom/a.xml", "<atlas width=\"32\"/>");
    put("rom/other.xml", "<sprites width=\"32\"/>");
    put("rom/cut.xml", "<?xml version=\"1.0\"?>\n<atlas width=\"32\"");
    put("rom/deep.xml", repeat("<atlas>", 100000));
    struct case_t
    {
        const char* path;
        bool loaded;
        int32_t width;
    };
    // A file that parses but has another root counts as loaded and leaves the object alone, hence
    // true with -1. An unfinished tag, nesting far beyond 256 levels and a missing file give
    // false, and the object is untouched there too.
    const case_t cases[] = {
        {"a.xml", true, 32}, {"other.xml", true, -1}, {"cut.xml", false, -1},
        {"deep.xml", false, -1}, {"none.xml", false, -1},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.path);
        atlas_like atlas;
        EXPECT_EQ(mm_xml_archive::load_object(mm_string(c.path), m_files, atlas, "atlas"), c.loaded);
        EXPECT_EQ(atlas.width, c.width);
    }
}
