/*
 * Checks that a vehicle body keeps its blocks when written to XML or binary and read back, and
 * that unknown or damaged input leaves a predictable body behind. The fixture loads a few
 * definitions into a library and points the serialise context at it; its helpers pass a body
 * through an in-memory document. The tests place blocks, write the body, often edit the text or
 * bytes, then read into a fresh body and compare components, voxel counts or the text written
 * again. The library must be filled first, because blocks are placed and read by definition name.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "tests/support/document_text.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/kept_log.h"
#include "tests/support/largest_allocation.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

class vehicle_body_file : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        // place() and the serialiser both look names up in this library, so a test that needs
        // another block has to push its definition before using it.
        for (const char* name : {"01_block", "02_wedge", "11_pyramid_2x2"})
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
        context.definition_library = &library;
        // Selects the blocks themselves; state_element copies this context and swaps in the state
        // flags.
        context.flags = vehicle_serialise_context::flag_structure;
    }

    std::string write_xml(c_scene_vehicle_body& body)
    {
        // The second argument is 1 for a document being written and 0 for one being read, here and
        // in the other helpers.
        mm_document doc(mm_document_xml, 1);
        doc.serialise_child_with(doc.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            EXPECT_TRUE(body.serialise(context, d, node, 3));
        });
        return xml_of(doc);
    }

    bool read_xml(c_scene_vehicle_body& body, const std::string& text, uint32_t version = 3)
    {
        mm_document doc(mm_document_xml, 0);
        EXPECT_TRUE(doc.from_string(mm_string(text.c_str())));
        // Starts as false, so a text whose body element is never visited counts as a failed read.
        bool result = false;
        doc.serialise_child_with(doc.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            result = body.serialise(context, d, node, version);
        });
        return result;
    }

    std::vector<uint8_t> write_binary(c_scene_vehicle_body& body)
    {
        mm_document doc(mm_document_binary, 1);
        // Binary has no named elements, so the body is written straight into the document with a
        // null node, and its first byte is byte 0 of the buffer. The offsets such as count_at
        // depend on that.
        EXPECT_TRUE(body.serialise(context, doc, nullptr, 3));
        return bytes_of(doc);
    }

    bool read_binary(c_scene_vehicle_body& body, const std::vector<uint8_t>& bytes)
    {
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(buffer_of(bytes));
        // The result is returned without an expectation, since the damaged inputs are meant to
        // fail here.
        return body.serialise(context, doc, nullptr, 3);
    }

    // A block of the named definition variant placed in the body (owned by it).
    c_scene_vehicle_component_base* place(c_scene_vehicle_body& body, const char* name, uint32_t variant,
                                          const mm_vec3_s32& voxel)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&library, mm_string(name), variant);
        EXPECT_NE(definition, nullptr) << name;
        auto component = c_scene_vehicle_body::construct_component(definition->type);
        component->set_definition(definition);
        component->voxel_position = voxel;
        component->body_id = body.unique_id;
        component->resize_surface_colors();
        EXPECT_TRUE(body.add_component(component.get()));
        // The body owns the component once it is added, so the unique_ptr must let go or it would
        // be deleted twice.
        return component.release();
    }

    // Plain, mirrored, wedge and three-cell blocks.
    void fill_mixed(c_scene_vehicle_body& body)
    {
        // Tests rely on this order: index 1 is the mirrored block (variant 3) and index 3 the
        // pyramid. The positions keep the blocks from overlapping, so all four are placed.
        place(body, "01_block", 0, {0, 0, 0});
        place(body, "01_block", 3, {1, 0, 0});
        place(body, "02_wedge", 5, {0, 2, 0});
        place(body, "11_pyramid_2x2", 0, {4, 0, 0});
    }

    component_definition_library library;
    vehicle_serialise_context context;
};

// The binary body starts with the unique id and two 16-float transforms; the component
// count follows.
constexpr size_t count_at = 4 + 64 + 64;

// One block entry in the current form.
std::string block(const std::string& attributes, const std::string& record)
{
    // The attributes string brings its own leading space: " t=\"9\"" gives <c t="9"><o></o></c>.
    return "<c" + attributes + "><o>" + record + "</o></c>";
}

// Each copy is written out as XML again, so one string comparison covers everything the XML form
// carries, and the voxel count shows that the cells were registered again on reading.
TEST_F(vehicle_body_file, xml_binary_xml_round_trip)
{
    c_scene_vehicle_body built(7);
    fill_mixed(built);
    c_scene_vehicle_body first;
    ASSERT_TRUE(read_xml(first, write_xml(built)));
    ASSERT_EQ(first.components.size(), 4u);
    EXPECT_EQ(first.unique_id, 7u);
    // The variant number comes back as the definition's mirror flags: t="3" gives 3.
    EXPECT_EQ(first.components.get(1)->definition->mirror_flags, 3);
    EXPECT_EQ(first.components.get(3)->body_id, 7u);
    EXPECT_EQ(first.voxel_map.get_count(), built.voxel_map.get_count());
    const std::string xml = write_xml(first);
    EXPECT_EQ(xml, write_xml(built));

    c_scene_vehicle_body second;
    // The source is the body read from XML, so a loss in either format shows up in the final text.
    ASSERT_TRUE(read_binary(second, write_binary(first)));
    EXPECT_EQ(write_xml(second), xml);
    EXPECT_EQ(second.voxel_map.get_count(), first.voxel_map.get_count());

    // The plain block's entry names nothing: both keys are at their defaults.
    EXPECT_NE(xml.find("<components><c><o"), std::string::npos) << xml;
    // A key is written only when it differs from its default, name "01_block" and variant 0. The
    // mirrored block therefore writes t alone, while the wedge writes both d and t.
    EXPECT_NE(xml.find("<c t=\"3\"><o"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c d=\"02_wedge\" t=\"5\">"), std::string::npos) << xml;

    // An empty body: an empty "components" element, and a count of 0.
    c_scene_vehicle_body empty;
    EXPECT_NE(write_xml(empty).find("<components/>"), std::string::npos) << write_xml(empty);
    const std::vector<uint8_t> empty_bytes = write_binary(empty);
    // With no entries the data ends right after the count: 132 + 4 = 136 bytes, the last four of
    // them zero.
    ASSERT_EQ(empty_bytes.size(), count_at + 4);
    EXPECT_EQ(std::vector<uint8_t>(empty_bytes.begin() + count_at, empty_bytes.end()), std::vector<uint8_t>(4, 0));
}

// Version 0 text uses the long keys component_class, definition and trans_index. Of the three
// entries only the first becomes a block: the one that names no definition and the one written
// under the current key c add nothing.
TEST_F(vehicle_body_file, first_data_version)
{
    c_scene_vehicle_body body;
    ASSERT_TRUE(read_xml(body,
                         "<body><components>"
                         "<component_class definition=\"01_block\" trans_index=\"3\"><component>"
                         "<voxel_position x=\"2\"/></component></component_class>"
                         "<component_class><component/></component_class>"
                         "<c><o/></c>"
                         "</components></body>",
                         0));
    ASSERT_EQ(body.components.size(), 1u);
    EXPECT_EQ(body.components.get(0)->definition->mirror_flags, 3);
    // The record itself is read in the keys of the file's version.
    EXPECT_EQ(body.components.get(0)->voxel_position.x, 2);
    // Writing moves the body to the current keys, and the name is left out because "01_block" is
    // the default.
    const std::string xml = write_xml(body);
    EXPECT_NE(xml.find("<c t=\"3\"><o"), std::string::npos) << xml;
    EXPECT_EQ(xml.find(" d=\""), std::string::npos) << xml;
}

TEST_F(vehicle_body_file, unknown_definitions_and_dropped_blocks)
{
    // XML skips an unknown name or variant and reads on.
    c_scene_vehicle_body body;
    // The four entries are an unknown name, an unknown variant of the default block, a name that
    // differs only in case, and a valid wedge. Only the wedge loads, so names are case-sensitive
    // and a skipped entry does not stop the ones after it.
    ASSERT_TRUE(read_xml(body, "<body><components>" + block(" d=\"no_such_block\"", "") + block(" t=\"9\"", "") +
                                   block(" d=\"01_Block\"", "") + block(" d=\"02_wedge\"", "") +
                                   "</components></body>"));
    ASSERT_EQ(body.components.size(), 1u);
    EXPECT_EQ(text_of(body.components.get(0)->definition->file_name), "02_wedge");

    // Binary fails the body at the unknown entry, keeping what came before.
    c_scene_vehicle_body source;
    place(source, "01_block", 0, {0, 0, 0});
    place(source, "01_block", 0, {1, 0, 0});
    std::vector<uint8_t> bytes = write_binary(source);
    // The second entry starts after the count, the first name ("01_block") and its variant
    // and record; forge its variant byte, which follows its 8-byte name.
    const std::string name = "01_block";
    // Stays 0 when nothing is found, which cannot be a real match because the search starts far
    // beyond it.
    size_t second = 0;
    // The search starts past the first entry's length, name and variant, at 132 + 4 + 2 + 8 + 1 =
    // 147, so it cannot match the first block. A name is stored as a two-byte length, low byte
    // first, then its characters: 8, 0, "01_block".
    for (size_t i = count_at + 4 + 2 + name.size() + 1; i + 2 + name.size() < bytes.size(); ++i)
        if (bytes[i] == name.size() && bytes[i + 1] == 0 && std::memcmp(&bytes[i + 2], name.data(), name.size()) == 0)
        {
            second = i;
            break;
        }
    ASSERT_NE(second, 0u);
    // The variant byte sits 2 + 8 = 10 bytes into the entry. "01_block" has no variant 8, so the
    // read fails there with the first block already in the body.
    bytes[second + 2 + name.size()] = 8;
    c_scene_vehicle_body forged;
    EXPECT_FALSE(read_binary(forged, bytes));
    EXPECT_EQ(forged.components.size(), 1u);
    // The name becomes "x1_block" while the variant goes back to 3, which is valid for "01_block",
    // so only the name can cause this failure.
    bytes[second + 2] = 'x';
    bytes[second + 2 + name.size()] = 3;
    c_scene_vehicle_body renamed;
    EXPECT_FALSE(read_binary(renamed, bytes));
    EXPECT_EQ(renamed.components.size(), 1u);

    // Overlaps after the first cell are counted by name; out-of-range and first-cell
    // overlaps are dropped silently.
    c_scene_vehicle_body overlaps;
    const component_definition* pyramid =
        component_definition_library::find_variant(&library, mm_string("11_pyramid_2x2"), 0);
    const component_definition* cube = component_definition_library::find_variant(&library, mm_string("01_block"), 0);
    ASSERT_GT(pyramid->voxels.size(), 1u);
    const mm_vec3_s32 second_cell = pyramid->voxels.get(1).position;
    // The cube takes the pyramid's second cell, so a pyramid at the origin gets past its first
    // cell and clashes on the next.
    place(overlaps, "01_block", 0, second_cell);
    auto loaded = [&](const component_definition* definition, const mm_vec3_s32& voxel) {
        auto component = c_scene_vehicle_body::construct_component(definition->type);
        component->set_definition(definition);
        component->voxel_position = voxel;
        overlaps.add_loaded_component(std::move(component), *definition);
    };
    // The two pyramids share a name and end as one pending entry with count 2. The cube at x = 256
    // is out of range and the last cube clashes on its first cell, so neither is counted.
    loaded(pyramid, {0, 0, 0});
    loaded(pyramid, {0, 0, 0});
    loaded(cube, {256, 0, 0});
    loaded(cube, second_cell);
    // Only the cube placed at the start remains; a dropped pyramid gives back the cell it had
    // already taken.
    EXPECT_EQ(overlaps.components.size(), 1u);
    EXPECT_EQ(overlaps.voxel_map.get_count(), 1u);
    ASSERT_EQ(overlaps.pending_entries.size(), 1u);
    EXPECT_EQ(text_of(overlaps.pending_entries.get(0).name), text_of(pyramid->get_display_name()));
    EXPECT_EQ(overlaps.pending_entries.get(0).count, 2);

    // A dropped block is counted under its own name: the player's, when it has one.
    auto pump = make_test_definition({{0, 0, 0}, {1, 0, 0}}, {}, vehicle_component_type_buoyancy);
    pump->flags |= c_scene_vehicle_component_dynamic_base::flag_nameable;
    for (int i = 0; i < 2; ++i)
    {
        // Starting one cell before second_cell puts the pump's first cell on a free place and its
        // second, at +1 in x, on the cube, so the drop is one that gets counted.
        auto named = make_test_component(*pump, {second_cell.x - 1, second_cell.y, second_cell.z});
        named->as_dynamic()->custom_name = mm_string("Pump A");
        overlaps.add_loaded_component(std::move(named), *pump);
    }
    ASSERT_EQ(overlaps.pending_entries.size(), 2u);
    EXPECT_EQ(text_of(overlaps.pending_entries.get(1).name), "Pump A");
    EXPECT_EQ(overlaps.pending_entries.get(1).count, 2);
}

// A microcontroller takes its cells from the design its record carries. An entry without
// its record (a forged or damaged vehicle file) is left out with one log line, where it
// would sit over the blocks at the body's origin without cells and take their place at the
// next save and load: every other block stays through both.
TEST_F(vehicle_body_file, a_microcontroller_entry_without_its_design_is_left_out_and_no_block_lost)
{
    // The definition has to be known, otherwise the entry would be skipped for its name and the
    // missing record would never be tested.
    library.primary_definitions.push_back(
        library.load_definition(file_system, resources, mm_string("microprocessor"), sounds));
    c_scene_vehicle_body built;
    fill_mixed(built);
    std::string xml = write_xml(built);
    const size_t list = xml.find("<components>");
    ASSERT_NE(list, std::string::npos) << xml;
    // Goes in at the head of the list, so it is read before the block at the origin. It has no <o>
    // child, hence no design.
    xml.insert(list + std::strlen("<components>"), "<c d=\"microprocessor\"/>");

    test_kept_log log;
    c_scene_vehicle_body first;
    ASSERT_TRUE(read_xml(first, xml));
    EXPECT_EQ(first.components.size(), built.components.size());
    EXPECT_EQ(log.count("microcontroller"), 1u);
    c_scene_vehicle_body second;
    ASSERT_TRUE(read_xml(second, write_xml(first)));
    EXPECT_EQ(second.components.size(), built.components.size());
    EXPECT_EQ(second.voxel_map.get_count(), built.voxel_map.get_count());
    // The text after two reads equals that of a body that never had the entry, so no trace of it
    // was saved.
    EXPECT_EQ(write_xml(second), write_xml(built));
}

TEST_F(vehicle_body_file, damaged_binary_bodies)
{
    c_scene_vehicle_body source;
    fill_mixed(source);
    const std::vector<uint8_t> bytes = write_binary(source);
    // Where each entry ends: the bytes of a body holding the first k components.
    std::vector<size_t> entry_ends;
    // Entries are written in order, so the size of a body with the first k blocks is the offset
    // where entry k ends in the full data.
    for (uint32_t k = 1; k <= source.components.size(); ++k)
    {
        c_scene_vehicle_body prefix;
        for (uint32_t i = 0; i < k; ++i)
        {
            const c_scene_vehicle_component_base* c = source.components.get(i);
            // The mirror flags serve as the variant number, as the two match for these blocks.
            place(prefix, c->definition->file_name.c_str(), c->definition->mirror_flags, c->voxel_position);
        }
        entry_ends.push_back(write_binary(prefix).size());
    }
    // If a rebuilt block took a different number of bytes, the offsets would be wrong and the loop
    // below would prove nothing.
    ASSERT_EQ(entry_ends.back(), bytes.size());
    test_largest_allocation allocation;
    // Stops one short of the full size, so every buffer has lost at least one byte and the read
    // must fail.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        c_scene_vehicle_body body;
        EXPECT_FALSE(read_binary(body, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut))) << cut;
        // Only whole entries become components.
        size_t whole = 0;
        // A cut exactly at an entry's end counts that entry as whole: with cut equal to
        // entry_ends[0], whole is 1.
        while (whole < entry_ends.size() && entry_ends[whole] <= cut)
            ++whole;
        EXPECT_LE(body.components.size(), whole) << cut;
    }

    std::vector<uint8_t> huge_count = bytes;
    // The count becomes 0xFFFFFFFF while the entries stay valid. The body must still end up empty,
    // so the count is refused before the first entry is added.
    std::memset(&huge_count[count_at], 0xFF, 4);
    std::vector<uint8_t> long_name = bytes;
    // The first name now claims 0xFFFF = 65535 bytes, far more than the data holds.
    long_name[count_at + 4] = 0xFF;
    long_name[count_at + 5] = 0xFF;
    for (const auto& damaged : {huge_count, long_name})
    {
        c_scene_vehicle_body body;
        EXPECT_FALSE(read_binary(body, damaged));
        EXPECT_EQ(body.components.size(), 0u);
    }
    if (test_largest_allocation::available())
    {
        // The limit is 1 MiB (1048576 bytes): a length or count taken from the data must not be
        // used as an allocation size before it is checked.
        EXPECT_LT(allocation.largest(), size_t(1) << 20);
    }
}

TEST_F(vehicle_body_file, state_element)
{
    c_scene_vehicle_body body;
    fill_mixed(body);
    // A copy keeps the library pointer and changes only the flags.
    vehicle_serialise_context state = context;
    state.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
    body.components.get(1)->damage = 4;
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "state", false,
                             [&](mm_document& d, mm_xml_node* node) { body.serialise_state(state, d, node); });
    const std::string xml = xml_of(doc);
    EXPECT_EQ(xml.find("physics"), std::string::npos) << xml;
    // Elements are named by component index, and a component with nothing to report gets none.
    // Only index 1 has damage, so c_1 is the one written.
    EXPECT_EQ(xml.find("c_0"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<c_1 "), std::string::npos) << xml;

    c_scene_vehicle_body copy;
    // State is matched to components by index, so the receiving body must already hold the same
    // blocks in the same order.
    fill_mixed(copy);
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string(xml.c_str())));
    in.serialise_child_with(in.archive, "state", false,
                            [&](mm_document& d, mm_xml_node* node) { copy.serialise_state(state, d, node); });
    EXPECT_EQ(copy.components.get(1)->damage, 4u);
    // An absent element leaves the component as it was.
    EXPECT_EQ(copy.components.get(0)->damage, 0u);
}

} // namespace

namespace
{

// The ten body sounds come from the generated data by their file names.
TEST_F(vehicle_body_file, body_sounds_load_from_the_data)
{
    c_scene_vehicle_body body;
    body.load_sounds(sounds, file_system);
    // The first and the last index used of each crash array stand for the whole array.
    const c_audio_sound* all[] = {&body.door_seal_sound,      &body.door_unseal_sound,     &body.crash_sounds_small[0],
                                  &body.crash_sounds_small[3], &body.crash_sounds_large[0], &body.crash_sounds_large[3]};
    for (const c_audio_sound* sound : all)
    {
        // Must be an ASSERT, because the next line reads through the buffer.
        ASSERT_NE(sound->buffer.get(), nullptr) << text_of(sound->file_name);
        EXPECT_GT(sound->buffer.get()->frames, 0u) << text_of(sound->file_name);
    }
    EXPECT_EQ(text_of(body.door_seal_sound.file_name), "audio/fx2/tidehollow_door_open_03.ogg");
    // File numbers start at 1, so index 3 loads the file ending in 04.
    EXPECT_EQ(text_of(body.crash_sounds_large[3].file_name), "audio/fx2/tidehollow_crash_large_04.ogg");
}

} // namespace
