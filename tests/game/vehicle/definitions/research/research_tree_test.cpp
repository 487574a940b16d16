/*
 * Builds the complete research tree in a library and checks its counts, links, costs and sibling
 * order against fixed expectations. The fixture loads the localisation and then runs the builder
 * before each test, so those tests read a finished tree through the flat node list or by walking
 * down from the root. The remaining tests leave the fixture aside and work on nodes and progress
 * entries made by hand. They pin down the sort rule, the state names, the chained additions, and
 * the XML and binary forms in which an entry is stored.
 */
#include "game/data/research_progress.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/research/build_research_tree.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// The tree as the builder leaves it, with the English titles.
class research_tree : public test_localisation
{
protected:
    component_definition_library library;

    void SetUp() override
    {
        // The texts have to be in place before the build, because the tests read display_text
        // straight afterwards and expect titles such as "Basic Logic" in it.
        test_localisation::SetUp();
        build_research_tree(library);
    }

    // Linear search of the flat list, null for an unknown id. The kind has to be tested as well:
    // add_component leaves tech_id at 0, so without that test a component could be returned for
    // technology 0.
    const research_tree_node* technology(uint32_t id) const
    {
        for (const research_tree_node* node : library.nodes)
        {
            if (node->kind == research_node_kind_technology && node->tech_id == id)
                return node;
        }
        return nullptr;
    }

    // A technology child as its id, a component child as its name.
    static std::vector<std::string> children_of(const research_tree_node& node)
    {
        std::vector<std::string> out;
        for (const research_tree_node* child : node.children)
            out.push_back(child->kind == research_node_kind_technology ? std::to_string(child->tech_id)
                                                                        : text_of(child->name));
        return out;
    }
};

// The root is a member of the library and not one of the 713 nodes: it is researched, while each
// listed node must be locked. Its depth of -1 puts its direct children at depth 0.
TEST_F(research_tree, holds_the_table_below_a_researched_root)
{
    EXPECT_EQ(library.root.state, uint32_t(research_state_researched));
    EXPECT_EQ(library.root.depth, -1);
    ASSERT_EQ(library.nodes.size(), 713u);

    uint32_t components = 0;
    uint32_t technologies = 0;
    std::set<std::string> names;
    std::set<uint32_t> ids;
    int32_t deepest = 0;
    for (const research_tree_node* node : library.nodes)
    {
        // A component is known by its name and a technology by its id, so the trace prints both
        // and one of them always tells which node failed.
        SCOPED_TRACE(text_of(node->name) + " " + std::to_string(node->tech_id));
        if (node->kind == research_node_kind_component)
        {
            ++components;
            names.insert(text_of(node->name));
            // Components are leaves here; only technologies and the root have children.
            EXPECT_TRUE(node->children.empty());
            EXPECT_TRUE(node->display_text.empty());
            EXPECT_TRUE(node->icon_name.empty());
        }
        else
        {
            ++technologies;
            ids.insert(node->tech_id);
            EXPECT_TRUE(node->name.empty());
            EXPECT_FALSE(node->icon_name.empty());
        }
        // Every node comes after its parent and sits one level below it.
        ASSERT_NE(node->parent, nullptr);
        EXPECT_EQ(node->depth, node->parent->depth + 1);
        deepest = std::max(deepest, node->depth);
        EXPECT_EQ(node->state, uint32_t(research_state_locked));
        // The value before linking. After link_research_nodes the update tests read 54000 for a
        // technology at depth 0 and 72000 for a block at depth 1.
        EXPECT_EQ(node->duration, 60u);
        EXPECT_EQ(node->definition, nullptr);
        EXPECT_EQ(node->hidden, 0);
    }
    EXPECT_EQ(components, 654u);
    // One name fewer than there are components: "01_block" is listed twice below the root, so a
    // name alone does not identify a node.
    EXPECT_EQ(names.size(), 653u);
    EXPECT_EQ(technologies, 59u);
    EXPECT_EQ(ids.size(), 59u);
    // The set is sorted, so rbegin is the highest id. With 59 different unsigned ids and a maximum
    // of 58, the ids run from 0 to 58 without a gap.
    EXPECT_EQ(*ids.rbegin(), 58u);
    EXPECT_EQ(deepest, 5);

    // Preset costs; every other node waits for the link step.
    for (const research_tree_node* node : library.nodes)
    {
        // A cost of -1 stands for "no preset cost", which keeps it apart from a real cost of 0.
        int32_t expected = -1;
        // Components must skip the switch: their tech_id is 0 as add_component leaves it, and case
        // 0 would wrongly expect a cost of 15 for them.
        if (node->kind == research_node_kind_technology)
        {
            switch (node->tech_id)
            {
            case 0:
            case 6:
                expected = 15;
                break;
            case 7:
                expected = 10;
                break;
            case 25:
                expected = 20;
                break;
            }
        }
        EXPECT_EQ(node->cost, expected) << node->tech_id << " " << text_of(node->name);
    }
}

