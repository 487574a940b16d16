#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
