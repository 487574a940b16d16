/*
 * Tests the state that vehicle blocks share, namely position, rotation, colours and damage, mostly
 * by writing it to XML or bytes and reading it into a fresh block. The fixture loads one block
 * definition per test, and the blocks it makes refer to that definition. A block's key_format
 * picks how its keys are read, from the long form 0 to the compact form 3, while writing gives the
 * compact form. Further tests cover malformed texts, where a key is looked up, rotation validity,
 * copying settings and finding surfaces through the rotation.
 */
#include "game/vehicle/components/c_scene_vehicle_component_block.h"
#include "game/vehicle/framework/component_color_text.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace
{

// Packs a colour as 0xRRGGBBAA, red in the top byte and alpha in the lowest, so that one
// comparison covers all four channels and a failure prints a single number.
uint32_t value_of(const mm_color8& color)
{
    return component_color_value(color);
}

// Copies the raw array into a std::array, because == on the arrays themselves would compare
// addresses instead of the nine values.
std::array<int32_t, 9> rotation_of(const c_scene_vehicle_component_base& c)
{
    std::array<int32_t, 9> r{};
    std::copy(c.rotation, c.rotation + 9, r.begin());
    return r;
}

// The vector carries the count as well as the colours, so comparing two results also catches a
// list that is too long or too short.
std::vector<uint32_t> surfaces_of(const c_scene_vehicle_component_base& c)
{
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < c.surface_colors.size(); ++i)
        values.push_back(value_of(c.surface_colors.get(i)));
    return values;
}

// Compares what a block holds, not how it was read: key_format is left out, so blocks read from
// different key forms can count as equal. Each field is an EXPECT, so one run reports every
// difference.
void expect_same_block(const c_scene_vehicle_component_base& a, const c_scene_vehicle_component_base& b)
{
    EXPECT_EQ(a.voxel_position.x, b.voxel_position.x);
    EXPECT_EQ(a.voxel_position.y, b.voxel_position.y);
    EXPECT_EQ(a.voxel_position.z, b.voxel_position.z);
    EXPECT_EQ(rotation_of(a), rotation_of(b));
    EXPECT_EQ(value_of(a.color_base), value_of(b.color_base));
    EXPECT_EQ(value_of(a.color_base_2), value_of(b.color_base_2));
    EXPECT_EQ(value_of(a.color_base_3), value_of(b.color_base_3));
    EXPECT_EQ(value_of(a.color_additive), value_of(b.color_additive));
    EXPECT_EQ(surfaces_of(a), surfaces_of(b));
    EXPECT_EQ(a.damage, b.damage);
}

constexpr uint32_t key_red = 0xFF0000FFu;
constexpr uint32_t green = 0x00FF00FFu;
constexpr uint32_t blue = 0x0000FFFFu;
constexpr uint32_t white = 0xFFFFFFFFu;

class component_base_keys : public test_generated_definitions
{
protected:
    void SetUp() override { definition = load("01_block"); }

