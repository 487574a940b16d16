/*
 * Checks that a group of bridges and nested groups survives saving and loading, in XML and in
 * binary. Small helpers turn a group into text or bytes and back, and the readers report a failed
 * read as false. fill builds the sample design that several tests save and load again, while
 * others hand-build input with unknown types, forged counts or extreme nesting. Links are stored
 * as component ids, so a loaded group needs refresh before it is evaluated.
 */
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

#include "support/largest_allocation.h"
#include "support/component_records.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

constexpr uint32_t group_file_flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;

std::string write_xml(c_microprocessor_component_group& group, uint32_t flags)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "group", false,
                             [&](mm_document& d, mm_xml_node* n) { group.serialise(test_context(flags), d, n); });
    mm_string out;
    doc.to_string(out, true);
    return std::string(out.c_str(), out.length);
}

// False when the text does not parse or the read failed.
bool read_xml(const std::string& text, c_microprocessor_component_group& group, uint32_t flags)
{
    mm_document doc(mm_document_xml, 0);
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "group", false,
                             [&](mm_document& d, mm_xml_node* n) { group.serialise(test_context(flags), d, n); });
    return !doc.failed();
}

std::string write_binary(c_microprocessor_component_group& group, uint32_t flags)
{
    mm_document doc(mm_document_binary, 1);
    group.serialise(test_context(flags), doc, nullptr);
    mm_byte_buffer out;
    doc.to_buffer(out);
    return std::string(reinterpret_cast<const char*>(out.data), out.size);
}

// True when the bytes held the whole group.
bool read_binary(const std::string& bytes, c_microprocessor_component_group& group, uint32_t flags)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    // memcpy must not be given a null pointer even for zero bytes, and an empty buffer may have
    // one. The truncation test starts with this empty case.
    if (!bytes.empty())
        std::memcpy(buffer.data, bytes.data(), bytes.size());
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer);
    group.serialise(test_context(flags), doc, nullptr);
    // Both halves are needed: failed() catches a read that ran short or met bad data, and
    // remaining catches bytes left over after a group that read well.
    return !doc.failed() && doc.stream->remaining == 0;
}

// A group's structure up to its lists: id, pos and an empty description.
std::string group_head()
{
    // Comes to 24 bytes: 4 for the id, 8 for the position and 12 zeros for the description.
    // Callers append a 32-bit node count, a 32-bit bridge count and a 16-bit group count.
    std::string s;
    append_bytes<uint32_t>(s, 1);
    append_bytes<float>(s, 0);
    append_bytes<float>(s, 0);
    append_bytes<uint32_t>(s, 0);
    append_bytes<uint16_t>(s, 0);
    append_bytes<uint16_t>(s, 0);
    append_bytes<uint16_t>(s, 0);
    append_bytes<uint16_t>(s, 0);
    return s;
}

// One bridge of each kind, wired in pairs, with values, and a nested group of two.
void fill(c_microprocessor_component_group& root)
{
    root.id = 1;
    root.description.name = mm_string("root");
    root.description.add_input("In", 0, false);
    for (uint32_t type = 0; type < 10; ++type)
    {
        c_microprocessor_component_base* b = create_microprocessor_bridge(type);
        ASSERT_NE(b, nullptr);
        b->id = 10 + type;
        b->pos = {float(type), 0.5f};
        // Odd types are outputs and take the even type before them: type 3 has id 13 and reads
        // from 10 + 3 - 1 = 12, the number input.
        if (b->is_output_bridge())
            b->inputs.get(0)->component_id = 10 + type - 1;
        root.bridges.push_back(b);
    }
    // Bridges were pushed in type order, so the index equals the type, and each static cast below
    // must name the class of that type.
    auto& bool_in = *static_cast<c_microprocessor_component_bridge_bool_input*>(root.bridges.get(0));
    bool_in.in1.value = true;
    bool_in.in1.disabled = true;
    static_cast<c_microprocessor_component_bridge_f32_output*>(root.bridges.get(3))->out1.value = -2.25f;
    auto& composite = *static_cast<c_microprocessor_component_bridge_composite_input*>(root.bridges.get(4));
    // 6 is binary 110, so bits 1 and 2 are on. The floats in this design, such as -2.25 and 1.5,
    // are exact in binary and can be compared for equality after a trip through text.
    composite.out1.value.bools = 6;
    composite.out1.value.values[2] = 1.5f;
    static_cast<c_microprocessor_component_bridge_audio_input*>(root.bridges.get(8))->in1.value.resize(4);

    c_microprocessor_component_group* inner = new c_microprocessor_component_group;
    inner->id = 30;
    inner->pos = {-1.0f, 2.0f};
    auto* inner_in = static_cast<c_microprocessor_component_bridge_f32_input*>(create_microprocessor_bridge(2));
    inner_in->id = 31;
    // Crosses the group border: 12 is the root's number input, so a value runs 12 -> 31 -> 32.
    inner_in->in1.component_id = 10 + 2;
    inner_in->in1.value = 4.0f;
    auto* inner_out = static_cast<c_microprocessor_component_bridge_f32_output*>(create_microprocessor_bridge(3));
    inner_out->id = 32;
    inner_out->in1.component_id = 31;
    inner->bridges.push_back(inner_in);
    inner->bridges.push_back(inner_out);
    root.groups.push_back(inner);
}

} // namespace

