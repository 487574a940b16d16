/*
 * Draws the addon script editor off the mission editor's screen and hands the pixels to
 * expect_judged_picture under a picture name. SetUp() loads the texts and the code font, builds
 * the editor and gives it an empty record; each test then picks what to show, runs 60 steps and
 * draws.
 */
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist_script_manager.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The addon script editor as the mission editor shows it, on a 1280 x 720 target over the
// editor's dark backdrop, with the code font of the game.
class playlist_script_editor_picture : public ui_picture_fixture
{
protected:
    playlist_script_editor_picture() : ui_picture_fixture(1280, 720, mm_color8{0x16, 0x16, 0x14, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so without this
        // check the lines below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        ui.ctx.fixed_font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width_0.txtr"), 1, 2, 0});
        editor = static_cast<c_ui_playlist_script_editor*>(ui.add_leaf_child(ui.ctx, new c_ui_playlist_script_editor));
        editor->set_script(ui.ctx, &record);
        editor->set_shown(true, false);
    }

    // The editor holds on to the address it is given in set_script(), so the record is a member
    // and not a local of SetUp().
    c_playlist_script_instance record;
    c_ui_playlist_script_editor* editor = nullptr;
};

} // namespace

TEST_F(playlist_script_editor_picture, the_script_tab_with_the_default_script)
{
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/playlist_script_editor_script.png");
}

TEST_F(playlist_script_editor_picture, the_objects_page_scrolled_to_the_object_types)
{
    c_ui_playlist_script_editor::select_tab<7>(ui.ctx, editor);
    c_ui_element_scroll_container& list = *editor->objects_page->entry_list;
    // Stays negative when no block matches, which the assertion below turns into a failure. Items
    // further down have a lower y, so -y is the distance from the top of the list.
    float top = -1.0f;
    for (c_ui_element_composite_ext* item : list.items)
        if (auto* code = dynamic_cast<c_ui_element_editbox_adv_text*>(item))
            if (std::string(code->text.c_str()).rfind("\n\tOBJECT_TYPE |", 0) == 0)
                top = -item->y;
    ASSERT_GT(top, 0.0f);
    // The signature above the list shows at the top.
    list.scroll = list.target_scroll = top - 0.1f;
    steps(60);
    const std::vector<uint8_t> picture = draw();
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/playlist_script_editor_objects.png");
}
