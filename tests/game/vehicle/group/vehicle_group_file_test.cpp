/*
 * Writes vehicle groups out as xml and binary documents, reads them back and compares the results,
 * mostly by writing the read group again and matching the text. The fixture holds one definition
 * library and one serialise context that the helpers share, so a definition has to be in the
 * library before a block using it is placed or read. The tests build a group by hand, pass it
 * through the write and read helpers, then check upgrades from older data versions, saved files,
 * physics and runtime state, damaged input and blocks kept after their group is gone.
 */
#include "engine/foundation/files/mm_user_file.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "tests/support/document_text.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/largest_allocation.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using context_t = vehicle_serialise_context;

// Supplies the block definitions, the shared context and helpers for building, writing and reading
// a group. The context points at the library member instead of holding a copy, so a test may push
// further definitions after SetUp and the reads will find them.
class vehicle_group_file : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        for (const char* name : {"01_block", "seat", "engine", "multibody_door_hinge_a", "multibody_door_hinge_b"})
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
        context.definition_library = &library;
        // Reads and writes made with this context carry the structure of the vehicle. The state
        // test copies the context and replaces the flags instead of changing this one.
        context.flags = context_t::flag_structure;
    }

    // Builds a block by hand in the order the later steps depend on: the definition first, then
    // position and body id, then logic nodes and slots, and last the insertion into the body. The
    // checks are EXPECT because googletest's ASSERT can't be used in a function that returns a
    // value.
    c_scene_vehicle_component_base* place(c_scene_vehicle_body& body, const char* name, const mm_vec3_s32& voxel)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&library, mm_string(name), 0);
        EXPECT_NE(definition, nullptr) << name;
        auto component = c_scene_vehicle_body::construct_component(definition->type);
        component->set_definition(definition);
        component->voxel_position = voxel;
        component->body_id = body.unique_id;
        component->bind_logic_nodes();
        // A read lists the ports before their saved values, as a loaded block has them.
        if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
            dynamic->register_slots();
        component->resize_surface_colors();
        EXPECT_TRUE(body.add_component(component.get()));
        // The body owns the block from here on, so the unique_ptr must let go of it or the block
        // would be deleted twice. The returned pointer is only a borrowed one, good while the body
        // keeps the block.
        return component.release();
    }

    // Two bodies joined by a hinge, a seat and an engine, authors, a wire and the flags.
    void fill(c_scene_vehicle_group& group)
    {
        c_scene_vehicle_body* hull = group.add_body(1);
        c_scene_vehicle_body* arm = group.add_body(2);
        place(*hull, "01_block", {0, 0, 0});
        // The seat's open cells (the space its occupant takes) rise over x 3 to 5.
        place(*hull, "seat", {4, 0, 0});
        place(*hull, "engine", {2, 0, 0});
        place(*hull, "multibody_door_hinge_a", {0, 1, 0});
        place(*arm, "multibody_door_hinge_b", {0, 2, 0});
        place(*arm, "01_block", {0, 3, 0});
        arm->initial_local_transform.m[13] = 0.5f;
        // This id needs 64 bits and is odd and above 2^53, so a reader that passed it through a
        // double would round it to 76561198000000000 and the round trip would differ.
        group.authors.push_back({76561198000000001ull, mm_string("ada")});
        // An empty name exercises the attribute that is left out when it holds its default.
        group.authors.push_back({5, mm_string("")});
        vehicle_link link;
        // A link names its ends by voxel, so these two positions have to match the seat and the
        // engine placed above.
        link.voxel_pos_0 = {4, 0, 0};
        link.voxel_pos_1 = {2, 0, 0};
        link.type = logic_node_type_number;
        group.links.push_back(link);
        group.editor_placement_offset = {0.5f, 0.0f, -0.25f};
        // Kept equal to the highest id given to add_body, here 2.
        group.bodies_id = 2;
    }

    // The xml form puts the group inside a "vehicle" element and hands serialise that node. The
    // second document argument is 1 for writing and 0 for reading, and the same serialise method
    // serves both directions.
    std::string write_xml(c_scene_vehicle_group& group)
    {
        mm_document doc(mm_document_xml, 1);
        doc.serialise_child_with(doc.archive, "vehicle", false,
                                 [&](mm_document& d, mm_xml_node* node) { group.serialise(context, d, node); });
        return xml_of(doc);
    }

    bool read_xml(c_scene_vehicle_group& group, const std::string& text)
    {
        mm_byte_buffer bytes = buffer_of(std::vector<uint8_t>(text.begin(), text.end()));
        return group.read_document(context, mm_document_xml, bytes);
    }

    // The binary form has no enclosing element, so serialise gets a null node and the record
    // starts at the first byte. The offsets in the damage test count from there.
    std::vector<uint8_t> write_binary(c_scene_vehicle_group& group)
    {
        mm_document doc(mm_document_binary, 1);
        group.serialise(context, doc, nullptr);
        EXPECT_FALSE(doc.failed());
        return bytes_of(doc);
    }

    bool read_binary(c_scene_vehicle_group& group, const std::vector<uint8_t>& bytes)
    {
        return group.read_document(context, mm_document_binary, buffer_of(bytes));
    }

    component_definition_library library;
    context_t context;
};

} // namespace

