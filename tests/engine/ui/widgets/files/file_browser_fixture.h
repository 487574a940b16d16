#pragma once

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "support/widget_context.h"

#include "support/test_files.h"
#include "support/user_files.h"

#include <memory>
#include <string>
#include <vector>

// File tiles and grids in a context with the round sprites, the build's font and a resource
// manager (no GL), over a user folder of the test's own.
class file_browser_test : public test_user_files
{
protected:
    file_browser_test()
    {
        test_register_widget_sprites(ctx);
        ctx.resources = &manager;
        ctx.font.reset(new mm_font);
        ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
    }

    ~file_browser_test() override
    {
        for (auto& widget : widgets)
            widget->release(ctx);
    }

    template <class W>
    W* made(W* widget)
    {
        widgets.emplace_back(widget);
        widget->init(ctx);
        return widget;
    }

    // A one-colour picture written as a PNG into the user folder.
    void put_picture(const std::string& name, uint32_t side)
    {
        mm_image picture;
        picture.allocate(mm_image_format_rgba, side, side);
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                picture.set_pixel(x, y, mm_color8{10, 200, 30, 255});
        user_file_write_png(files, picture, mm_string(name.c_str()));
    }

    static bool is_placeholder(const mm_resource_texture* texture)
    {
        return texture != nullptr && texture->source.path.equals(mm_string("graphics/placeholder_file.txtr"));
    }

    // A texture of the tile's own, filled from its preview.
    static bool is_own_preview(const mm_resource_texture* texture)
    {
        return texture != nullptr && texture->source.path.empty() && texture->pending != nullptr &&
               texture->pending->width == 512;
    }

    mm_resource_manager manager;
    mm_ui_context ctx;
    mm_platform platform;
    std::vector<std::unique_ptr<c_ui_element_composite_ext>> widgets;
};
