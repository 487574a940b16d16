#pragma once

#include "engine/platform/mm_platform.h"
#include "support/gl/render_fixture.h"
#include "engine/ui/mm_ui.h"

#include <array>
#include <cstdlib>
#include <vector>

// One pixel as read back: red, green, blue, alpha.
using test_rgba = std::array<uint8_t, 4>;

// A UI root drawing into a square target of `edge` pixels with the build's shaders and
// small font. The window is square, so the root spans -1 to 1 on both axes (edge / 2
// pixels to the unit). Sprites are registered in register_sprites, before the root's init;
// a test's own data folder, when it has one, is set up by its constructor.
class ui_drawing_fixture : public render_fixture
{
protected:
    using rgba = test_rgba;

    explicit ui_drawing_fixture(int edge_pixels = 64) : edge(edge_pixels) {}

    void SetUp() override
    {
        render_fixture::SetUp();
        platform.framebuffer_width = platform.framebuffer_height = uint32_t(edge);
        platform.window_width = platform.window_height = edge;
        platform.aspect = 1.0f;
        target = manager.create_target(uint32_t(edge), uint32_t(edge), 4, 0, "ui drawing");

        font.reset(new mm_font);
        font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
        mm_resource_texture* font_texture =
            manager.get_texture({mm_file_path(mm_file_root_system, "small_0.txtr"), 0, 0, 0});
        register_sprites();
        ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        manager.create_pending(files);
    }

    void TearDown() override
    {
        ui.release_resources();
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        render_fixture::TearDown();
    }

    // Pages and sprites of the test, registered before the context's init.
    virtual void register_sprites() {}

    // Adds an element to the root as an engine leaf (a widget then has no handler).
    template <class E>
    E* add(E* element)
    {
        return static_cast<E*>(ui.add_leaf_child(ui.ctx, element));
    }

    // Uploads what changed and draws the tree over black, blending as the game's window does.
    void frame()
    {
        manager.flush_and_release(files);
        target->bind_and_clear(mm_color8{0, 0, 0, 255}, false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.render(platform);
    }

    // Every pixel of the target, bottom row first.
    std::vector<rgba> all_pixels() const
    {
        std::vector<rgba> out(size_t(edge) * size_t(edge));
        glReadPixels(0, 0, edge, edge, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    // Whether the colours agree within one step on red, green and blue.
    static bool near_rgb(const rgba& a, const rgba& b)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 1)
                return false;
        return true;
    }

    const int edge;
    mm_platform platform;
    mm_ui ui;
    mm_shared_data<mm_font> font;
    mm_resource_target* target = nullptr;
};