TEST_F(vehicle_group_file, xml_binary_xml_round_trip)
{
    // The group goes from xml to first, from first to binary, from binary to second and back to
    // xml. Comparing the two texts at the ends shows a value dropped by either reader without
    // listing the fields one by one.
    c_scene_vehicle_group built;
    fill(built);
    const std::string xml = write_xml(built);
    c_scene_vehicle_group first;
    ASSERT_TRUE(read_xml(first, xml));
    ASSERT_EQ(first.bodies.size(), 2u);
    // The hull was given a block, a seat, an engine and one hinge half, which makes 4.
    EXPECT_EQ(first.bodies.get(0)->components.size(), 4u);
    // Reading has to set the back pointer to the group being filled, not to the one that was
    // written.
    EXPECT_EQ(first.bodies.get(1)->group, &first);
    EXPECT_EQ(first.source_size, xml.size());
    c_scene_vehicle_group second;
    ASSERT_TRUE(read_binary(second, write_binary(first)));
    EXPECT_EQ(write_xml(second), xml);

    // Defaults stay out: "is_static" false; the author without a name has no "username".
    EXPECT_EQ(xml.find("is_static"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<author steam_id=\"5\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<vehicle data_version=\"3\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<logic_node_links><logic_node_link"), std::string::npos) << xml;
}

// A moving flap lists its one port only once its logic node is bound, which a binary read
// does after the record: the port must be listed before the saved ports are counted.
TEST_F(vehicle_group_file, moving_block_reads_back_from_binary)
{
    library.primary_definitions.push_back(
        library.load_definition(file_system, resources, mm_string("basic_dynamic_flap"), sounds));
    c_scene_vehicle_group built;
    c_scene_vehicle_body* hull = built.add_body(1);
    built.bodies_id = 1;
    place(*hull, "01_block", {0, 0, 0});
    c_scene_vehicle_component_base* flap = place(*hull, "basic_dynamic_flap", {4, 0, 0});
    // Confirms that the flap really has a port to save; with none, the binary read below would
    // prove nothing about counting ports.
    ASSERT_EQ(flap->as_dynamic()->get_logic_slot_count(), 1u);
    c_scene_vehicle_group read;
    ASSERT_TRUE(read_binary(read, write_binary(built)));
    ASSERT_EQ(read.bodies.size(), 1u);
    ASSERT_EQ(read.bodies.get(0)->components.size(), 2u);
    EXPECT_EQ(read.bodies.get(0)->components.get(1)->as_dynamic()->get_logic_slot_count(), 1u);
    // Also compares what follows the ports, since a wrong port count would shift the reading of
    // later bytes.
    EXPECT_EQ(write_xml(read), write_xml(built));
}