TEST(microprocessor_group_files, the_bridge_factory_makes_the_ten_kinds)
{
    for (uint32_t type = 0; type < 12; ++type)
    {
        // No group takes these bridges, so the unique_ptr frees each one at the end of its pass.
        std::unique_ptr<c_microprocessor_component_base> b(create_microprocessor_bridge(type));
        if (type >= 10)
        {
            EXPECT_EQ(b, nullptr) << type;
            continue;
        }
        ASSERT_NE(b, nullptr) << type;
        EXPECT_EQ(b->get_type(), type);
        EXPECT_TRUE(b->is_bridge());
        EXPECT_EQ(b->is_input_bridge(), type % 2 == 0);
        EXPECT_EQ(b->is_output_bridge(), type % 2 == 1);
        ASSERT_EQ(b->inputs.size(), 1u);
        ASSERT_EQ(b->outputs.size(), 1u);
        // Two types share a kind, input first, so type / 2 picks it: 6 and 7 both give index 3,
        // video.
        const e_logic_node_type kinds[] = {logic_node_type_on_off, logic_node_type_number, logic_node_type_composite,
                                           logic_node_type_video, logic_node_type_audio};
        EXPECT_EQ(b->inputs.get(0)->get_data_type(), kinds[type / 2]);
        EXPECT_EQ(b->outputs.get(0)->get_data_type(), kinds[type / 2]);
        EXPECT_EQ(b->inputs.get(0)->owner, b.get());
        EXPECT_EQ(b->outputs.get(0)->index, 0u);
    }
    // No node kind is built yet beyond the catalogue's range either.
    EXPECT_EQ(create_microprocessor_node(60), nullptr);
    EXPECT_EQ(create_microprocessor_node(0xffffffffu), nullptr);
}

// Compares the first and the last XML text, so a written field lost in either format shows up as a
// difference. The audio count is checked apart, because it is expected to change from 4 to 0.
TEST(microprocessor_group_files, a_design_goes_xml_to_binary_to_xml_unchanged)
{
    c_microprocessor_component_group made;
    fill(made);
    const std::string xml = write_xml(made, group_file_flags);
    // This is bridge 10, on and disabled at once, and both must be stored. The next check is
    // bridge 11, whose input shows its link and no other attribute.
    EXPECT_NE(xml.find("<in1 disabled=\"true\" v=\"true\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<in1 component_id=\"10\"/>"), std::string::npos) << xml;

    c_microprocessor_component_group from_xml;
    ASSERT_TRUE(read_xml(xml, from_xml, group_file_flags));
    c_microprocessor_component_group from_binary;
    ASSERT_TRUE(read_binary(write_binary(from_xml, group_file_flags), from_binary, group_file_flags));
    EXPECT_EQ(write_xml(from_binary, group_file_flags), xml);
    // Audio values start empty after a load.
    EXPECT_EQ(static_cast<c_microprocessor_component_bridge_audio_input*>(from_binary.bridges.get(8))->in1.value.count,
              0u);

    // The read design runs: the nested group's bridges pass the root's number bridge on.
    from_binary.refresh();
    // The number input with id 12. 8 differs from the 4 saved in the nested input, so finding 8 at
    // the nested output proves that it came over the links within this one evaluation.
    auto* root_in = static_cast<c_microprocessor_component_bridge_f32_input*>(from_binary.bridges.get(2));
    root_in->in1.value = 8.0f;
    evaluate_microprocessor_group(from_binary, nullptr);
    auto* inner_out =
        static_cast<c_microprocessor_component_bridge_f32_output*>(from_binary.groups.get(0)->bridges.get(1));
    EXPECT_EQ(inner_out->out1.value, 8.0f);
}

