/*
 * Builds a bridge node's editor label, then checks the layout its two texts share and what the
 * manager counts. The count taken before the first build is the baseline: a label adds two, one
 * per text, a rebuild adds nothing, and release must return to the baseline.
 */
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_editor_label.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

using microprocessor_editor_label_test = test_ui_text_root;

} // namespace

TEST_F(microprocessor_editor_label_test, two_texts_in_the_first_font_and_given_back_on_release)
{
    c_microprocessor_component_bridge_f32_input node;
    const uint32_t before = manager.count_total();
    node.build_editor_label(ui.ctx, mm_string("Speed"), mm_string("<0>Min: <1>0.00"));
    ASSERT_NE(node.editor_label, nullptr);
    microprocessor_editor_label* label = node.editor_label.get();
    for (const mm_font_text* text : {&label->title, &label->detail})
    {
        EXPECT_EQ(text->font, ui.ctx.font.get());
        EXPECT_EQ(text->line_spacing, 0.8f);
        EXPECT_EQ(text->anchor, 0u);
        EXPECT_EQ(text->box_width, 0.65f);
        ASSERT_NE(text->geometry, nullptr);
    }
    EXPECT_EQ(label->title.scale, 0.0007f);
    EXPECT_EQ(label->detail.scale, 0.00065f);
    const mm_color8 detail = label->detail.styles[0].colour;
    EXPECT_EQ(math_color8_to_u32(detail), 0xff5678c0u);

    // One counted object for the title and one for the detail.
    EXPECT_EQ(manager.count_total(), before + 2);

    // Built again, the label stays and its texts replace their meshes.
    node.build_editor_label(ui.ctx, mm_string("Speed limit"), mm_string("<0>Max: <1>1.00"));
    // The raw pointer was taken before the rebuild, so equality shows the label was reused.
    EXPECT_EQ(node.editor_label.get(), label);
    EXPECT_EQ(manager.count_total(), before + 2);

    node.release_editor_label(ui.ctx);
    EXPECT_EQ(node.editor_label, nullptr);
    EXPECT_EQ(manager.count_total(), before);
    // Releasing with no label left must do nothing.
    node.release_editor_label(ui.ctx);
}
