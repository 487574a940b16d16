#include "engine/ui/draw/ui_clip_stack.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list_base.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

// Opaque: the open list lies over whatever is below the box, whose text would show through.
constexpr mm_color8 panel_color{0x16, 0x16, 0x14, 0xff};
constexpr mm_color8 text_color{0xe6, 0xe6, 0xe6, 0xff};
constexpr mm_color8 blue{0x40, 0x91, 0xb4, 0xff};
constexpr mm_color8 orange{0xc0, 0x78, 0x56, 0xff};

} // namespace

c_ui_element_dropdown_list_base::list_box::list_box(float x_offset, float y_offset, float box_width,
                                                    float box_height, uint32_t anchor_kind)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_element_dropdown_list_base::list_box::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, panel_color));
    scroll_container = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width, height, 0, 0.0f));
}

void c_ui_element_dropdown_list_base::list_box::render(mm_platform&, mm_ui_context&, mm_camera&, float, float)
{
}

void c_ui_element_dropdown_list_base::list_box::render_overlay(mm_platform& platform, mm_ui_context& ctx,
                                                               mm_camera& camera, float x, float y)
{
    ui_clip_state saved;
    ui_clip_stack_save(saved);
    ui_clip_stack_clear();
    c_ui_element_view_container::render(platform, ctx, camera, x, y);
    c_ui_element_view_container::render_overlay(platform, ctx, camera, x, y);
    ui_clip_stack_restore(saved);
}

void c_ui_element_dropdown_list_base::list_box::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (scroll_container != nullptr)
        scroll_container->set_alpha(ctx, value);
    if (background != nullptr)
        background->set_alpha(ctx, value);
}

c_ui_element_dropdown_list_base::list_item::list_item(float x_offset, float y_offset, float box_width,
                                                      float box_height, uint32_t anchor_kind,
                                                      const mm_string& option_label, uint32_t command)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      label(option_label), event_id(command)
{
}

void c_ui_element_dropdown_list_base::list_item::init(mm_ui_context& ctx)
{
    const float row_width = width;
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, row_width, height, 0, event_id,
                                                              mm_color8{0, 0, 0, 0}, blue, orange, false));
    text = add_child(ctx, new c_ui_element_text(0.02f, 0.0f, row_width - 0.04f, height, 0, label, 3, text_color,
                                                0.0005f, 0.8f, true));
    height = std::max(height, text->height);
    button->set_size(ctx, row_width, height);
    marker = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, row_width, height, 0, orange,
                                                               mm_string("main_ui_rectangle_outline")));
    // The frame's ends are half circles whatever the row's height; its init keeps a larger
    // least size, so the size is put back before the mesh is made again.
    marker->radius = height * 0.5f;
    marker->width = row_width;
    marker->height = height;
    marker->build_geometry(ctx);
    marker->set_alpha(ctx, 0);
}

void c_ui_element_dropdown_list_base::list_item::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (button != nullptr)
        button->set_alpha(ctx, value);
    if (text != nullptr)
        text->set_alpha(ctx, value);
    if (marker != nullptr)
        marker->set_alpha(ctx, highlighted ? value : 0);
}
