#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "support/ui_root_fixture.h"

// A UI root on the test's clock with the build's small font and a resource manager, without
// GL: texts are laid out and measured, their meshes stay pending and nothing is drawn.
class test_ui_text_root : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
        ASSERT_FALSE(ui.ctx.font.get()->glyphs.empty()) << "the build's small font is missing";
    }

    // The tree gives its meshes back while the manager is still there.
    void TearDown() override { ui.release(ui.ctx); }

    mm_file_system files;
    mm_resource_manager manager;
};
