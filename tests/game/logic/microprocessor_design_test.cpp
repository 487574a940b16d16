/*
 * Exercises a microprocessor design from editing to its block in the world. The helpers fill a
 * design and pass it through XML or binary, and the XML text then serves as the measure of whether
 * two designs are equal. The tests go on to IO nodes and the bridges that carry them, where ids
 * are turned into links by resolve_links, and then to the voxels, surfaces and ports built from
 * the footprint. The last ones cover mirroring, the symbol preview and the workshop file.
 */
#include "game/logic/microprocessor_definition.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/block_rotation.h"

#include "support/document_text.h"
#include "support/largest_allocation.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using context_t = vehicle_serialise_context;

// Reading and writing use the same flags, so a reader expects just the parts that a writer put in.
context_t file_context()
{
    context_t context;
    context.flags = context_t::flag_structure | context_t::flag_runtime_state;
    return context;
}

// A node with no behaviour of its own, for tests that care about nothing but ids and which list a
// node is in.
struct plain_node : c_microprocessor_component_base
{
    uint32_t get_type() const override { return 0; }
};

// The node is allocated here and handed to a list through push_back_owned, which takes it over.
plain_node* node_with_id(uint32_t id)
{
    plain_node* node = new plain_node;
    node->id = id;
    return node;
}

// A design with two IO nodes whose bridges are wired in to out, a symbol and every
// counter set.
void fill(microprocessor_definition& d)
{
    d.name = mm_string("Pump control");
    // The < has to be escaped in XML and come back as it was.
    d.description = mm_string("Starts the pump < 3 m");
    d.width = 3;
    d.length = 2;
    microprocessor_io_node& in = d.add_io_node();
    in.node.position = {2, 0, 1};
    microprocessor_io_node& out = d.add_io_node();
    out.node.label = mm_string("Level");
    out.node.mode = logic_node_mode_output;
    out.built_slot_index = 4;
    // add_io_node made an input bridge, so the change of mode needs a rebuild. The new bridge
    // takes id 3, after 1 and 2, and has to exist before its input is wired on the next line.
    d.rebuild_io_bridge(out);
    out.bridge->inputs.get(0)->component_id = in.component_id;
    out.bridge->pos = {1.5f, -2.0f};
    // Differs from the bridge counter, which stands at 3, so that both counters have to be saved.
    d.id_counter_node = 7;
    d.transform_index = 3;
    // The first and last rows of the symbol are set, so a row lost at either end would show.
    d.symbol[0] = 0x8001;
    d.symbol[15] = 0xffffffffu;
}

// The 1 opens the document for writing and the 0 in the reader below opens it for reading. Both
// directions go through the same serialise call.
std::string xml_text(microprocessor_definition& d)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "microprocessor", false,
                             [&](mm_document& dd, mm_xml_node* n) { d.serialise(file_context(), dd, n); });
    return xml_of(doc);
}

// False when the text can't be parsed or when the document reports a failure while the design is
// read.
bool read_xml_text(const std::string& text, microprocessor_definition& d)
{
    mm_document doc(mm_document_xml, 0);
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "microprocessor", false,
                             [&](mm_document& dd, mm_xml_node* n) { d.serialise(file_context(), dd, n); });
    return !doc.failed();
}

// The binary form has no element to write into, so the node argument is null.
std::vector<uint8_t> binary_bytes(microprocessor_definition& d)
{
    mm_document doc(mm_document_binary, 1);
    d.serialise(file_context(), doc, nullptr);
    return bytes_of(doc);
}

bool read_binary_bytes(const std::vector<uint8_t>& bytes, microprocessor_definition& d)
{
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer_of(bytes));
    d.serialise(file_context(), doc, nullptr);
    // Bytes left over count as a failure too: a reader that skipped a field at the end would
    // otherwise pass.
    return !doc.failed() && doc.stream->remaining == 0;
}