TEST_F(vehicle_group_file, data_versions_upgrade_to_three)
{
    const std::string authors = "<authors><author steam_id=\"1\" username=\"a\"/>"
                                "<author steam_id=\"2\" username=\"b\"/></authors>";
    // The old layout gathers blocks under a component_class that names the definition, while the
    // newer one below has one "c" element for each block.
    const std::string old_bodies = "<bodies><body><components>"
                                   "<component_class definition=\"01_block\" trans_index=\"0\"><component/>"
                                   "</component_class></components></body></bodies>";
    const std::string new_bodies = "<bodies><body><components><c><o/></c></components></body></bodies>";
    struct
    {
        std::string version;
        // Refers to one of the two strings above, which outlive the table, so the long texts
        // aren't copied into each row.
        const std::string& bodies;
        // Authors survive from version 2 on: a missing version and version 1 give 0, versions 2
        // and 9 give 2. A number above the current one is read like a current document and also
        // ends as 3.
        uint32_t authors_kept;
    } cases[] = {{"", old_bodies, 0}, {" data_version=\"1\"", new_bodies, 0},
                 {" data_version=\"2\"", new_bodies, 2}, {" data_version=\"9\"", new_bodies, 2}};
    for (const auto& c : cases)
    {
        c_scene_vehicle_group group;
        ASSERT_TRUE(read_xml(group, "<vehicle" + c.version + ">" + authors + c.bodies + "</vehicle>"));
        EXPECT_EQ(group.data_version, 3u) << c.version;
        EXPECT_EQ(group.authors.size(), c.authors_kept) << c.version;
        ASSERT_EQ(group.bodies.size(), 1u);
        ASSERT_EQ(group.bodies.get(0)->components.size(), 1u) << c.version;
        const std::string written = write_xml(group);
        // The bare "c" is expected for the old layout too, although that one spelled out
        // "01_block". That name is therefore the default and is not written.
        EXPECT_NE(written.find("<components><c><o"), std::string::npos) << written;
    }

    // Later authors of a steam id already present are dropped on reading.
    c_scene_vehicle_group group;
    // The ids come in as 1, 2, 1, 1 and leave as 1, 2. Two repeats side by side at the end catch a
    // loop that skips the entry after the one it removes, and the name "A" shows that the first
    // entry wins.
    ASSERT_TRUE(read_xml(group, "<vehicle data_version=\"3\"><authors><author steam_id=\"1\" username=\"A\"/>"
                                "<author steam_id=\"2\"/><author steam_id=\"1\"/><author steam_id=\"1\"/>"
                                "</authors></vehicle>"));
    ASSERT_EQ(group.authors.size(), 2u);
    EXPECT_STREQ(group.authors.get(0).username.c_str(), "A");
    EXPECT_EQ(group.authors.get(1).steam_id, 2u);
}

TEST_F(vehicle_group_file, paths_and_saved_files)
{
    EXPECT_STREQ(vehicle_save_file_path(7).c_str(), "working/vehicles/7.xml");
    EXPECT_STREQ(vehicle_state_file_path(7).c_str(), "working/vehicles/7_state.xml");
    // The largest 32 bit id has to print as unsigned; through a signed number it would become -1.
    EXPECT_STREQ(vehicle_save_file_path(4294967295u).c_str(), "working/vehicles/4294967295.xml");

    test_temp_folder root;
    const std::string user = root.file("user");
    // Only the user folder is made here, so the working/vehicles folders below it have to come
    // from the save.
    std::filesystem::create_directories(user);
    // Must be set before the first save, as it sends the relative paths into the temporary folder.
    // It is declared after root and so is undone before the folder object goes away.
    test_scoped_env user_env("TIDEHOLLOW_USER_DIR", user);
    c_scene_vehicle_group group;
    fill(group);
    const mm_string path = vehicle_save_file_path(7);
    ASSERT_TRUE(group.save_file(file_system, path, context, true));
    // A compressed save appends ".bin" to the path it is given. The compressed read below takes
    // the path without that ending and finds the same file.
    EXPECT_TRUE(std::filesystem::exists(user + "/working/vehicles/7.xml.bin"));
    mm_string text;
    ASSERT_TRUE(user_file_read_compressed(file_system, path, text));
    c_scene_vehicle_group read;
    ASSERT_TRUE(read_xml(read, text_of(text)));
    EXPECT_EQ(write_xml(read), write_xml(group));

    // Plain files hold the same text.
    ASSERT_TRUE(group.save_file(file_system, vehicle_state_file_path(8), context, false));
    mm_string plain;
    ASSERT_TRUE(user_file_read_text(file_system, vehicle_state_file_path(8), plain));
    EXPECT_EQ(text_of(plain), text_of(text));
}

