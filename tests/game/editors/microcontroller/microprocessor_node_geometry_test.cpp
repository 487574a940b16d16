#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/microprocessor_node_description.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

std::unique_ptr<c_microprocessor_component_base> node_at(uint32_t type, mm_vec2 pos)
{
    std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(type));
    node->pos = pos;
    return node;
}

TEST(microprocessor_node_geometry, sizes_rows_and_port_points)
{
    // Add: two inputs, one output.
    auto adder = node_at(6, {2.0f, 1.0f});
    EXPECT_EQ(microprocessor_node_get_size(*adder).width, 4u);
    EXPECT_EQ(microprocessor_node_get_size(*adder).height, 3u);
    EXPECT_FLOAT_EQ(microprocessor_node_input_point(*adder, 0).y, 1.375f);
    EXPECT_FLOAT_EQ(microprocessor_node_input_point(*adder, 1).y, 1.125f);
    EXPECT_FLOAT_EQ(microprocessor_node_input_point(*adder, 1).x, 2.0f);
    EXPECT_FLOAT_EQ(microprocessor_node_output_point(*adder, 0).x, 3.0f);
    EXPECT_FLOAT_EQ(microprocessor_node_output_point(*adder, 0).y, 1.375f);

    // A hidden input takes no row: the one after it moves up and the node shrinks.
    adder->inputs.get(0)->disabled = true;
    EXPECT_EQ(microprocessor_node_get_size(*adder).height, 2u);
    EXPECT_EQ(microprocessor_node_get_input_row(*adder, 1), 0u);
    EXPECT_FLOAT_EQ(microprocessor_node_input_point(*adder, 1).y, 1.125f);
}

TEST(microprocessor_node_geometry, a_node_without_ports_has_the_title_and_one_row)
{
    // The Lua node's ports are composite and video; a bridge built with none stands in for
    // a node without any by its size rule.
    auto constant = node_at(15, {0.0f, 0.0f});
    EXPECT_EQ(microprocessor_node_get_size(*constant).height, 2u);
    constant->outputs.clear();
    EXPECT_EQ(microprocessor_node_get_size(*constant).height, 2u);
    EXPECT_FLOAT_EQ(microprocessor_node_row_offset(2, 0), 0.125f);
}

TEST(microprocessor_node_geometry, rows_that_do_not_fit_sit_at_the_bottom_and_height_caps_at_63)
{
    EXPECT_FLOAT_EQ(microprocessor_node_row_offset(63, 61), 0.125f);
    EXPECT_FLOAT_EQ(microprocessor_node_row_offset(63, 62), 0.0f);
    microprocessor_node_description many;
    for (uint32_t i = 0; i < 70; ++i)
        many.add_output("out", 1);
    EXPECT_EQ(microprocessor_node_get_size(many).height, 63u);
}

} // namespace