    // Returns a fresh block on the fixture's definition. EXPECT is used since googletest's ASSERT
    // macros work only in functions returning void; a null result is therefore reported but still
    // handed to the caller.
    std::unique_ptr<c_scene_vehicle_component_block> block()
    {
        auto made = make_component<c_scene_vehicle_component_block>(*definition);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Position (1, -2, 3), x turned onto +y, red with a green second colour, a blue
    // additive colour and one white and one blue surface among red ones.
    std::unique_ptr<c_scene_vehicle_component_block> painted_block()
    {
        auto b = block();
        b->voxel_position = {1, -2, 3};
        // Each row is the image of one axis: x goes to (0, 1, 0), y to (-1, 0, 0), and z stays.
        const int32_t turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
        std::copy(turned, turned + 9, b->rotation);
        // Has to come first: set_color paints the second, third and additive colours and every
        // surface too, and would wipe out the individual colours set below. The third colour stays
        // red because nothing sets it afterwards.
        b->set_color(component_color_from_value(key_red));
        b->color_base_2 = component_color_from_value(green);
        b->color_additive = component_color_from_value(blue);
        b->surface_colors.set(1, component_color_from_value(white));
        b->surface_colors.set(2, component_color_from_value(blue));
        return b;
    }

    // Blocks are made from a reference to this object. As a fixture member it outlives the blocks
    // that a test body holds as locals.
    std::unique_ptr<component_definition> definition;
};

TEST_F(component_base_keys, a_plain_block_writes_its_rotation_and_surface_count_only)
{
    auto b = block();
    ASSERT_EQ(b->get_surface_count(), 6u);
    // Keys at their defaults are left out: there is no vp at position 0 and no colour key on an
    // unpainted block. The identity rotation is not the default, so it must be written.
    EXPECT_EQ(component_xml(*b), "<c r=\"1,0,0,0,1,0,0,0,1\" sc=\"6\"/>");

    // The default rotation is the one a missing "r" reads as, not the identity.
    auto read = block();
    // Reads into a block that starts with the identity, which shows that a missing "r" replaces
    // the rotation instead of leaving it alone.
    ASSERT_TRUE(read_component_xml(*read, "<c sc=\"6\"/>"));
    EXPECT_EQ(rotation_of(*read), (std::array<int32_t, 9>{0, 0, 1, -1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(component_xml(*read), "<c sc=\"6\"/>");
}

TEST_F(component_base_keys, colours_write_without_alpha_and_read_back_opaque)
{
    struct colour_case
    {
        uint32_t value;
        const char* text;
        uint32_t read_back;
    };
    // Text is the hex value without leading zeros, less its last two digits: 0x00FF00FF prints as
    // FF00FF and leaves FF00. Reading puts FF back as alpha, so 0x11223344 returns as 0x112233FF
    // and its own alpha is lost.
    const colour_case cases[] = {
        {green, "FF00", green},
        {0x11223344u, "112233", 0x112233FFu},
        {key_red, "FF0000", key_red},
        // One or two digits: nothing is left, and the empty text is opaque black.
        {0x000000FFu, "", 0x000000FFu},
        {0x0000000Au, "", 0x000000FFu},
    };
    for (const colour_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto b = block();
        b->set_color(component_color_from_value(c.value));
        const std::string xml = component_xml(*b);
        // bc2 and bc3 are absent because they equal bc, and sc is a bare count because every
        // surface has the first colour.
        EXPECT_EQ(xml, std::string("<c r=\"1,0,0,0,1,0,0,0,1\" bc=\"") + c.text + "\" ac=\"" + c.text +
                           "\" sc=\"6\"/>");
        auto read = block();
        ASSERT_TRUE(read_component_xml(*read, xml));
        // Only bc, ac and sc were in the text. The second and third colours and the last of the
        // six surfaces must have taken their value from bc.
        for (const mm_color8 colour : {read->color_base, read->color_base_2, read->color_base_3,
                                       read->color_additive, read->surface_colors.get(5)})
            EXPECT_EQ(value_of(colour), c.read_back);
    }
    // Eight digits keep their own alpha.
    EXPECT_EQ(value_of(component_color_from_text("11223344", false)), 0x11223344u);
}

// Colour texts as a file may hold them, hand-edited ones included: digits stop at the first
// other character, only the first eight count, and either case reads.
TEST_F(component_base_keys, colour_texts_read_their_leading_digits)
{
    struct text_case
    {
        std::string_view text;
        bool x_is_white;
        uint32_t compact;
        uint32_t plain;
    };
    // The compact reading comes out as if FF were appended before parsing: "1" becomes 1FF, while
    // "1234567" becomes 1234567FF, cut after eight digits to 1234567F. In "12G4" the G stops the
    // digits before the appended FF is reached, leaving 0x12. The plain reading appends nothing.
    // The last text needs its explicit length of 4, or the string_view would end at the embedded
    // zero byte.
    const text_case cases[] = {
        {"", false, 0x000000FFu, 0u},
        {"x", true, 0xFFFFFFFFu, 0u},
        {"x", false, 0u, 0u},
        {"1", false, 0x1FFu, 0x1u},
        {"abcdef", false, 0xABCDEFFFu, 0xABCDEFu},
        {"1234567", false, 0x1234567Fu, 0x1234567u},
        {"3366998011", false, 0x33669980u, 0x33669980u},
        {"12G4", false, 0x12u, 0x12u},
        {"-1", false, 0u, 0u},
        {std::string_view("12\0" "4", 4), false, 0x12u, 0x12u},
    };
    for (const text_case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(value_of(component_color_from_text(c.text, c.x_is_white)), c.compact);
        EXPECT_EQ(value_of(component_color_from_plain_text(c.text)), c.plain);
    }
}

TEST_F(component_base_keys, surface_colours_list_every_entry_once_one_differs)
{
    auto b = painted_block();
    // In the list, white is written as x and blue as FF, its leading zeros dropped. bc3 is missing
    // since the third colour is still equal to the first.
    EXPECT_EQ(component_xml(*b), "<c r=\"0,1,0,-1,0,0,0,0,1\" bc=\"FF0000\" bc2=\"FF00\" ac=\"FF\" "
                                 "sc=\"6,FF0000,x,FF,FF0000,FF0000,FF0000\"><vp x=\"1\" y=\"-2\" z=\"3\"/></c>");

    // A lone count paints every surface with the first colour.
    auto read = block();
    // The count is taken from the text even though the definition has six surfaces: the block ends
    // up with three colours.
    ASSERT_TRUE(read_component_xml(*read, "<c bc=\"FF0000\" sc=\"3\"/>"));
    EXPECT_EQ(surfaces_of(*read), (std::vector<uint32_t>{key_red, key_red, key_red}));
}

TEST_F(component_base_keys, fixtures_in_every_key_form_read_to_the_same_block)
{
    auto expected = painted_block();
    const std::string current = component_xml(*expected);
    struct form_case
    {
        uint32_t key_format;
        std::string xml;
    };
    // In form 0 a missing channel reads as 255, so a colour with just g and b set to 0 is opaque
    // red and an empty color element is white. Missing rotation entries come from the identity: 22
    // is not given and reads as 1.
    const form_case cases[] = {
        {3, current},
        // Forms 1 and 2: eight plain digits per colour, no "x".
        {2, "<c r=\"0,1,0,-1,0,0,0,0,1\" bc=\"FF0000FF\" bc2=\"00FF00FF\" ac=\"0000FFFF\" "
            "sc=\"6,FF0000FF,FFFFFFFF,0000FFFF,FF0000FF,FF0000FF,FF0000FF\"><vp x=\"1\" y=\"-2\" z=\"3\"/></c>"},
        {1, "<c r=\"0,1,0,-1,0,0,0,0,1\" bc=\"FF0000FF\" bc2=\"00FF00FF\" ac=\"0000FFFF\" "
            "sc=\"6,FF0000FF,FFFFFFFF,0000FFFF,FF0000FF,FF0000FF,FF0000FF\"><vp x=\"1\" y=\"-2\" z=\"3\"/></c>"},
        // Form 0: long keys; the second and third colours default to the first.
        {0, "<c><rotation 00=\"0\" 01=\"1\" 10=\"-1\" 11=\"0\"/><voxel_position x=\"1\" y=\"-2\" z=\"3\"/>"
            "<color_base g=\"0\" b=\"0\"/><color_base_2 r=\"0\" g=\"255\"/><color_additive r=\"0\" g=\"0\"/>"
            "<surface_colors size=\"6\"><color><value g=\"0\" b=\"0\"/></color><color/>"
            "<color><value r=\"0\" g=\"0\"/></color><color><value g=\"0\" b=\"0\"/></color>"
            "<color><value g=\"0\" b=\"0\"/></color><color><value g=\"0\" b=\"0\"/></color></surface_colors></c>"},
    };
    for (const form_case& c : cases)
    {
        SCOPED_TRACE(c.key_format);
        auto read = block();
        // Must be set before reading, since the text itself does not say which form it is in. Read
        // as the current form, the long keys would not be found.
        read->key_format = c.key_format;
        ASSERT_TRUE(read_component_xml(*read, c.xml));
        expect_same_block(*read, *expected);
        // Whatever was read, the current form is written.
        EXPECT_EQ(component_xml(*read), current);
    }
}

TEST_F(component_base_keys, xml_to_binary_to_xml_is_unchanged)
{
    auto b = painted_block();
    // Damage is run-time state, so it takes test_all_flags on every write and read below to carry
    // it through.
    b->set_damage(7);
    const std::string xml = component_xml(*b, test_all_flags);
    auto from_xml = block();
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    auto from_bytes = block();
    ASSERT_TRUE(read_component_bytes(*from_bytes, component_bytes(*from_xml, test_all_flags), test_all_flags));
    // Comparing the end of the chain with the original block covers both readers at once: a value
    // dropped on the XML or the binary leg is missing here.
    expect_same_block(*from_bytes, *b);
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
}

TEST_F(component_base_keys, damage_is_clamped_when_set_but_read_as_saved)
{
    auto b = block();
    // The setter caps 200 at 50. Reading goes around that cap, which is why the saved 70 further
    // down survives unchanged.
    b->set_damage(200);
    EXPECT_EQ(b->damage, 50u);
    EXPECT_EQ(component_xml(*b, test_all_flags), "<c r=\"1,0,0,0,1,0,0,0,1\" sc=\"6\" damage=\"50\"/>");
    // Run-time state alone carries no design keys.
    EXPECT_EQ(component_xml(*b, vehicle_serialise_context::flag_runtime_state), "<c damage=\"50\"/>");
    // Reading with the run-time flag alone must cope with an element that has no rotation, colour
    // or surface keys.
    ASSERT_TRUE(read_component_xml(*b, "<c damage=\"70\"/>", vehicle_serialise_context::flag_runtime_state));
    EXPECT_EQ(b->damage, 70u);
}

TEST_F(component_base_keys, short_and_oversized_texts_read_nothing_outside_them)
{
    struct text_case
    {
        const char* xml;
        std::array<int32_t, 9> rotation;
        std::vector<uint32_t> surfaces;
    };
    const uint32_t black = 0x000000FFu;
    const std::vector<uint32_t> kept{blue, blue};
    // An empty "r" differs from a missing one: it gives nine zeros, not the default rotation. An
    // empty "sc" is a count of 0 and empties the list. With "3,FF0000" the count wins, and the two
    // entries without text become opaque black.
    const text_case cases[] = {
        // Missing and empty pieces read as 0 (and as opaque black for colours).
        {"<c r=\"1,,0,0\" sc=\"3,FF0000\"/>", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {key_red, black, black}},
        {"<c r=\"\" sc=\"\"/>", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        // Counts the list cannot hold leave the colours as they were.
        {"<c sc=\"40000\"/>", {0, 0, 1, -1, 0, 0, 0, -1, 0}, kept},
        {"<c sc=\"4294967295,x\"/>", {0, 0, 1, -1, 0, 0, 0, -1, 0}, kept},
        {"<c sc=\"99999999999\"/>", {0, 0, 1, -1, 0, 0, 0, -1, 0}, kept},
    };
    for (const text_case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto b = block();
        // Blue can't come from these texts, whose colours are red, black or the default white, so
        // finding two blue entries afterwards proves that the list was left untouched.
        b->surface_colors.fill(2, component_color_from_value(blue));
        ASSERT_TRUE(read_component_xml(*b, c.xml));
        EXPECT_EQ(rotation_of(*b), c.rotation);
        EXPECT_EQ(surfaces_of(*b), c.surfaces);
    }

    // Too long a list in the long form is refused the same way.
    auto b = block();
    b->key_format = 0;
    b->surface_colors.fill(1, mm_color8{});
    // Unlike the compact form, where an oversized count is skipped and the read still succeeds,
    // the long form fails the whole read. The list keeps its one entry.
    EXPECT_FALSE(read_component_xml(*b, "<c><surface_colors size=\"40000\"/></c>"));
    EXPECT_EQ(b->surface_colors.size(), 1u);
}

TEST_F(component_base_keys, blocks_read_in_a_row_each_take_their_own_rotation_and_paint)
{
    // Texts longer than a short rotation, equal in their first 64 bytes.
    const std::string zeros(70, '0');
    struct read_case
    {
        std::string xml;
        std::array<int32_t, 9> rotation;
        std::array<uint32_t, 3> bases;
    };
    const uint32_t green = 0x00FF00FFu;
    // Rows repeat a rotation text with other colours and the reverse, so a value left over from an
    // earlier block would show. The second row gives bc alone, and its other two base colours must
    // follow its own green, not the red before it. The two long texts differ first at character
    // 71, so telling them apart by 64 bytes would read the 2 as a 1.
    const read_case cases[] = {
        {"<c r=\"0,1,0,1,0,0,0,0,-1\" bc=\"FF0000\" bc2=\"FF0000\" bc3=\"00FF00\"/>",
         {0, 1, 0, 1, 0, 0, 0, 0, -1}, {key_red, key_red, green}},
        {"<c r=\"0,1,0,1,0,0,0,0,-1\" bc=\"00FF00\"/>", {0, 1, 0, 1, 0, 0, 0, 0, -1}, {green, green, green}},
        {"<c r=\"1,0,0,0,1,0,0,0,1\"/>", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {white, white, white}},
        {"<c r=\"" + zeros + "1,0,0,0,1,0,0,0,1\"/>", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {white, white, white}},
        {"<c r=\"" + zeros + "2,0,0,0,1,0,0,0,1\"/>", {2, 0, 0, 0, 1, 0, 0, 0, 1}, {white, white, white}},
        {"<c r=\"0,1,0,1,0,0,0,0,-1\"/>", {0, 1, 0, 1, 0, 0, 0, 0, -1}, {white, white, white}},
    };
    for (const read_case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto b = block();
        ASSERT_TRUE(read_component_xml(*b, c.xml.c_str()));
        EXPECT_EQ(rotation_of(*b), c.rotation);
        EXPECT_EQ(value_of(b->color_base), c.bases[0]);
        EXPECT_EQ(value_of(b->color_base_2), c.bases[1]);
        EXPECT_EQ(value_of(b->color_base_3), c.bases[2]);
    }

    // The same colour text read in turn by blocks of the plain and the compact form takes
    // each form's reading.
    const char* same_text = "<c bc=\"00FF00\" ac=\"00FF00\"/>";
    // The form changes there and back, so each reading follows the other one at least once.
    for (uint32_t key_format : {1u, c_scene_vehicle_component_base::current_key_format, 1u})
    {
        SCOPED_TRACE(key_format);
        auto b = block();
        b->key_format = key_format;
        ASSERT_TRUE(read_component_xml(*b, same_text));
        // Plain digits are the whole value, so 00FF00 is 0x0000FF00 with alpha 0. The compact form
        // adds the alpha and gives 0x00FF00FF.
        const uint32_t expected = key_format == 1 ? 0x0000FF00u : green;
        EXPECT_EQ(value_of(b->color_base), expected);
        EXPECT_EQ(value_of(b->color_additive), expected);
    }
}

// A key is read from the first attribute of its name, else from the first child element of
// its name, else takes its default, whichever keys come before or after it.
TEST_F(component_base_keys, keys_are_found_as_attributes_then_child_elements)
{
    struct where_case
    {
        const char* xml;
        std::array<int32_t, 9> rotation;
        // base, second, third and additive colours
        std::array<uint32_t, 4> colors;
        std::vector<uint32_t> surfaces;
    };
    const std::array<int32_t, 9> turned{0, 1, 0, 1, 0, 0, 0, 0, -1};
    // The rotation a block gets when "r" is found neither as an attribute nor as a child.
    const std::array<int32_t, 9> standing{0, 0, 1, -1, 0, 0, 0, -1, 0};
    // A bc inside another child element is ignored, as the fourth row shows. An element that is
    // present but empty counts as found, so the last row gives opaque black instead of white.
    // Without bc2 or bc3 those colours follow bc, whereas a missing ac is white. In the fifth row
    // the attribute "2,FF" beats the child's 3, and its unlisted second surface is opaque black.
    const where_case cases[] = {
        {"<c><r>0,1,0,1,0,0,0,0,-1</r><bc>FF0000</bc><bc3>FF</bc3><ac>00FF00</ac><sc>2</sc></c>",
         turned, {key_red, key_red, blue, green}, {key_red, key_red}},
        {"<c bc=\"FF0000\"><bc>00FF00</bc><bc2>FF</bc2></c>", standing, {key_red, blue, key_red, white}, {}},
        {"<c bc=\"FF0000\" bc=\"00FF00\"><bc2>FF</bc2><bc2>00FF00</bc2></c>", standing,
         {key_red, blue, key_red, white}, {}},
        {"<c><other bc=\"FF\"/><x>1</x><bc>00FF00</bc></c>", standing, {green, green, green, white}, {}},
        {"<c sc=\"2,FF\"><r>0,1,0,1,0,0,0,0,-1</r><sc>3</sc></c>", turned, {white, white, white, white},
         {blue, 0xFFu}},
        {"<c><bc/></c>", standing, {0xFFu, 0xFFu, 0xFFu, white}, {}},
    };
    for (const where_case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto b = block();
        ASSERT_TRUE(read_component_xml(*b, c.xml));
        EXPECT_EQ(rotation_of(*b), c.rotation);
        EXPECT_EQ(value_of(b->color_base), c.colors[0]);
        EXPECT_EQ(value_of(b->color_base_2), c.colors[1]);
        EXPECT_EQ(value_of(b->color_base_3), c.colors[2]);
        EXPECT_EQ(value_of(b->color_additive), c.colors[3]);
        EXPECT_EQ(surfaces_of(*b), c.surfaces);
    }
}

TEST_F(component_base_keys, rotation_validity)
{
    struct rotation_case
    {
        std::array<int32_t, 9> rotation;
        bool valid;
    };
    // A valid rotation here has a single 1 or -1 in each row and column. The fourth matrix has one
    // entry per row, but two share a column. The sixth starts with a row that adds up to 1 yet has
    // three entries, so checking row sums would not do. INT32_MIN has no positive counterpart in
    // int32_t, so the check must not depend on negating it.
    const rotation_case cases[] = {
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
        {{0, 0, 1, -1, 0, 0, 0, -1, 0}, true},
        {{0, 1, 1, 1, 0, 0, 0, 0, 1}, false},
        {{1, 0, 0, 1, 0, 0, 0, 0, 1}, false},
        {{2, 0, 0, 0, 1, 0, 0, 0, 1}, false},
        {{1, -1, 1, 0, 1, 0, 0, 0, 1}, false},
        {{INT32_MIN, 0, 0, 0, 1, 0, 0, 0, 1}, false},
    };
    for (const rotation_case& c : cases)
    {
        // Built directly and not through the fixture: the validity check needs just the nine
        // numbers.
        c_scene_vehicle_component_block b;
        std::copy(c.rotation.begin(), c.rotation.end(), b.rotation);
        EXPECT_EQ(b.is_rotation_valid(), c.valid) << c.rotation[0] << "," << c.rotation[1] << "," << c.rotation[2];
    }
}

TEST_F(component_base_keys, settings_are_copied_without_the_position)
{
    auto source = painted_block();
    source->set_damage(9);
    auto target = block();
    target->voxel_position = {7, 8, 9};
    // The source is written in the current form. A target left at the long form must still receive
    // it, so the copy can't depend on the target's own key_format.
    target->key_format = 0;
    for (int32_t format : {mm_document_binary, mm_document_xml})
    {
        SCOPED_TRACE(format);
        mm_document document(format, 1);
        target->copy_settings_from(*source, document, test_context(test_all_flags));
        // The source sits at (1, -2, 3), so a position carried over by the copy would show up
        // here.
        EXPECT_EQ(target->voxel_position.x, 7);
        EXPECT_EQ(target->voxel_position.z, 9);
        EXPECT_EQ(rotation_of(*target), rotation_of(*source));
        EXPECT_EQ(surfaces_of(*target), surfaces_of(*source));
        EXPECT_EQ(value_of(target->color_base_2), green);
        EXPECT_EQ(target->damage, 9u);
    }
}

TEST_F(component_base_keys, surfaces_are_found_by_body_face_through_the_rotation)
{
    auto b = block();
    // A value no surface of this block has, so the 0 expected below must have been written by the
    // lookup.
    uint32_t index = 99;
    // Unturned, the body's +x face is the definition's first surface.
    ASSERT_TRUE(b->find_surface_index({0, 0, 0}, 0, index));
    EXPECT_EQ(index, 0u);
    // Compares addresses: the lookup hands out the definition's own surface, not a copy.
    EXPECT_EQ(b->find_surface({0, 0, 0}, 0), definition->surfaces.get(0));

    // With x turned onto +y, the body's +y face is the component's +x face and -x is -y.
    const int32_t turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::copy(turned, turned + 9, b->rotation);
    struct face_case
    {
        int32_t body_face;
        int32_t component_face;
    };
    // Faces run +x, -x, +y, -y, +z from 0. Body face 0 is +x; y is turned onto -x, so -y points to
    // +x and the component face is 3. Face 4 maps to itself, as z is not turned.
    for (const face_case c : {face_case{2, 0}, face_case{3, 1}, face_case{0, 3}, face_case{1, 2}, face_case{4, 4}})
    {
        SCOPED_TRACE(c.body_face);
        // Asserted so that a failed lookup can't go on to check an index left from the previous
        // face.
        ASSERT_TRUE(b->find_surface_index({0, 0, 0}, c.body_face, index));
        EXPECT_EQ(definition->surfaces.get(index)->orientation, c.component_face);
    }
    // The block fills just position (0, 0, 0). Elsewhere the index lookup returns false and the
    // pointer lookup returns null, whatever the face.
    EXPECT_FALSE(b->find_surface_index({1, 0, 0}, 0, index));
    EXPECT_EQ(b->find_surface({0, 0, 1}, 4), nullptr);
    // The plain block's hull faces are its buoyancy surfaces, found the same way.
    EXPECT_TRUE(b->has_buoyancy_surface({0, 0, 0}, 0));
    EXPECT_FALSE(b->has_buoyancy_surface({1, 0, 0}, 0));
}

} // namespace