// Plain rows of x, y, z and flags, in list order, so that two designs can be compared with one
// check.
std::vector<std::vector<int>> voxel_cells(const microprocessor_definition& d)
{
    std::vector<std::vector<int>> out;
    for (const component_voxel_definition& v : d.voxels)
        out.push_back({v.position.x, v.position.y, v.position.z, int(v.flags)});
    return out;
}

// Position, face, turn and kind of every surface of a list.
std::vector<std::vector<int>> surface_rows(const mm_queue_owned<component_surface_definition>& list)
{
    std::vector<std::vector<int>> out;
    for (const component_surface_definition* s : list)
        out.push_back({s->position.x, s->position.y, s->position.z, s->orientation, s->rotation, s->shape});
    return out;
}

} // namespace

TEST(microprocessor_design, a_file_is_written_again_byte_for_byte_in_xml_and_binary)
{
    microprocessor_definition made;
    fill(made);

    const std::string xml = xml_text(made);
    microprocessor_definition from_xml;
    from_xml.reset();
    ASSERT_TRUE(read_xml_text(xml, from_xml));
    EXPECT_EQ(xml_text(from_xml), xml);
    // fill sets no description on its IO nodes, so this is the text that a new one starts with.
    EXPECT_EQ(from_xml.nodes.get(0)->node.description.c_str(), std::string("The input signal to be processed."));

    const std::vector<uint8_t> bytes = binary_bytes(made);
    microprocessor_definition from_binary;
    from_binary.reset();
    ASSERT_TRUE(read_binary_bytes(bytes, from_binary));
    EXPECT_EQ(binary_bytes(from_binary), bytes);
    // The byte comparison alone would miss a field that the binary form leaves out both times.
    // Comparing the XML of the original and of the copy shows it.
    EXPECT_EQ(xml_text(from_binary), xml);

    // Equal counters leave the second one out; without it the reader takes the first.
    made.id_counter_node = made.id_counter;
    const std::string equal = xml_text(made);
    EXPECT_EQ(equal.find("id_counter_node"), std::string::npos);
    microprocessor_definition reread;
    reread.reset();
    ASSERT_TRUE(read_xml_text(equal, reread));
    EXPECT_EQ(reread.id_counter_node, 3u);
    // Without width or length the saved default 0 holds, not a new design's 2.
    EXPECT_EQ(reread.width, 3u);
    // This design isn't reset first, so the zeros below replace the footprint it was constructed
    // with.
    microprocessor_definition bare;
    ASSERT_TRUE(read_xml_text("<microprocessor/>", bare));
    EXPECT_EQ(bare.width, 0u);
    EXPECT_EQ(bare.length, 0u);
}

TEST(microprocessor_design, forged_footprints_read_as_the_largest_the_block_lays_out)
{
    microprocessor_definition made;
    const std::string base = xml_text(made);
    // The sizes are texts because they are pasted into the XML, and the last two fields are what
    // the reader should make of them.
    struct case_t
    {
        const char* width;
        const char* length;
        uint32_t want_width;
        uint32_t want_length;
    };
    // Sizes above 32 come back as 32, while 0, 1, 7 and 32 stay as they are. The two sides are
    // limited independently.
    for (const case_t& c : {case_t{"4294967295", "7", 32, 7}, case_t{"33", "4000000000", 32, 32},
                            case_t{"32", "0", 32, 0}, case_t{"1", "1", 1, 1}})
    {
        SCOPED_TRACE(std::string(c.width) + " x " + c.length);
        microprocessor_definition read;
        std::string forged = base;
        // 9 and 10 are the lengths of width="2" and length="2". If a new design were no longer 2
        // by 2, find would return npos and replace would throw, so the test could not pass by
        // accident.
        forged.replace(forged.find("width=\"2\""), 9, std::string("width=\"") + c.width + "\"");
        forged.replace(forged.find("length=\"2\""), 10, std::string("length=\"") + c.length + "\"");
        ASSERT_TRUE(read_xml_text(forged, read));
        EXPECT_EQ(read.width, c.want_width);
        EXPECT_EQ(read.length, c.want_length);
    }

    // The binary form: the width follows the two texts.
    made.width = 0xffffffffu;
    made.length = 0xffffffffu;
    const std::vector<uint8_t> bytes = binary_bytes(made);
    // Created before the read, so that the allocations made by reading and by building the shape
    // are both measured.
    test_largest_allocation largest;
    microprocessor_definition read;
    ASSERT_TRUE(read_binary_bytes(bytes, read));
    EXPECT_EQ(read.width, 32u);
    EXPECT_EQ(read.length, 32u);
    read.build_block_shape();
    // One voxel for each cell of the limited footprint: 32 * 32 = 1024.
    EXPECT_EQ(read.voxels.size(), 32u * 32u);
    // The size check is skipped where allocations can't be measured.
    if (test_largest_allocation::available())
    {
        EXPECT_LT(largest.largest(), 1u << 20);
    }
}

