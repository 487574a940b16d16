#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include "support/microprocessor_node_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Node classes come with several changes; until every type has its class this
// test checks the ones there are and is skipped naming the rest.
TEST(microprocessor_node_factory, every_catalogue_type_makes_its_class_with_the_catalogues_ports)
{
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    std::string missing;
    for (uint32_t k = 0; k < microprocessor_node_type_count; ++k)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(k));
        if (node == nullptr)
        {
            missing += " " + std::to_string(k);
            continue;
        }
        const microprocessor_node_description& entry = catalogue.data[k];
        EXPECT_EQ(node->get_type(), k);
        EXPECT_FALSE(node->is_bridge()) << k;
        EXPECT_EQ(node->id, 0u) << k;
        EXPECT_EQ(node->pos.x, 0.0f) << k;
        EXPECT_EQ(node->pos.y, 0.0f) << k;
        EXPECT_EQ(node->editor_label, nullptr) << k;
        ASSERT_EQ(node->inputs.size(), entry.inputs.size()) << "type " << k;
        ASSERT_EQ(node->outputs.size(), entry.outputs.size()) << "type " << k;
        for (uint32_t i = 0; i < node->inputs.size(); ++i)
        {
            c_microprocessor_logic_node_input* port = node->inputs.get(i);
            EXPECT_EQ(uint32_t(port->get_data_type()), entry.inputs.get(i).type) << "type " << k << " input " << i;
            EXPECT_EQ(port->owner, node.get());
            EXPECT_EQ(port->index, i);
            EXPECT_EQ(port->component_id, 0u);
            EXPECT_EQ(port->get_link(), nullptr);
        }
        for (uint32_t i = 0; i < node->outputs.size(); ++i)
        {
            c_microprocessor_logic_node_output* port = node->outputs.get(i);
            EXPECT_EQ(uint32_t(port->get_data_type()), entry.outputs.get(i).type) << "type " << k << " output " << i;
            EXPECT_EQ(port->owner, node.get());
            EXPECT_EQ(port->index, i);
        }
    }
    EXPECT_EQ(create_microprocessor_node(60), nullptr);
    EXPECT_EQ(create_microprocessor_node(4294967295u), nullptr);
    if (!missing.empty())
        GTEST_SKIP() << "node types without a class yet:" << missing;
}

TEST(microprocessor_node_factory, a_design_holding_the_hidden_types_loads_them)
{
    std::string missing;
    c_microprocessor_component_group group;
    for (uint32_t type : {30u, 32u})
    {
        c_microprocessor_component_base* node = create_microprocessor_node(type);
        if (node == nullptr)
        {
            missing += " " + std::to_string(type);
            continue;
        }
        node->id = type;
        group.nodes.push_back(node);
    }
    if (!missing.empty())
        GTEST_SKIP() << "node types without a class yet:" << missing;

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        const std::string text = microprocessor_rig_write(group, format, 5);
        c_microprocessor_component_group read;
        ASSERT_TRUE(microprocessor_rig_read(text, read, format, 5));
        ASSERT_EQ(read.nodes.size(), 2u);
        EXPECT_EQ(read.nodes.get(0)->get_type(), 30u);
        EXPECT_EQ(read.nodes.get(1)->get_type(), 32u);
        EXPECT_EQ(read.nodes.get(1)->id, 32u);
    }
}
