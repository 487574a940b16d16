#pragma once

#include "engine/ui/mm_ui_context.h"

#include <cstdint>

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