TEST(microprocessor_design, io_nodes_get_ids_in_turn_and_copy_keeps_everything)
{
    microprocessor_definition d;
    EXPECT_EQ(d.nodes.size(), 0u);
    microprocessor_io_node& first = d.add_io_node();
    microprocessor_io_node& second = d.add_io_node();
    EXPECT_EQ(first.id, 1u);
    EXPECT_EQ(second.id, 2u);
    // IO nodes and bridges are numbered by separate counters. Here they run in step, and the loop
    // below finds bridge ids 1 and 2 as well.
    EXPECT_EQ(d.id_counter_node, 2u);
    EXPECT_EQ(std::string(second.node.label.c_str()), "Input");
    EXPECT_EQ(second.node.mode, logic_node_mode_input);
    EXPECT_EQ(second.node.type, 0);
    ASSERT_EQ(d.group.bridges.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const c_microprocessor_component_base* bridge = d.group.bridges.get(i);
        EXPECT_EQ(bridge->id, i + 1);
        EXPECT_EQ(bridge->get_type(), 0u);
        EXPECT_TRUE(bridge->is_input_bridge());
        EXPECT_EQ(bridge->pos.x, 0.0f);
        EXPECT_EQ(bridge->pos.y, 0.0f);
        EXPECT_EQ(d.nodes.get(i)->component_id, i + 1);
        EXPECT_EQ(d.nodes.get(i)->bridge, bridge);
    }

    microprocessor_definition source;
    fill(source);
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        SCOPED_TRACE(format);
        microprocessor_definition copy;
        // The target already has an IO node and a symbol row that the source leaves empty. If
        // copy_from merged instead of replacing, either would show up in the XML.
        copy.add_io_node();
        copy.symbol[3] = 1;
        mm_document scratch(format, 1);
        copy.copy_from(source, scratch);
        EXPECT_EQ(xml_text(copy), xml_text(source));
    }
}

