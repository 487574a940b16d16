/*
 * Holds the node factory and the catalogue to each other, so that a port added or moved in one and
 * not in the other is noticed. The first loop demands a node for each type on a fixed list, and
 * the second compares each node the factory makes with its entry, port by port.
 */
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include <gtest/gtest.h>

#include <memory>

// Every node the factory makes is the catalogue's entry of its type: the type number, and
// ports of the entry's kinds in the entry's order.
TEST(microprocessor_node_factory, nodes_match_their_catalogue_entry)
{
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    // Types that must exist. The second loop passes over a null node, so without this list a type
    // the factory stopped making would go unnoticed.
    const uint32_t built[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17,
                              18, 21, 22, 29, 30, 31, 32, 35, 38, 40, 41, 42, 53, 54, 55, 57, 59};
    for (uint32_t type : built)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(type));
        ASSERT_NE(node, nullptr) << type;
        // Not found by a property lookup.
        EXPECT_TRUE(node->get_property_label().empty()) << type;
    }
    for (uint32_t type = 0; type < microprocessor_node_type_count; ++type)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(type));
        if (node == nullptr)
            continue;
        const microprocessor_node_description& entry = catalogue.data[type];
        EXPECT_EQ(node->get_type(), type);
        // The loops below use one index for both lists, so the sizes have to agree before any port
        // is looked up.
        ASSERT_EQ(node->inputs.size(), entry.inputs.size()) << type;
        ASSERT_EQ(node->outputs.size(), entry.outputs.size()) << type;
        for (uint32_t k = 0; k < node->inputs.size(); ++k)
        {
            EXPECT_EQ(uint32_t(node->inputs.get(k)->get_data_type()), entry.inputs.get(k).type) << type << " in " << k;
            // A port knows its own position in the list and the node it belongs to, and both have
            // to match where it was found.
            EXPECT_EQ(node->inputs.get(k)->index, k);
            EXPECT_EQ(node->inputs.get(k)->owner, node.get());
        }
        for (uint32_t k = 0; k < node->outputs.size(); ++k)
        {
            EXPECT_EQ(uint32_t(node->outputs.get(k)->get_data_type()), entry.outputs.get(k).type) << type << " out " << k;
            // This is the number by which a wire names the output it reads from, so a changed
            // order would connect stored wires to other outputs.
            EXPECT_EQ(node->outputs.get(k)->index, k);
        }
    }
    // The first id past the table and the largest possible one both give null.
    EXPECT_EQ(create_microprocessor_node(60), nullptr);
    EXPECT_EQ(create_microprocessor_node(0xFFFFFFFFu), nullptr);
}
