#pragma once

#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/services/localisation/builtin_texts.h"
#include "game/services/localisation/c_localisation_table.h"
#include "support/ui_text_root_fixture.h"

// The addon script editor on a text root with the code font and the built-in texts in
// English; a test may load translations before it calls make.
class playlist_script_editor_fixture : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        reset_texts();
    }
    void TearDown() override
    {
        test_ui_text_root::TearDown();
        reset_texts();
    }
    static void reset_texts()
    {
        for (uint32_t id = 0; id < builtin_text_count; ++id)
            localisation_get_table().set_builtin_text(id, builtin_texts[id]);
    }

    c_ui_playlist_script_editor& make()
    {
        editor = static_cast<c_ui_playlist_script_editor*>(ui.add_leaf_child(ui.ctx, new c_ui_playlist_script_editor));
        return *editor;
    }

    c_ui_playlist_script_editor* editor = nullptr;
};