TEST(microprocessor_group_files, unknown_types_are_skipped_in_xml_and_fail_binary)
{
    // Bridge 5 asks for node 3 and bridge 6 for bridge 4, whose types the factories do not make.
    // Skipping them must not stop the read, and both wires end up without a source.
    const char* xml = "<group><components><c type=\"60\"><object id=\"3\"/></c></components>"
                      "<components_bridge><c type=\"10\"><object id=\"4\"/></c>"
                      "<c type=\"1\"><object id=\"5\"><in1 component_id=\"3\"/></object></c>"
                      "<c type=\"1\"><object id=\"6\"><in1 component_id=\"4\"/></object></c></components_bridge></group>";
    c_microprocessor_component_group group;
    ASSERT_TRUE(read_xml(xml, group, group_file_flags));
    EXPECT_TRUE(group.nodes.empty());
    ASSERT_EQ(group.bridges.size(), 2u);
    group.refresh();
    EXPECT_EQ(group.bridges.get(0)->inputs.get(0)->get_link(), nullptr);
    EXPECT_EQ(group.bridges.get(1)->inputs.get(0)->get_link(), nullptr);
    EXPECT_EQ(group.output_bridges.size(), 2u);

    // In binary an unknown type ends the read: the size of what follows is not known.
    std::string bridge_body;
    append_bytes<uint32_t>(bridge_body, 4);
    append_bytes<float>(bridge_body, 0);
    append_bytes<float>(bridge_body, 0);
    // 21 bytes in total: 4 for the id, 8 for the position and nine zeros. The last case of this
    // test shows that a type 1 bridge takes exactly this much.
    bridge_body.append(9, '\0');
    struct case_t
    {
        const char* what;
        std::string bytes;
    };
    std::string node_60 = group_head();
    append_bytes<uint32_t>(node_60, 1);
    append_bytes<uint32_t>(node_60, 60);
    node_60 += bridge_body;
    append_bytes<uint32_t>(node_60, 0);
    append_bytes<uint16_t>(node_60, 0);
    std::string bridge_10 = group_head();
    append_bytes<uint32_t>(bridge_10, 0);
    append_bytes<uint32_t>(bridge_10, 1);
    append_bytes<uint32_t>(bridge_10, 10);
    bridge_10 += bridge_body;
    append_bytes<uint16_t>(bridge_10, 0);
    for (const case_t& c : {case_t{"node type 60", node_60}, case_t{"bridge type 10", bridge_10}})
    {
        c_microprocessor_component_group read;
        EXPECT_FALSE(read_binary(c.bytes, read, vehicle_serialise_context::flag_structure)) << c.what;
        EXPECT_TRUE(read.nodes.empty()) << c.what;
        EXPECT_TRUE(read.bridges.empty()) << c.what;
    }
    // The same bytes with a known type read whole.
    std::string known = bridge_10;
    // The type follows the 24-byte head and two 4-byte counts, at 24 + 8 = 32. It is stored low
    // byte first, so changing that byte alone turns 10 into 1.
    const uint32_t type_at = uint32_t(group_head().size()) + 8;
    known[type_at] = 1;
    c_microprocessor_component_group read;
    EXPECT_TRUE(read_binary(known, read, vehicle_serialise_context::flag_structure));
    EXPECT_EQ(read.bridges.size(), 1u);
}

