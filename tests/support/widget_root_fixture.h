#pragma once

#include "support/widget_context.h"

#include "support/ui_root_fixture.h"

#include "engine/render/mm_resource_manager.h"

#include <gtest/gtest.h>

// A root on the test's clock whose context has the round sprites, the game's font
// and a resource manager (no GL): widgets take real input and lay their texts out.
class widget_root_test : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        test_register_widget_sprites(ui.ctx);
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        // The game's regular font, so that texts are as tall as on screen.
        ui.ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{})));
    }

    void TearDown() override { ui.release(ui.ctx); }

    // The element's lower-left corner from the root's lower-left corner.
    mm_vec2 corner(const mm_ui_element& e) const { return ui_element_corner(e); }

    mm_file_system files;
    mm_resource_manager manager;
    c_ui_element_composite_ext* screen = nullptr;
};