TEST_F(vehicle_group_file, state_applies_to_the_networks_that_exist)
{
    context_t state = context;
    // State only: blocks and bodies are not rebuilt from such a document, which is why the reading
    // groups are filled first.
    state.flags = context_t::flag_physics_state | context_t::flag_runtime_state;
    c_scene_vehicle_group written;
    fill(written);
    written.transform.m[12] = 3.0;
    // The three values can be held exactly in binary, so they can be compared with plain equality
    // after a trip through text, and they differ so that a swapped network shows.
    for (float value : {0.25f, 0.5f, 0.75f})
    {
        fluid_network* network = new fluid_network;
        network->volume.vol_total = value;
        written.fluid_networks.push_back_owned(network);
    }
    mm_document doc(mm_document_xml, 1);
    written.serialise_state(state, doc, doc.archive);
    const std::string xml = xml_of(doc);
    EXPECT_NE(xml.find("<vehicle_state><transform"), std::string::npos) << xml;
    // Elements are numbered from zero, so the third network is f_island_2 and the second body is
    // b_1.
    EXPECT_NE(xml.find("f_island_2"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<b_1"), std::string::npos) << xml;

    c_scene_vehicle_group read;
    fill(read);
    // Two networks meet three saved ones. The first two take 0.25 and 0.5, and the saved 0.75 is
    // dropped without a third network being created.
    read.fluid_networks.push_back_owned(new fluid_network);
    read.fluid_networks.push_back_owned(new fluid_network);
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string(xml.c_str())));
    read.serialise_state(state, in, in.archive);
    ASSERT_EQ(read.fluid_networks.size(), 2u);
    EXPECT_EQ(read.fluid_networks.get(0)->volume.vol_total, 0.25f);
    EXPECT_EQ(read.fluid_networks.get(1)->volume.vol_total, 0.5f);
    EXPECT_EQ(read.transform.m[12], 3.0);

    // The binary state reads back the same way, and a document without the element reads nothing.
    mm_document bytes(mm_document_binary, 1);
    written.serialise_state(state, bytes, nullptr);
    c_scene_vehicle_group binary;
    fill(binary);
    for (int i = 0; i < 3; ++i)
        binary.fluid_networks.push_back_owned(new fluid_network);
    mm_document back(mm_document_binary, 0);
    back.from_buffer(buffer_of(bytes_of(bytes)));
    binary.serialise_state(state, back, nullptr);
    EXPECT_FALSE(back.failed());
    // With three networks present the last saved value has a place to go.
    EXPECT_EQ(binary.fluid_networks.get(2)->volume.vol_total, 0.75f);
    mm_document other(mm_document_xml, 0);
    ASSERT_TRUE(other.from_string(mm_string("<something transform=\"1\"/>")));
    c_scene_vehicle_group untouched;
    untouched.serialise_state(state, other, other.archive);
    EXPECT_EQ(untouched.transform.m[12], 0.0);
}

TEST_F(vehicle_group_file, damaged_documents_fail_the_load)
{
    c_scene_vehicle_group built;
    fill(built);
    const std::vector<uint8_t> bytes = write_binary(built);
    // Has to exist before the damaged reads start, so that its largest figure covers them when it
    // is checked at the end.
    test_largest_allocation allocation;
    // Tries each proper prefix, from no bytes to one byte short. The format has no optional tail,
    // so the loss of even the last byte must fail the read and set load_failed.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        c_scene_vehicle_group group;
        EXPECT_FALSE(read_binary(group, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut))) << cut;
        EXPECT_TRUE(group.load_failed) << cut;
    }
    c_scene_vehicle_group whole;
    EXPECT_TRUE(read_binary(whole, bytes));

    // Forged counts: authors, bodies (after the two authors) and a component count.
    const size_t authors_at = 4 + 12;
    size_t bodies_at = authors_at + 2;
    for (const vehicle_author& author : built.authors)
        bodies_at += 8 + 2 + author.username.length;
    // Steps over the 2 byte body count and the 4 + 64 + 64 bytes that open the first body, which
    // gives 41 + 134 = 175. A change to the binary layout has to be followed here, or the forged
    // bytes land in another field.
    const size_t components_at = bodies_at + 2 + 4 + 64 + 64;
    struct
    {
        size_t at;
        // Read with the low byte first, the counts are 32769 and 65535 authors, 32769 and 32512
        // bodies, and 2147483647 components, far more than the remaining bytes could hold.
        std::vector<uint8_t> value;
    } forged[] = {{authors_at, {0x01, 0x80}}, {authors_at, {0xFF, 0xFF}}, {bodies_at, {0x01, 0x80}},
                  {bodies_at, {0x00, 0x7F}}, {components_at, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto& f : forged)
    {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(&damaged[f.at], f.value.data(), f.value.size());
        c_scene_vehicle_group group;
        EXPECT_FALSE(read_binary(group, damaged)) << f.at;
        EXPECT_TRUE(group.load_failed);
    }

    for (const std::string text : {"<vehicle><bodies>", "", "<other/>", "not xml at all <<"})
    {
        c_scene_vehicle_group group;
        EXPECT_FALSE(read_xml(group, text)) << text;
        EXPECT_TRUE(group.load_failed) << text;
    }
    if (test_largest_allocation::available())
    {
        // One mebibyte is the ceiling: a reader that reserved room for a forged count before
        // checking it against the data would go past it.
        EXPECT_LT(allocation.largest(), size_t(1) << 20);
    }
}

