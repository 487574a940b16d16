/*
 * Checks the mass and cost lines in the SPAWN button's tooltip and when that tooltip is rebuilt.
 * Each step changes the vehicle or its cost, calls update_totals_tooltip and reads both the text
 * kept by the editor and the content of the bubble. Comparing bubble pointers between updates
 * shows whether the tooltip was replaced.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The editor on a bench, its SPAWN button reached through the UI root's top toolbar.
class vehicle_totals_tooltip : public vehicle_editor_test
{
protected:
    c_ui_element_point_button& spawn() { return *editor->ui_root->top_toolbar->buttons[1]; }
    // Gives null both when the button has no tooltip and when its content is of another type, so
    // tests assert on it before reading.
    const c_ui_vehicle_editor_basic_tool_tooltip* content()
    {
        if (spawn().tooltip == nullptr)
            return nullptr;
        return dynamic_cast<const c_ui_vehicle_editor_basic_tool_tooltip*>(spawn().tooltip->content);
    }
    void update() { editor->update_totals_tooltip(editor->ui.ctx); }
};

TEST_F(vehicle_totals_tooltip, the_spawn_tooltip_shows_mass_and_cost_and_is_rebuilt_only_on_a_change)
{
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}), row_block(1));
    editor->recount_components();
    editor->vehicle_cost = 1;
    // Disabled first, so that the enabled check below proves that the update switches the button
    // on.
    spawn().set_enabled(editor->ui.ctx, false);
    update();
    const char* one_block = "\n\nMass: 1.000000\nCost: $1";
    EXPECT_EQ(editor->spawn_tooltip_text, mm_string(one_block));
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(content()->title, localisation_get_text(1348));
    EXPECT_EQ(content()->description, localisation_get_text(1349).concat_c_string(one_block));
    EXPECT_EQ(spawn().enabled, 1);

    // Nothing changed: the same bubble stays.
    const c_ui_element_capsule_tooltip* bubble = spawn().tooltip;
    update();
    update();
    EXPECT_EQ(spawn().tooltip, bubble);

    // A second block: rebuilt once with the new totals, the masses summed over the bodies.
    test_place_block(scene().components, *vehicle().bodies.get(0), "01_block", {1, 0, 0});
    // Two blocks on the first body and one on the second: a mass of 3 only comes out if both
    // bodies are counted.
    c_scene_vehicle_body* second = vehicle().add_body(2);
    test_place_block(scene().components, *second, "01_block", {0, 2, 0});
    editor->vehicle_cost = 3;
    update();
    EXPECT_EQ(editor->spawn_tooltip_text, mm_string("\n\nMass: 3.000000\nCost: $3"));
    // Checked against null and not against the old bubble, as a new object may get a freed one's
    // address; the new description proves the rebuild.
    const c_ui_element_capsule_tooltip* rebuilt = spawn().tooltip;
    EXPECT_NE(rebuilt, nullptr);
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(content()->description, localisation_get_text(1349).concat_c_string("\n\nMass: 3.000000\nCost: $3"));
    update();
    EXPECT_EQ(spawn().tooltip, rebuilt);
}

} // namespace
