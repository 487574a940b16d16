/*
 * Pins the state of an mm_ui straight after construction, then checks that one holding a child, an
 * atlas, a sprite and a queued command can be deleted without being initialised. The second test
 * has no expectations of its own.
 */
#include "engine/ui/mm_ui.h"

#include "engine/ui/ui_probe_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(ui_root_life, a_new_root_has_no_input_state_no_commands_and_an_empty_context)
{
    mm_ui ui;
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_TRUE(ui.commands.empty());
    // Starts at 1 so that the first push of the stick can move the hover without a return to rest
    // before it.
    EXPECT_EQ(ui.stick_rearmed, 1);
    EXPECT_EQ(ui.select_held, 0);
    EXPECT_EQ(ui.last_update_ms, 0u);
    EXPECT_EQ(ui.anchor, 4u);
    EXPECT_EQ(ui.parent, nullptr);
    EXPECT_EQ(ui.camera.extent_left, -1.0f);
    EXPECT_EQ(ui.camera.extent_right, 1.0f);
    EXPECT_EQ(ui.camera.extent_bottom, -1.0f);
    EXPECT_EQ(ui.camera.extent_top, 1.0f);
    EXPECT_EQ(ui.ctx.audio_player, nullptr);
    EXPECT_EQ(ui.ctx.resources, nullptr);
    const mm_material* materials[] = {&ui.ctx.basic, &ui.ctx.basic_texture, &ui.ctx.quad, &ui.ctx.quad_texture};
    for (const mm_material* m : materials)
        EXPECT_EQ(m->program, nullptr);
    EXPECT_TRUE(ui.ctx.font.get() == nullptr && ui.ctx.fixed_font.get() == nullptr);
    EXPECT_TRUE(ui.ctx.atlases.empty() && ui.ctx.sprites.empty());
    EXPECT_EQ(ui.ctx.quad_buffer, nullptr);
}

// Deleted through its element base, as a tree deletes what it owns: the sanitizers report
// any child, list or queued command left behind.
TEST(ui_root_life, a_root_never_initialised_frees_its_children_lists_and_commands)
{
    // The probe keeps a reference to this journal, so it must outlive the tree.
    std::vector<std::string> journal;
    auto* ui = new mm_ui;
    ui->add_leaf_child(ui->ctx, new ui_probe(journal, "child", 0, 0, 1, 1));
    ui->ctx.add_sprite(mm_string("sprite"), ui->ctx.add_atlas(mm_string("page"), 64, 64), 0, 8, 0, 8);
    ui->commands.push_back(7);
    // Deleting through this type needs a virtual destructor in the base; without one the behaviour
    // is undefined.
    mm_ui_element* element = ui;
    delete element;
}

} // namespace
