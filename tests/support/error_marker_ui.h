#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

// The vehicle editor's overlay as the error marker uses it: a UI root without GL, with the
// round sprites and the game's font, a layer for the markers and a camera looking down +z
// at blocks 5 m ahead.
class error_marker_ui
{
public:
    explicit error_marker_ui(mm_file_system& files)
    {
        ui.fit_to_screen(1.0f);
        test_register_widget_sprites(ui.ctx);
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
        camera.field_of_view = 1.0f;
        camera.update(1.0f);
    }
    ~error_marker_ui()
    {
        layer.release(ui.ctx);
        ui.release(ui.ctx);
    }

    // The editor's refresh: the marker (made while the block has an error), then its bubble.
    void refresh(c_scene_vehicle_component_base& component)
    {
        component.update_warning_icon(ui.ctx, layer, 1.0f, mm_vec3_f64{0.0, 0.0, 5.0}, camera, true, true);
        component.update_error_tooltip(ui.ctx, layer);
    }

    // The bubble's text, "" while there is none.
    static std::string bubble_text(const c_scene_vehicle_component_base& component)
    {
        return component.error_text != nullptr ? std::string(component.error_text->text.c_str()) : std::string();
    }

    // The bubble is the marker's child, placed, coloured and lettered as every block's is.
    static void expect_standard_bubble(const c_scene_vehicle_component_base& component)
    {
        ASSERT_NE(component.warning_icon, nullptr);
        const c_ui_element_capsule_tooltip* bubble = component.error_tooltip;
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->parent, component.warning_icon);
        EXPECT_EQ(bubble->side, 1u);
        EXPECT_EQ(bubble->color.r, 255);
        EXPECT_EQ(bubble->color.g, 235);
        EXPECT_EQ(bubble->color.b, 0);
        EXPECT_EQ(bubble->color.a, 255);
        const c_ui_element_text* text = component.error_text;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color.r, 22);
        EXPECT_EQ(text->color.g, 22);
        EXPECT_EQ(text->color.b, 20);
        EXPECT_EQ(text->color.a, 235);
        EXPECT_FLOAT_EQ(text->glyph_scale, 0.00035f);
        EXPECT_FLOAT_EQ(text->line_spacing, 0.7f);
        EXPECT_EQ(text->text_anchor, 4u);
        EXPECT_EQ(text->fit_height, 1);
    }

    mm_ui ui;
    mm_resource_manager manager;
    c_ui_element_composite_ext layer{0.0f, 0.0f, 2.0f, 2.0f, 0, mm_color8{}};
    mm_camera_perspective camera;
};
