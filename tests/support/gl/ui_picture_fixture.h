#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/render/mm_font.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/ui_sprite_registry.h"

#include "support/gl/render_fixture.h"
#include "support/gl/target_picture.h"

#include <cstdint>
#include <vector>

// The millisecond clock of the picture fixture's UI: each step moves it 17 ms on.
inline uint32_t g_ui_picture_now_ms = 0;
inline uint32_t ui_picture_clock()
{
    return g_ui_picture_now_ms;
}

// A UI root drawing into a `width` x `height` target as the game's window does: the game's
// regular font, every built-in sprite (and those a test adds in register_sprites, before the
// root's init), the root fitted to the target, stepped on a clock of its own, and the frame
// drawn over a cleared colour and read back as a picture.
class ui_picture_fixture : public render_fixture
{
protected:
    ui_picture_fixture(int target_width, int target_height, mm_color8 clear_colour)
        : width(target_width), height(target_height), clear(clear_colour)
    {
    }

    void SetUp() override
    {
        render_fixture::SetUp();
        if (HasFatalFailure())
            return;
        platform.framebuffer_width = uint32_t(width);
        platform.framebuffer_height = uint32_t(height);
        platform.window_width = width;
        platform.window_height = height;
        platform.aspect = float(width) / float(height);
        target = manager.create_target(uint32_t(width), uint32_t(height), 4, 0, "ui picture");
        font.reset(new mm_font);
        font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        mm_resource_texture* font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        build_ui_sprite_registry(files, ui.ctx);
        register_sprites();
        ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        ui.fit_to_screen(platform.aspect);
        g_ui_picture_now_ms = 1000;
    }

    void TearDown() override
    {
        // Without a GL context SetUp stopped before the target; there is nothing to undo.
        if (target != nullptr)
        {
            ui.release_resources();
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
        }
        render_fixture::TearDown();
    }

    // Atlases and sprites of the test beyond the built-in ones.
    virtual void register_sprites() {}

    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            g_ui_picture_now_ms += 17;
            ui.update(platform);
        }
    }

    // Uploads what the tree asked for and draws it over the clear colour, blending as the
    // game's window does; the frame as RGBA rows, top first.
    std::vector<uint8_t> draw()
    {
        manager.create_pending(files);
        manager.flush_and_release(files);
        target->bind_and_clear(clear, false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.render(platform);
        return test_read_target_picture(width, height);
    }

    // The RGBA bytes of a pixel of a drawn picture, `y_from_top` rows down.
    const uint8_t* pixel(const std::vector<uint8_t>& picture, int x, int y_from_top) const
    {
        return &picture[(size_t(y_from_top) * size_t(width) + size_t(x)) * 4];
    }

    const int width;
    const int height;
    const mm_color8 clear;
    mm_platform platform;
    mm_ui ui{ui_picture_clock};
    mm_shared_data<mm_font> font;
    mm_resource_target* target = nullptr;
};