TEST(microprocessor_design, a_new_bridge_takes_the_old_ones_place_and_unwires_its_readers)
{
    microprocessor_definition d;
    microprocessor_io_node& in = d.add_io_node();
    microprocessor_io_node& out = d.add_io_node();
    out.node.mode = logic_node_mode_output;
    d.rebuild_io_bridge(out);
    in.bridge->pos = {2.0f, 3.0f};
    // Taken after the output's bridge was rebuilt. It stays valid below because the next rebuild
    // replaces the input's bridge and leaves the output's alone.
    c_microprocessor_logic_node_input* reader = out.bridge->inputs.get(0);
    reader->component_id = in.component_id;
    // Turns the stored id into a pointer to the bridge. The rebuild below has to clear both the id
    // and the pointer.
    d.resolve_links();
    ASSERT_NE(reader->get_link(), nullptr);

    // On/off to number: an f32 input bridge with a new id where the old one stood.
    in.node.type = 1;
    d.rebuild_io_bridge(in);
    // Ids 1 and 2 went to the first two bridges and 3 to the rebuilt output, so the replacement
    // gets 4. Ids are not reused.
    EXPECT_EQ(in.component_id, 4u);
    EXPECT_EQ(in.bridge->get_type(), 2u);
    EXPECT_EQ(in.bridge->pos.x, 2.0f);
    EXPECT_EQ(in.bridge->pos.y, 3.0f);
    EXPECT_EQ(reader->component_id, 0u);
    EXPECT_EQ(reader->get_link(), nullptr);
    EXPECT_EQ(d.find_node(1), nullptr);
    EXPECT_EQ(d.group.bridges.size(), 2u);

    // Each data kind and direction has its bridge; the network kinds have none.
    struct case_t
    {
        int32_t mode;
        int32_t type;
        int32_t bridge;
    };
    for (const case_t& c : {case_t{1, 0, 0}, case_t{0, 0, 1}, case_t{1, 1, 2}, case_t{2, 1, 3}, case_t{1, 5, 4},
                            case_t{0, 5, 5}, case_t{1, 6, 6}, case_t{0, 6, 7}, case_t{1, 7, 8}, case_t{0, 7, 9},
                            case_t{1, 2, -1}, case_t{0, 3, -1}, case_t{1, 4, -1}, case_t{0, 8, -1}})
    {
        // The caller owns the bridge it gets, so the pointer is held here and freed at the end of
        // the round.
        std::unique_ptr<c_microprocessor_component_base> bridge(make_io_bridge(c.mode, c.type));
        EXPECT_EQ(bridge ? int32_t(bridge->get_type()) : -1, c.bridge) << c.mode << ", " << c.type;
    }
    out.node.type = 3;
    d.rebuild_io_bridge(out);
    EXPECT_EQ(out.component_id, 0u);
    EXPECT_EQ(out.bridge, nullptr);
    EXPECT_EQ(d.group.bridges.size(), 1u);
    // Type 3 has no bridge, so the old one goes, nothing takes its place and no id is used up.
    EXPECT_EQ(d.id_counter, 4u);
}

TEST(microprocessor_design, nodes_are_found_and_removed_by_id)
{
    microprocessor_definition d;
    d.group.nodes.push_back_owned(node_with_id(1));
    d.group.nodes.push_back_owned(node_with_id(2));
    d.group.nodes.push_back_owned(node_with_id(1));
    microprocessor_io_node& io_node = d.add_io_node();
    // The id is changed on the bridge itself, so the IO node's component_id has to be changed to
    // match or the two would lose each other.
    d.group.bridges.get(0)->id = 3;
    io_node.component_id = 3;
    // Moved past the ids given by hand, so that bridges added later don't collide with them.
    d.id_counter = 10;
    d.group.bridges.push_back_owned(node_with_id(1));
    c_microprocessor_component_base* bridge = d.group.bridges.get(0);

    // Id 1 is held by two nodes and one bridge. The search returns the first node, so nodes come
    // before bridges.
    EXPECT_EQ(d.find_node(1), d.group.nodes.get(0));
    EXPECT_EQ(d.find_node(3), bridge);
    EXPECT_EQ(d.find_node(4), nullptr);

    // An output bridge reading bridge 3, and one in a nested group reading it from outside.
    microprocessor_io_node& out = d.add_io_node();
    out.node.mode = logic_node_mode_output;
    d.rebuild_io_bridge(out);
    out.bridge->inputs.get(0)->component_id = 3;
    c_microprocessor_component_group* nested = new c_microprocessor_component_group;
    d.group.groups.push_back_owned(nested);
    nested->bridges.push_back_owned(make_io_bridge(logic_node_mode_input, 0));
    nested->bridges.get(0)->inputs.get(0)->component_id = 3;
    // The nested bridge names an id of the outer group, and resolving the links from the design
    // finds it there.
    d.resolve_links();
    EXPECT_EQ(io_node.bridge, bridge);
    ASSERT_NE(nested->bridges.get(0)->inputs.get(0)->get_link(), nullptr);

    // Removes every holder of the id: both nodes and the plain one among the bridges. That leaves
    // node 2, and bridge 3 with the output's bridge.
    d.remove_node_id(1);
    ASSERT_EQ(d.group.nodes.size(), 1u);
    EXPECT_EQ(d.group.nodes.get(0)->id, 2u);
    EXPECT_EQ(d.group.bridges.size(), 2u);
    EXPECT_EQ(d.find_node(1), nullptr);

    // The optional list records each input that was unwired together with the id it read, which is
    // enough to wire it again. The outer group's reader comes first, then the nested one.
    mm_queue<microprocessor_unwired_input> undo;
    d.remove_node_id(3, &undo);
    // The IO node stays in the design and its bridge pointer is cleared, so it doesn't point at a
    // removed bridge.
    EXPECT_EQ(io_node.bridge, nullptr);
    EXPECT_EQ(d.group.input_bridges.size(), 0u);
    ASSERT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo.get(0).port, out.bridge->inputs.get(0));
    EXPECT_EQ(undo.get(0).component_id, 3u);
    EXPECT_EQ(undo.get(1).port, nested->bridges.get(0)->inputs.get(0));
    for (const microprocessor_unwired_input& entry : undo)
    {
        EXPECT_EQ(entry.port->component_id, 0u);
        EXPECT_EQ(entry.port->get_link(), nullptr);
    }
}

