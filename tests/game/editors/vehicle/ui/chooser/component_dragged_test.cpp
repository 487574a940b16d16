/*
 * Drives the picture that follows the cursor while a component is dragged, from the start of a
 * drag through following and growing to fading out. Each test begins a drag on a ghost added to a
 * real root, then runs steps and reads position, size, alpha and visibility. Movement and blends
 * advance in the steps, so the order of begin_drag, target changes and steps matters.
 */
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_node_description.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

class component_dragged_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        ghost = screen->add_child(ui.ctx, new c_ui_component_dragged);
    }

    c_ui_component_dragged* ghost = nullptr;
    // A default entry without a definition is enough for the ghost, which then shows the component
    // pictogram.
    component_chooser_entry block;
};

// Dragging and active are separate flags. Without an entry there is nothing to draw, so active
// stays 0 and a step does not bring the ghost into view.
TEST_F(component_dragged_test, a_drag_without_an_entry_sets_only_the_dragging_flag)
{
    ghost->begin_drag(ui.ctx, 0.5f, 0.4f, nullptr);
    EXPECT_EQ(ghost->dragging, 1);
    EXPECT_EQ(ghost->active, 0);
    EXPECT_EQ(ghost->visible, 0);
    step();
    EXPECT_EQ(ghost->visible, 0);
}

// The ghost starts on the cursor, covers 30 % of the way to a new target per step, pops in
// to full size and opacity, and hides once the drag ends and it has faded.
TEST_F(component_dragged_test, the_ghost_trails_its_target_and_fades_away_after_the_drag)
{
    ghost->begin_drag(ui.ctx, 0.5f, 0.4f, &block);
    EXPECT_EQ(ghost->visible, 1);
    EXPECT_FLOAT_EQ(ghost->x, 0.5f);
    EXPECT_FLOAT_EQ(ghost->y, 0.4f);
    EXPECT_STREQ(ghost->icon->sprite_name.c_str(), "component");
    EXPECT_EQ(ghost->entry, &block);
    EXPECT_FLOAT_EQ(ghost->height, 0.0f) << "it pops in from nothing";

    // From 0.5 towards 1.5 the first step covers 0.3, giving 0.8, and y goes from 0.4 to 0.1. The
    // second step takes 30 % of the remaining 0.7 and reaches 1.01.
    ghost->target_x = 1.5f;
    ghost->target_y = -0.6f;
    step();
    EXPECT_FLOAT_EQ(ghost->x, 0.8f);
    EXPECT_FLOAT_EQ(ghost->y, 0.1f);
    step();
    EXPECT_FLOAT_EQ(ghost->x, 0.8f + 0.7f * 0.3f);

    // Enough steps for the size and alpha blends to reach their exact end values.
    for (int i = 0; i < 25; ++i)
        step();
    EXPECT_FLOAT_EQ(ghost->width, c_ui_component_dragged::side);
    EXPECT_FLOAT_EQ(ghost->height, c_ui_component_dragged::side);
    EXPECT_FLOAT_EQ(ghost->icon->width, c_ui_component_dragged::side);
    EXPECT_EQ(ghost->image->alpha, 255);
    EXPECT_EQ(ghost->icon->alpha, 255);

    // Clearing active starts the fade; visible follows later, when the steps have run the alpha
    // down.
    ghost->active = 0;
    step();
    EXPECT_EQ(ghost->visible, 1) << "it fades before it hides";
    for (int i = 0; i < 25; ++i)
        step();
    EXPECT_EQ(ghost->visible, 0);
    EXPECT_EQ(ghost->icon->alpha, 0);

    // A node type brings its own picture and no pictogram.
    mm_resource_target* picture = reinterpret_cast<mm_resource_target*>(&block);
    microprocessor_node_description node_type;
    // Just the address matters, as the test compares pointers.
    node_type.icon = picture;
    component_chooser_entry node;
    node.kind = component_chooser_entry_node_type;
    node.node_type = &node_type;
    ghost->begin_drag(ui.ctx, 0.0f, 0.0f, &node);
    EXPECT_EQ(ghost->image->render_texture, picture);
    // The drag before left the sprite name "component" here, so an empty name proves that a new
    // drag clears it.
    EXPECT_TRUE(ghost->icon->sprite_name.empty());
}

} // namespace
