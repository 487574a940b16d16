/*
 * Follows the editor's error marker from reported links to the text on screen. Link ends are
 * reported to a block by cell and node type, and the block counts those that match its electric
 * node. An error holds while that count is 0. Refreshing the UI turns the error into a warning
 * icon and a bubble, and the icon has to exist before the bubble can be made.
 */
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/components/parachute/c_scene_vehicle_component_parachute.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include "support/component_records.h"
#include "support/error_marker_ui.h"
#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The editor's error marker on blocks of the generated definitions: link ends reported at
// their nodes, and the bubble on a real UI root.
class component_error_marker : public test_generated_definitions
{
protected:
    // The definition is stored in the fixture so that it outlives the returned block. A second
    // call in the same test replaces it, so a block from an earlier call must not be used after
    // that.
    std::unique_ptr<c_scene_vehicle_component_button> button()
    {
        push = load("button_push");
        return make_component<c_scene_vehicle_component_button>(*push);
    }

    // Null until button() has run.
    std::unique_ptr<component_definition> push;
};

TEST_F(component_error_marker, electric_links_are_counted_at_the_electric_node_only)
{
    auto b = button();
    // This has to be a fatal check, because the next line reads through the pointer.
    ASSERT_NE(b->electric_port.node, nullptr);
    const mm_vec3_s32 at = b->electric_port.node->position;
    EXPECT_TRUE(b->has_error());
    EXPECT_EQ(b->get_error_text(), mm_string("Electric not connected"));

    // A number link ending on the electric node's cell is not its link.
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_number, true);
    EXPECT_EQ(b->electric_port.editor_connected, 0u);
    EXPECT_TRUE(b->has_error());
    // Elsewhere neither.
    b->set_node_connected(at.x + 1, at.y, at.z, logic_node_type_electric, true);
    EXPECT_TRUE(b->has_error());

    // Links are counted, not flagged. Two reports give 2, and removing one leaves 1, so the error
    // stays away until the last link is gone.
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, true);
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, true);
    EXPECT_EQ(b->electric_port.editor_connected, 2u);
    EXPECT_FALSE(b->has_error());
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, false);
    EXPECT_EQ(b->electric_port.editor_connected, 1u);
    EXPECT_FALSE(b->has_error());
    EXPECT_EQ(b->get_error_text(), mm_string(""));

    // A removal reported once too often leaves the count at 0.
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, false);
    // The count is already 0 at this second removal. If it wrapped round instead of stopping, the
    // block would seem connected and its error would vanish.
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, false);
    EXPECT_EQ(b->electric_port.editor_connected, 0u);
    EXPECT_TRUE(b->has_error());
}

TEST_F(component_error_marker, a_definition_without_an_electric_node_never_reports)
{
    // The only node is an on/off output, so the electric port stays unbound and there is nothing
    // that could lack a link.
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_button);
    add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_on_off);
    auto b = make_component<c_scene_vehicle_component_button>(*definition);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->electric_port.node, nullptr);
    EXPECT_FALSE(b->has_error());
    // These reports find no node to match. They must be accepted without reading through the null
    // node, and the surplus removal must not raise an error.
    b->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    b->set_node_connected(0, 0, 0, logic_node_type_electric, false);
    b->set_node_connected(0, 0, 0, logic_node_type_electric, false);
    EXPECT_FALSE(b->has_error());
    EXPECT_EQ(b->get_error_text(), mm_string(""));

    error_marker_ui ui(file_system);
    ui.refresh(*b);
    // A block that has never had an error gets no widgets at all, not hidden ones.
    EXPECT_EQ(b->warning_icon, nullptr);
    EXPECT_EQ(b->error_tooltip, nullptr);
}

TEST_F(component_error_marker, the_bubble_comes_after_the_marker_and_lists_what_is_missing)
{
    auto b = button();
    error_marker_ui ui(file_system);
    // Calling this step alone, before any refresh, shows the dependency: with no icon in place it
    // creates nothing.
    b->update_error_tooltip(ui.ui.ctx, ui.layer);
    EXPECT_EQ(b->error_tooltip, nullptr) << "no bubble before the marker";
    EXPECT_EQ(b->error_text, nullptr);

    ui.refresh(*b);
    error_marker_ui::expect_standard_bubble(*b);
    EXPECT_EQ(error_marker_ui::bubble_text(*b), "Electric not connected");

    // Linked, the text empties and the marker hides; the bubble is kept for later.
    const mm_vec3_s32 at = b->electric_port.node->position;
    b->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, true);
    // The address is kept to prove that the refresh reuses the bubble and does not build a new
    // one.
    c_ui_element_capsule_tooltip* bubble = b->error_tooltip;
    ui.refresh(*b);
    EXPECT_EQ(b->error_tooltip, bubble);
    EXPECT_EQ(error_marker_ui::bubble_text(*b), "");
    // The icon is hidden by its alpha and still exists, so it can be shown again if the link is
    // removed.
    EXPECT_EQ(b->warning_icon->alpha, 0);
}

// The engine and the parachute show their lines through the same bubble.
TEST_F(component_error_marker, engine_and_parachute_bubbles_are_the_shared_one)
{
    const std::unique_ptr<component_definition> engine_definition = load("engine");
    const std::unique_ptr<component_definition> parachute_definition = load("parachute");
    auto engine = make_component<c_scene_vehicle_component_engine>(*engine_definition);
    auto parachute = make_component<c_scene_vehicle_component_parachute>(*parachute_definition);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(parachute, nullptr);
    error_marker_ui ui(file_system);
    // Both blocks use the same UI root, so each must end up with a bubble of its own.
    ui.refresh(*engine);
    ui.refresh(*parachute);
    error_marker_ui::expect_standard_bubble(*engine);
    error_marker_ui::expect_standard_bubble(*parachute);
    // Lines are joined by a newline with none at the end, and their order is part of the check.
    EXPECT_EQ(error_marker_ui::bubble_text(*engine),
              "Electric not connected\nMissing On/Off\nMissing Number\nShaft joins nothing");
    EXPECT_EQ(error_marker_ui::bubble_text(*parachute), "Missing On/Off");
}

} // namespace