TEST_F(research_tree, orders_siblings_technologies_first_by_title_then_components_as_listed)
{
    const std::vector<std::string> root = children_of(library.root);
    // 18 technologies followed by 157 components. The indices below rely on this split: 0 to 17
    // are technologies and 18 is the first component.
    ASSERT_EQ(root.size(), 157u + 18u);
    EXPECT_EQ(text_of(library.root.children.get(0)->display_text), "Basic Logic");
    // Comparing neighbours is enough to prove the whole order. The comparison is strict, so two
    // equal titles would fail too. Index 0 needs no kind check, as components have an empty
    // display_text and its title was just compared.
    for (uint32_t i = 1; i < 18; ++i)
    {
        const research_tree_node* before = library.root.children.get(i - 1);
        const research_tree_node* after = library.root.children.get(i);
        EXPECT_EQ(after->kind, research_node_kind_technology);
        EXPECT_LT(text_of(before->display_text), text_of(after->display_text));
    }
    // The root's list keeps its order, "01_block" twice.
    EXPECT_EQ(std::vector<std::string>(root.begin() + 18, root.begin() + 21),
              (std::vector<std::string>{"01_block", "01_block", "01_block_static"}));
    EXPECT_EQ(root.back(), "torque_crank");

    const research_tree_node* jets = technology(3);
    ASSERT_NE(jets, nullptr);
    EXPECT_EQ(text_of(jets->get_display_text()), "Jets");
    EXPECT_EQ(text_of(jets->icon_name), "research_jets");
    EXPECT_EQ(jets->depth, 2);
    // The ids are out of numerical order because titles decide the order of technologies. The
    // components are not sorted at all: "turbine" stands before "fan_large" because it is listed
    // first.
    EXPECT_EQ(children_of(*jets),
              (std::vector<std::string>{"43", "4", "45", "50", "44", "turbine", "fan_large", "fan_small",
                                        "jet_engine_combustion_chamber", "jet_engine_compressor",
                                        "jet_engine_intake_small", "jet_engine_turbine_small",
                                        "jet_engine_exhaust_basic"}));

    // Titles follow the current texts: each is its localisation text.
    const research_tree_node* oil = technology(58);
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(text_of(oil->display_text), "Oil Industry");
    EXPECT_EQ(text_of(oil->icon_name), "research");
    // Top-level nodes point at the root inside the library object itself, so these pointers hold
    // only while the library stays where it is.
    EXPECT_EQ(oil->parent, &library.root);
    EXPECT_EQ(technology(42)->parent, technology(41));
    EXPECT_EQ(technology(42)->depth, 2);
}

TEST(research_tree_node, compare_orders_by_state_then_kind_then_text_bytes)
{
    struct row
    {
        uint32_t state_a, kind_a;
        const char* text_a;
        uint32_t state_b, kind_b;
        const char* text_b;
        // 0 when a goes first, 1 when b goes first, 2 when state, kind and text are all equal.
        uint32_t expected;
    };
    // Each row lets an earlier key overrule the later ones. In the first, a has the higher kind
    // and the later text but still wins by its state. "Radar" precedes "radar" because byte 82 is
    // below 114, and "Jet" precedes "Jets" as its prefix. The byte 0xC3 is 195 and follows "z" at
    // 122; read as a signed char it would be -61 and go first.
    const row rows[] = {
        {research_state_available, 1, "z", research_state_locked, 0, "a", 0},
        {research_state_researched, 0, "a", research_state_locked, 1, "z", 1},
        {research_state_locked, 0, "z", research_state_locked, 1, "a", 0},
        {research_state_locked, 1, "a", research_state_locked, 0, "z", 1},
        {research_state_locked, 0, "Radar", research_state_locked, 0, "radar", 0},
        {research_state_locked, 0, "radar", research_state_locked, 0, "Radar", 1},
        {research_state_locked, 0, "Jet", research_state_locked, 0, "Jets", 0},
        // Bytes above 127 count as unsigned.
        {research_state_locked, 0, "\xc3\xa9", research_state_locked, 0, "z", 1},
        {research_state_locked, 1, "same", research_state_locked, 1, "same", 2},
    };
    for (const row& r : rows)
    {
        research_tree_node a;
        research_tree_node b;
        a.state = r.state_a;
        a.kind = r.kind_a;
        a.display_text = mm_string(r.text_a);
        b.state = r.state_b;
        b.kind = r.kind_b;
        b.display_text = mm_string(r.text_b);
        EXPECT_EQ(research_tree_node_compare(a, b), r.expected) << r.text_a << " / " << r.text_b;
    }
}

