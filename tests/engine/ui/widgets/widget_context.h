#pragma once

#include "engine/foundation/mm_file_system.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The round sprites the widgets look up, each a page of its own over the whole texture that
// the build draws into "rom/", and "solid": a square from the middle of the disc, opaque
// white all over. Registered before the context's init.
inline void test_register_widget_sprites(mm_ui_context& ctx)
{
    struct page
    {
        const char* sprite;
        const char* texture;
    };
    const page pages[] = {{"main_ui_circle", "graphics/main_ui/main_ui_circle_d.txtr"},
                          {"main_ui_circle_outline", "graphics/main_ui/main_ui_circle_outline_d.txtr"},
                          {"main_ui_rectangle_outline", "graphics/main_ui/main_ui_rectangle_outline_d.txtr"}};
    uint32_t circle_page = 0;
    for (const page& p : pages)
    {
        const uint32_t index = ctx.add_atlas(mm_string(p.texture), 128, 128);
        ctx.add_sprite(mm_string(p.sprite), index, 0, 128, 0, 128);
        if (&p == pages)
            circle_page = index;
    }
    ctx.add_sprite(mm_string("solid"), circle_page, 48, 80, 48, 80);
}

// Widgets in a context with the round sprites, the build's small font and a resource
// manager, without GL: meshes and text layouts are made and can be read back, their buffers
// stay pending and nothing is drawn.
class widget_context_test : public testing::Test
{
protected:
    widget_context_test()
    {
        test_register_widget_sprites(ctx);
        ctx.resources = &manager;
        ctx.font.reset(new mm_font);
        ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
    }

    ~widget_context_test() override
    {
        for (auto& widget : widgets)
            widget->release(ctx);
    }

    // Keeps the widget for the test and runs its init, as attaching it would.
    template <class W>
    W* made(W* widget)
    {
        widgets.emplace_back(widget);
        widget->init(ctx);
        return widget;
    }

    mm_file_system files;
    mm_resource_manager manager;
    mm_ui_context ctx;
    mm_platform platform;
    std::vector<std::unique_ptr<c_ui_element_composite_ext>> widgets;
};