TEST(microprocessor_design, the_block_shape_follows_the_footprint)
{
    microprocessor_definition one;
    one.width = 1;
    one.length = 1;
    one.build_block_shape();
    EXPECT_EQ(voxel_cells(one), (std::vector<std::vector<int>>{{0, 0, 0, 1}}));
    // Bottom, top, -z, +z, -x, +x; the bottom is of the kind 1, the rest 0.
    EXPECT_EQ(surface_rows(one.surfaces), (std::vector<std::vector<int>>{{0, 0, 0, 3, 0, 1},
                                                                          {0, 0, 0, 2, 0, 0},
                                                                          {0, 0, 0, 5, 0, 0},
                                                                          {0, 0, 0, 4, 0, 0},
                                                                          {0, 0, 0, 1, 0, 0},
                                                                          {0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(surface_rows(one.buoyancy_surfaces), (std::vector<std::vector<int>>{{0, 0, 0, 3, 0, 1}}));
    for (const component_surface_definition* s : one.surfaces)
        EXPECT_TRUE(s->is_connecting());

    // An empty footprint has no cells and so no surfaces beside them.
    for (uint32_t w : {0u, 3u})
    {
        microprocessor_definition empty;
        empty.width = w;
        empty.length = 3 - w;
        empty.build_block_shape();
        EXPECT_EQ(empty.voxels.size(), 0u);
        EXPECT_EQ(empty.surfaces.size(), 0u);
        EXPECT_EQ(empty.buoyancy_surfaces.size(), 0u);
    }

    microprocessor_definition wide;
    wide.width = 2;
    wide.length = 3;
    wide.build_block_shape();
    EXPECT_EQ(wide.voxels.size(), 6u);
    // Two by three cells have 6 bottoms, 6 tops and 2 * (2 + 3) = 10 outer sides. Faces between
    // neighbouring cells are left out, and the buoyancy list holds the 6 bottoms.
    EXPECT_EQ(wide.surfaces.size(), 22u);
    EXPECT_EQ(wide.buoyancy_surfaces.size(), 6u);

    // Ports: only IO nodes on layer 0 inside the footprint, each on a cell of its own.
    microprocessor_definition ports;
    ports.width = 2;
    ports.length = 2;
    struct case_t
    {
        mm_vec3_s32 position;
        bool free;
    };
    // In order: a free cell, two nodes that share a cell and so block each other, one past the
    // width, one on layer 1 and one at a negative x.
    const case_t cases[] = {{{1, 0, 1}, true},  {{0, 0, 0}, false}, {{0, 0, 0}, false},
                            {{2, 0, 0}, false}, {{0, 1, 0}, false}, {{-1, 0, 0}, false}};
    for (const case_t& c : cases)
    {
        microprocessor_io_node& io_node = ports.add_io_node();
        io_node.node.position = c.position;
        io_node.node.type = 1;
        io_node.node.orientation = 3;
        io_node.node.flags = 7;
    }
    // Runs after all the nodes are in place, so that the first of the two sharing a cell is
    // refused as well. A node doesn't count as its own neighbour, or the first case would fail.
    for (uint32_t i = 0; i < ports.nodes.size(); ++i)
        EXPECT_EQ(ports.is_cell_free_for_node(*ports.nodes.get(i)), cases[i].free) << i;
    ports.build_block_shape();
    ASSERT_EQ(ports.logic_nodes.size(), 1u);
    const component_logic_node_definition& port = ports.logic_nodes.get(0);
    EXPECT_EQ(std::string(port.label.c_str()), "Input");
    EXPECT_EQ(port.position.x, 1);
    EXPECT_EQ(port.position.z, 1);
    EXPECT_EQ(port.type, 1);
    // The IO node was given orientation 3 and flags 7. The port takes its label, position and type
    // but has 0 for these two.
    EXPECT_EQ(port.orientation, 0);
    EXPECT_EQ(port.flags, 0u);
}

TEST(microprocessor_design, mirroring_follows_the_flags_whatever_the_order)
{
    microprocessor_definition d;
    d.width = 3;
    d.length = 1;
    // Flag 1 mirrors x: the cells at 0, 1 and 2 go to 0, -1 and -2, and the cell at the origin
    // stays where it is.
    d.transform_index = 1;
    d.build_block_shape();
    std::vector<int> xs;
    for (const component_voxel_definition& v : d.voxels)
        xs.push_back(v.position.x);
    EXPECT_EQ(xs, (std::vector<int>{0, -1, -2}));

    // The +x face of the last cell is now the -x face at x = -2.
    bool found = false;
    for (const component_surface_definition* s : d.surfaces)
        found |= s->position.x == -2 && s->orientation == 1;
    EXPECT_TRUE(found);

    // Any route of flag changes ends at the shape built directly with the last flags.
    microprocessor_definition shifted;
    shifted.width = 3;
    shifted.length = 2;
    shifted.add_io_node().node.position = {2, 0, 1};
    shifted.build_block_shape();
    // The shape is built once and then taken through 5, 2, 7 and 6. If a change were applied on
    // top of the last one without undoing it, the result would differ from the shape built
    // directly with 6.
    for (uint8_t flags : {uint8_t(5), uint8_t(2), uint8_t(7), uint8_t(6)})
        shifted.set_mirror_flags(flags);
    EXPECT_EQ(shifted.transform_index, 6);
    microprocessor_definition direct;
    direct.width = 3;
    direct.length = 2;
    direct.add_io_node().node.position = {2, 0, 1};
    direct.transform_index = 6;
    direct.build_block_shape();
    EXPECT_EQ(voxel_cells(shifted), voxel_cells(direct));
    EXPECT_EQ(surface_rows(shifted.surfaces), surface_rows(direct.surfaces));
    EXPECT_EQ(surface_rows(shifted.buoyancy_surfaces), surface_rows(direct.buoyancy_surfaces));
    ASSERT_EQ(direct.logic_nodes.size(), 1u);
    // The port placed at z = 1 ends at -1, so ports are mirrored along with the voxels and
    // surfaces.
    EXPECT_EQ(direct.logic_nodes.get(0).position.z, -1);
    EXPECT_EQ(shifted.logic_nodes.get(0).position.z, -1);
    // A mirrored surface has to face the way its orientation says: the direction index worked out
    // from its normal must be the orientation again.
    for (const component_surface_definition* s : direct.surfaces)
    {
        mm_vec3_s32 n = s->get_normal();
        EXPECT_EQ(voxel_index_from_direction(n), uint32_t(s->orientation));
    }
}

TEST(microprocessor_design, the_symbol_preview_shows_each_bit_inside_a_border)
{
    microprocessor_definition d;
    d.symbol[0] = 0x1;
    d.symbol[5] = 0x8004;
    // Sets all 32 bits of the last row. The preview shows the low 16, so the upper half must not
    // spill into the border.
    d.symbol[15] = 0xffffffffu;
    const auto data = d.build_symbol_preview_data();
    // A grid of 18 by 18 quads, 16 for the bits and one of border at either end: 324 quads with 4
    // vertices and 6 indices each.
    ASSERT_EQ(data.vertex_count, 1296u);
    ASSERT_EQ(data.index_count, 1944u);
    const auto* v = reinterpret_cast<const mm_vf_pos_clr_normal*>(data.vertices.data);
    for (uint32_t k = 0; k < 18; ++k)
    {
        for (uint32_t i = 0; i < 18; ++i)
        {
            const uint32_t quad = k * 18 + i;
            const bool inner = i >= 1 && i <= 16 && k >= 1 && k <= 16;
            // Quad (i, k) shows bit i - 1 of row k - 1. Bit 2 of symbol[5] is therefore the quad
            // at i = 3, k = 6, number 6 * 18 + 3 = 111.
            const bool on = inner && (d.symbol[k - 1] >> (i - 1) & 1u);
            for (uint32_t c = 0; c < 4; ++c)
            {
                const mm_vf_pos_clr_normal& vertex = v[quad * 4 + c];
                ASSERT_EQ(vertex.color, on ? 0xffdcdcdcu : 0xff808080u) << i << ", " << k;
                ASSERT_EQ(vertex.ny, 1.0f);
                ASSERT_EQ(vertex.z, 0.0f);
            }
            // The grid is centred on the origin: the first quad starts at -0.5, and with k = 17
            // the upper edge is 18 / 18 - 0.5 = 0.5.
            EXPECT_FLOAT_EQ(v[quad * 4].x, float(i) / 18 - 0.5f);
            EXPECT_FLOAT_EQ(v[quad * 4 + 2].y, float(k + 1) / 18 - 0.5f);
        }
    }
    const auto* indices = reinterpret_cast<const uint16_t*>(data.indices.data);
    // The last quad is number 323, so its indices start at 323 * 6 = 1938 and its vertices at 323
    // * 4 = 1292. The first and third index are that base plus 1 and plus 3.
    EXPECT_EQ(indices[1938], 1293);
    EXPECT_EQ(indices[1940], 1295);
}

TEST(microprocessor_design, previews_are_requested_once_and_given_back)
{
    // Declared outside the block so that it outlives the design, whose destructor queues one more
    // entry for the preview it gives back.
    c_resource_manager_deferred resources;
    {
        microprocessor_definition d;
        d.prepare_symbol_preview(resources);
        ASSERT_FALSE(d.symbol_preview.empty());
        c_resource_handle first = d.symbol_preview;
        // A changed symbol keeps the preview object and uploads its contents again.
        d.symbol[2] = 4;
        d.prepare_symbol_preview(resources);
        EXPECT_EQ(d.symbol_preview.object, first.object);
        // One creation and two uploads of vertices and indices.
        EXPECT_EQ(resources.queued_count(), 5u);
    }
    EXPECT_EQ(resources.queued_count(), 6u);
}

using microprocessor_design_files = test_user_files;

TEST_F(microprocessor_design_files, the_workshop_file_holds_the_design_file)
{
    microprocessor_definition d;
    fill(d);
    const std::u16string written = d.write_workshop_file(files, mm_string("upload"), mm_string("microcontroller.xml"));
    ASSERT_FALSE(written.empty());
    mm_string path;
    path.assign_wstring(written);
    // rfind with position 0 tests whether the path begins with the temporary folder.
    EXPECT_EQ(std::string(path.c_str()).rfind(temp + "/", 0), 0u);
    EXPECT_NE(std::string(path.c_str()).find("/upload/microcontroller.xml"), std::string::npos);
    // Opened as binary so that line ends reach the reader as they were written.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    microprocessor_definition read;
    read.reset();
    ASSERT_TRUE(read_xml_text(text.str(), read));
    EXPECT_EQ(xml_text(read), xml_text(d));

    // A folder that leaves the staging folder is refused.
    EXPECT_TRUE(d.write_workshop_file(files, mm_string(".."), mm_string("x.xml")).empty());
}