TEST(research_tree_node, state_names_and_chained_additions)
{
    EXPECT_STREQ(research_state_get_name(0).c_str(), "Available");
    EXPECT_STREQ(research_state_get_name(1).c_str(), "Locked");
    EXPECT_STREQ(research_state_get_name(2).c_str(), "Researched");
    EXPECT_STREQ(research_state_get_name(3).c_str(), "Unknown");
    // Values past the last state must give a name as well, right up to the largest one.
    EXPECT_STREQ(research_state_get_name(0xFFFFFFFFu).c_str(), "Unknown");

    mm_queue_owned<research_tree_node> nodes;
    research_tree_node root;
    research_tree_node* tech = root.add_technology(nodes, 7, mm_string("T"), mm_string("icon"), 12);
    // add_component returns the node it was called on and not the new component. The chain
    // therefore makes "a" and "b" siblings below tech, and "b" has to be fetched from the list as
    // its third node.
    EXPECT_EQ(tech->add_component(nodes, mm_string("a"))->add_component(nodes, mm_string("b")), tech);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes.get(0), tech);
    EXPECT_EQ(tech->kind, research_node_kind_technology);
    EXPECT_EQ(tech->cost, 12);
    // The root here was never given a depth, yet its child lands on 0, just as below the library's
    // own root.
    EXPECT_EQ(tech->depth, 0);
    const research_tree_node* b = nodes.get(2);
    EXPECT_EQ(b->kind, research_node_kind_component);
    EXPECT_EQ(b->tech_id, 0u);
    EXPECT_EQ(b->cost, -1);
    EXPECT_EQ(b->depth, 1);
    EXPECT_EQ(b->parent, tech);
    EXPECT_EQ(tech->children.size(), 2u);
}

// The entry is not const because the same serialise call both writes and reads; the document's
// second argument, 1 or 0, decides which.
std::string xml_of(research_progress& entry)
{
    mm_document doc(mm_document_xml, 1);
    entry.serialise(doc, doc.node(doc.xml_archive(), mm_string("r")));
    mm_string out;
    doc.to_string(out, false);
    std::string text = text_of(out);
    // Drops the XML declaration by cutting just behind its "?>", so the text has to contain one.
    return text.substr(text.find("?>") + 2);
}

TEST(research_progress, leaves_defaults_out_of_xml_and_reads_them_back)
{
    research_progress none;
    none.tech_id = 0xFFFFFFFFu;
    // Kind 0, id 0xFFFFFFFF, an empty name and 0 ticks are the values left out, and here that is
    // all four.
    EXPECT_EQ(xml_of(none), "<r/>");

    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<r/>")));
    research_progress read;
    // Filled with other values first, so the read must actively put the defaults back. Fields
    // merely left alone when their key is missing would keep 5, 3, "x" and 9 and fail.
    read.kind = 5;
    read.tech_id = 3;
    read.component_name = mm_string("x");
    read.ticks = 9;
    read.serialise(doc, doc.xml_archive()->first_node("r"));
    EXPECT_EQ(read.kind, 0u);
    EXPECT_EQ(read.tech_id, 0xFFFFFFFFu);
    EXPECT_TRUE(read.component_name.empty());
    EXPECT_EQ(read.ticks, 0u);

    research_progress radar;
    radar.kind = 1;
    // Id 0 is a real technology and must be written; only 0xFFFFFFFF counts as absent.
    radar.tech_id = 0;
    radar.component_name = mm_string("radar");
    radar.ticks = 71990;
    EXPECT_EQ(xml_of(radar), "<r type=\"1\" tech_id=\"0\" component_name=\"radar\" ticks=\"71990\"/>");
}

TEST(research_progress, binary_form_is_four_values_without_keys)
{
    research_progress radar;
    radar.kind = 1;
    radar.tech_id = 0xFFFFFFFFu;
    radar.component_name = mm_string("radar");
    // Four different bytes show the byte order: the low byte 4 is stored first.
    radar.ticks = 0x01020304;
    mm_document writer(mm_document_binary, 1);
    radar.serialise(writer, nullptr);
    mm_byte_buffer bytes;
    writer.to_buffer(bytes);
    // Kind 4, id 4, name length 2 and ticks 4 make 14 bytes, plus the 5 letters. Nothing is left
    // out here, so the id 0xFFFFFFFF takes its full four bytes.
    ASSERT_EQ(bytes.size, 14u + 5u);
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 'r', 'a', 'd', 'a', 'r', 4, 3, 2, 1};
    EXPECT_EQ(std::vector<uint8_t>(bytes.data, bytes.data + bytes.size), expected);

    mm_document reader(mm_document_binary, 0);
    ASSERT_TRUE(reader.from_buffer(bytes));
    research_progress back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(back.kind, 1u);
    EXPECT_EQ(back.tech_id, 0xFFFFFFFFu);
    EXPECT_EQ(text_of(back.component_name), "radar");
    EXPECT_EQ(back.ticks, 0x01020304u);
    // The node pointer is not stored; update_research finds the node again from the kind and the
    // id or name.
    EXPECT_EQ(back.node, nullptr);
}

} // namespace
