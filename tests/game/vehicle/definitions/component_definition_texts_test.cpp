/*
 * Checks the texts a definition shows to the player and how its logic nodes are sorted by mode.
 * The fixture puts one definition file in place, sets up localisation, resets the input bindings
 * and registers the UI services, in that order. The text tests then give a bare definition only a
 * file name and compare what it looks up with the words of that file.
 */
#include "engine/ui/ui_action_bindings.h"
#include "game/services/c_ui_services.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// A definition's texts come from the localisation table, under keys of its file name.
class component_definition_texts : public test_localisation
{
protected:
    // The file is written before the base set-up, so anything that reads the definitions directory
    // already finds it. The stream is a temporary, closed and flushed at the end of its statement.
    void SetUp() override
    {
        std::ofstream(definitions() + "/lever.xml", std::ios::binary)
            << "<definition name=\"Lever $[action_left]\">"
               "<tooltip_properties short_description=\"Pull with $[action_left].\" "
               "description=\"Springs back.\"/></definition>";
        test_localisation::SetUp();
        input_get_bindings().reset_to_defaults();
        ui_services_register(&m_services);
    }
    void TearDown() override
    {
        // Withdrawn first, because the registered services are a member of this fixture and die
        // with it.
        ui_services_register(nullptr);
        test_localisation::TearDown();
    }

    c_ui_services m_services;
};

TEST_F(component_definition_texts, names_and_descriptions_by_key_with_bindings_in_the_descriptions)
{
    // With no entry in the table the key itself is the text: "def_", the file name, then "_name",
    // "_s_desc" or "_desc". The full description is the short and the long one joined by a space.
    component_definition unknown;
    unknown.file_name = mm_string("plain_block");
    EXPECT_EQ(text_of(unknown.get_display_name()), "def_plain_block_name");
    EXPECT_EQ(text_of(unknown.get_short_description()), "def_plain_block_s_desc");
    EXPECT_EQ(text_of(unknown.get_description()), "def_plain_block_s_desc def_plain_block_desc");

    // The expected text is asked for rather than spelt out, so the test does not depend on which
    // key is the default. It must not be empty, or a dropped marker would look like a replaced
    // one.
    const std::string binding = text_of(ui_get_action_binding_text(mm_string("action_left")));
    ASSERT_FALSE(binding.empty());
    component_definition lever;
    lever.file_name = mm_string("lever");
    // Set to something else on purpose: the display name follows the key built from file_name and
    // ignores this field.
    lever.name = mm_string("not used for the player's texts");
    // The name keeps its $[action_left] marker as it is; only the descriptions have it replaced.
    EXPECT_EQ(text_of(lever.get_display_name()), "Lever $[action_left]");
    EXPECT_EQ(text_of(lever.get_short_description()), "Pull with " + binding + ".");
    EXPECT_EQ(text_of(lever.get_description()), "Pull with " + binding + ". Springs back.");
}

TEST_F(component_definition_texts, signal_logic_nodes_are_collected_by_mode)
{
    component_definition d;
    // Pairs of type and mode. Mode 1 holds types 0, 3, 5, 8 and 6, of which 0, 5 and 6 are
    // collected; mode 0 holds 1, 4, 7 and 2, of which 1 and 7 are. The types are out of order to
    // show that the result keeps the order of the nodes.
    const int32_t nodes[][2] = {{0, 1}, {3, 1}, {1, 0}, {5, 1}, {4, 0}, {7, 0}, {8, 1}, {6, 1}, {2, 0}};
    for (const auto& [type, mode] : nodes)
    {
        component_logic_node_definition* node = d.logic_nodes.emplace_back();
        node->type = type;
        node->mode = mode;
        node->label = mm_string::construct_format_int(type, "node %d");
        node->position = {type, 0, 0};
    }
    mm_queue<component_logic_node_definition> inputs;
    inputs.emplace_back()->label = mm_string("kept");
    d.collect_signal_logic_nodes(inputs, 1);
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(text_of(inputs.at(0)->label), "kept") << "the list is appended to";
    EXPECT_EQ(inputs.at(1)->type, 0);
    EXPECT_EQ(inputs.at(2)->type, 5);
    // The label and position must come along with the type: node 6 carries x = 6.
    EXPECT_EQ(text_of(inputs.at(3)->label), "node 6");
    EXPECT_EQ(inputs.at(3)->position.x, 6);

    mm_queue<component_logic_node_definition> outputs;
    d.collect_signal_logic_nodes(outputs, 0);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs.at(0)->type, 1);
    EXPECT_EQ(outputs.at(1)->type, 7);
}

} // namespace
