/*
 * Makes a node of each type through the factory and checks the state it starts in, then stores and
 * reads back a design with the two types hidden from the catalogue. The factory returns a bare
 * pointer that the caller must own, so the first test holds each node in a unique_ptr.
 */
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include "support/microprocessor_node_rig_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every type id has its class, made in its initial state: no id, at the origin, without an
// editor label and with no input wired. (Whether its ports are the catalogue's is checked
// with the factory's other tests.)
TEST(microprocessor_node_factory_every_type, each_id_makes_its_class_in_its_initial_state)
{
    for (uint32_t k = 0; k < microprocessor_node_type_count; ++k)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(k));
        // Asserted, as the lines below go through the pointer.
        ASSERT_NE(node, nullptr) << k;
        EXPECT_EQ(node->get_type(), k);
        EXPECT_FALSE(node->is_bridge()) << k;
        EXPECT_EQ(node->id, 0u) << k;
        EXPECT_EQ(node->pos.x, 0.0f) << k;
        EXPECT_EQ(node->pos.y, 0.0f) << k;
        EXPECT_EQ(node->editor_label, nullptr) << k;
        // Type ids and catalogue positions are the same numbers, so k serves for both.
        EXPECT_EQ(node->inputs.size(), microprocessor_node_catalogue_get().data[k].inputs.size()) << k;
        for (c_microprocessor_logic_node_input* port : node->inputs)
        {
            // 0 is the id no wired node has, and without a wire there is no link either.
            EXPECT_EQ(port->component_id, 0u) << k;
            EXPECT_EQ(port->get_link(), nullptr) << k;
        }
    }
    // Ids run from 0 to 59, so 60 is the first without a class. The factory answers null instead
    // of falling back to another type.
    EXPECT_EQ(create_microprocessor_node(60), nullptr);
    EXPECT_EQ(create_microprocessor_node(4294967295u), nullptr);
}

TEST(microprocessor_node_factory_every_type, a_design_holding_the_hidden_types_loads_them)
{
    c_microprocessor_component_group group;
    for (uint32_t type : {30u, 32u})
    {
        c_microprocessor_component_base* node = create_microprocessor_node(type);
        ASSERT_NE(node, nullptr) << type;
        // The type doubles as the id, which gives each node a distinct one other than 0 and lets
        // the check after reading tell that ids are stored too.
        node->id = type;
        group.nodes.push_back(node);
    }

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        // Reading has to use the same format and the same last argument as writing. In the binary
        // form the string holds raw bytes, not text.
        const std::string text = microprocessor_rig_write(group, format, 5);
        c_microprocessor_component_group read;
        ASSERT_TRUE(microprocessor_rig_read(text, read, format, 5));
        ASSERT_EQ(read.nodes.size(), 2u);
        EXPECT_EQ(read.nodes.get(0)->get_type(), 30u);
        EXPECT_EQ(read.nodes.get(1)->get_type(), 32u);
        EXPECT_EQ(read.nodes.get(1)->id, 32u);
    }
}