TEST(microprocessor_group_files, damaged_designs_fail_cleanly)
{
    test_largest_allocation largest;
    struct case_t
    {
        const char* what;
        std::string bytes;
    };
    std::string nodes_forged = group_head();
    append_bytes<uint32_t>(nodes_forged, 0xffffffffu);
    nodes_forged.append(256, '\0');
    std::string bridges_forged = group_head();
    append_bytes<uint32_t>(bridges_forged, 0);
    append_bytes<uint32_t>(bridges_forged, 0xffffffffu);
    // Type 0 is a bridge the factory makes, so these zeros could begin to read as bridges. The
    // empty-list check below asks that none is kept.
    bridges_forged.append(256, '\0');
    std::string groups_forged = group_head();
    append_bytes<uint32_t>(groups_forged, 0);
    append_bytes<uint32_t>(groups_forged, 0);
    append_bytes<uint16_t>(groups_forged, 0xffff);
    groups_forged.append(256, '\0');
    std::string level = group_head();
    append_bytes<uint32_t>(level, 0);
    append_bytes<uint32_t>(level, 0);
    // Each pass adds 34 bytes: a 32-byte level and a group count of 1. The innermost count is 0,
    // so the counts are honest and the depth is what must be refused. The whole comes to 100,000 *
    // 34 + 34 = 3,400,034 bytes.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
    {
        deep += level;
        append_bytes<uint16_t>(deep, 1);
    }
    deep += level;
    append_bytes<uint16_t>(deep, 0);
    for (const case_t& c : {case_t{"node count", nodes_forged}, case_t{"bridge count", bridges_forged},
                            case_t{"group count", groups_forged}, case_t{"nested 100,000 deep", deep}})
    {
        c_microprocessor_component_group read;
        EXPECT_FALSE(read_binary(c.bytes, read, vehicle_serialise_context::flag_structure)) << c.what;
        EXPECT_TRUE(read.nodes.empty()) << c.what;
        EXPECT_TRUE(read.bridges.empty()) << c.what;
    }
    if (test_largest_allocation::available())
    {
        // 16 << 20 is 16,777,216 bytes, well over the deepest input. Setting aside even one byte
        // for each of 0xffffffff entries would pass it.
        EXPECT_LT(largest.largest(), std::size_t(16) << 20);
    }

    std::string deep_xml = "<group>";
    for (int i = 0; i < 100000; ++i)
        deep_xml += "<groups><g>";
    for (int i = 0; i < 100000; ++i)
        deep_xml += "</g></groups>";
    deep_xml += "</group>";
    c_microprocessor_component_group from_xml;
    // False may come from the parser or from the group's read; either will do, as long as no
    // nested group is left.
    EXPECT_FALSE(read_xml(deep_xml, from_xml, group_file_flags));
    EXPECT_TRUE(from_xml.groups.empty());

    // A whole design cut at every byte.
    c_microprocessor_component_group made;
    fill(made);
    const std::string whole = write_binary(made, group_file_flags);
    // size stays below the full length, so each piece lacks at least its last byte, and size 0 is
    // the empty input. The full read after the loop shows that the cuts cause the failures.
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        c_microprocessor_component_group read;
        EXPECT_FALSE(read_binary(whole.substr(0, size), read, group_file_flags)) << size;
    }
    c_microprocessor_component_group read;
    EXPECT_TRUE(read_binary(whole, read, group_file_flags));
}

TEST(microprocessor_group_files, states_without_the_structure_keep_the_wiring)
{
    c_microprocessor_component_group made;
    fill(made);
    const std::string states = write_xml(made, vehicle_serialise_context::flag_runtime_state);
    EXPECT_EQ(states.find("component_id"), std::string::npos) << states;
    EXPECT_EQ(states.find("disabled"), std::string::npos) << states;

    c_microprocessor_component_group target;
    // The states carry no wiring, so the target gets the same design first. Two of its values are
    // then cleared to show that the read brings them back.
    fill(target);
    auto& bool_in = *static_cast<c_microprocessor_component_bridge_bool_input*>(target.bridges.get(0));
    bool_in.in1.value = false;
    auto& inner_in = *static_cast<c_microprocessor_component_bridge_f32_input*>(target.groups.get(0)->bridges.get(0));
    inner_in.in1.value = 0.0f;
    ASSERT_TRUE(read_binary(write_binary(made, vehicle_serialise_context::flag_runtime_state), target,
                            vehicle_serialise_context::flag_runtime_state));
    // The value comes back although the input is disabled, and the mark itself stays as the target
    // had it.
    EXPECT_TRUE(bool_in.in1.value);
    EXPECT_TRUE(bool_in.in1.disabled);
    EXPECT_EQ(target.bridges.get(1)->inputs.get(0)->component_id, 10u);
    EXPECT_EQ(inner_in.in1.value, 4.0f);
    EXPECT_EQ(inner_in.in1.component_id, 12u);
    // Still ten and not twenty: reading states fills the components that are there and adds none.
    EXPECT_EQ(target.bridges.size(), 10u);
}