// Blocks taken out of a read vehicle and kept after it is gone (as the editor's history
// keeps them), some deleted early, still hold their own records while later reads take
// the memory freed meanwhile, and after those reads are gone too.
TEST_F(vehicle_group_file, read_blocks_outlive_their_vehicle)
{
    c_scene_vehicle_group built;
    c_scene_vehicle_body* hull = built.add_body(1);
    built.bodies_id = 1;
    // Positions step by 8 on each axis so that the open cells of the seats stay clear of their
    // neighbours. Block 239, for example, stands at 88, 24, 32.
    const char* names[] = {"01_block", "engine", "seat"};
    // Enough blocks to fill several of the read's chunks.
    for (int32_t i = 0; i < 240; ++i)
        place(*hull, names[i % 3], {(i % 12) * 8, (i / 12 % 4) * 8, i / 48 * 8});
    const std::string xml = write_xml(built);
    const std::vector<uint8_t> binary = write_binary(built);
    // Turns one block into its binary record, so that two states of it can be compared byte for
    // byte.
    const auto record_of = [this](c_scene_vehicle_component_base& component) {
        mm_document doc(mm_document_binary, 1);
        component.serialise(context, doc, nullptr);
        return bytes_of(doc);
    };
    // Returns nothing because the ASSERT checks need a void function. The format is an argument so
    // that the reads below can alternate.
    const auto read = [&](c_scene_vehicle_group& group, bool as_xml) {
        ASSERT_TRUE(as_xml ? read_xml(group, xml) : read_binary(group, binary));
        ASSERT_EQ(group.bodies.size(), 1u);
        ASSERT_EQ(group.bodies.get(0)->components.size(), 240u);
    };
    for (const bool as_xml : {true, false})
    {
        SCOPED_TRACE(as_xml ? "xml" : "binary");
        // Declared outside the scope of the group, so the blocks are still held when the group is
        // destroyed.
        std::vector<std::unique_ptr<c_scene_vehicle_component_base>> kept;
        std::vector<std::vector<uint8_t>> records;
        {
            c_scene_vehicle_group group;
            read(group, as_xml);
            c_scene_vehicle_body& body = *group.bodies.get(0);
            // Takes blocks from the end until the body is empty, so kept[0] is the last block of
            // the body. The record is taken at the same moment and shares the index.
            while (!body.components.empty())
            {
                kept.emplace_back(body.detach_component(body.components.size() - 1));
                records.push_back(record_of(*kept.back()));
            }
        }
        // Deletes 120 of the 240 blocks, leaving each survivor beside memory that was given back.
        for (std::size_t i = 1; i < kept.size(); i += 2)
            kept[i].reset();
        const auto expect_kept_whole = [&] {
            for (std::size_t i = 0; i < kept.size(); i += 2)
                EXPECT_EQ(record_of(*kept[i]), records[i]) << i;
        };
        {
            // One read in each format while the kept blocks live, then both groups are destroyed
            // before the last read, so freed memory can be taken up twice.
            c_scene_vehicle_group later;
            c_scene_vehicle_group latest;
            read(later, !as_xml);
            read(latest, as_xml);
            expect_kept_whole();
        }
        c_scene_vehicle_group last;
        read(last, as_xml);
        expect_kept_whole();
    }
}
