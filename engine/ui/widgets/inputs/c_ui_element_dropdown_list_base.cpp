#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list_base.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

// The strip at the right end, and each option's share of the list's height.
constexpr float end_width = 0.075f;
constexpr float row_height = 0.075f;

constexpr mm_color8 text_color{0xe6, 0xe6, 0xe6, 0xff};
constexpr mm_color8 blue{0x40, 0x91, 0xb4, 0xff};
constexpr mm_color8 orange{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 clear{0x00, 0x00, 0x00, 0x00};

// The colours of the box's parts in one state of its button.
struct state_colors
{
    mm_color8 arrow;
    mm_color8 accent_bar;
    mm_color8 outline;
    mm_color8 label;
};

constexpr state_colors disabled_colors{{0xe6, 0xe6, 0xe6, 0x7f}, {0x40, 0x91, 0xb4, 0x7f}, clear,
                                       {0xe6, 0xe6, 0xe6, 0x7f}};
constexpr state_colors pressed_colors{blue, orange, orange, text_color};
constexpr state_colors hovered_colors{orange, blue, orange, text_color};
constexpr state_colors normal_colors{text_color, blue, clear, text_color};

bool same_color(const mm_color8& a, const mm_color8& b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

c_ui_element_dropdown_list_base::c_ui_element_dropdown_list_base(float x_offset, float y_offset, float box_width,
                                                                 float box_height, uint32_t anchor_kind,
                                                                 uint32_t command, float list_height_limit)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      max_list_height(list_height_limit), event_id(command)
{
}

void c_ui_element_dropdown_list_base::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    click_catcher = add_child(ctx, new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, 4, clear, false));
    box = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, w, h, 0, mm_color8{0x16, 0x16, 0x14, 0xeb}));
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 0, 0, mm_color8{0xff, 0xff, 0xff, 0x20},
                                                              mm_color8{0xff, 0xff, 0xff, 0x60},
                                                              mm_color8{0xff, 0xff, 0xff, 0x80}, false));
    accent_bar = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, end_width, h, 2, blue));
    arrow_holder = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, end_width, h, 2, mm_color8{}));
    arrow = arrow_holder->add_child(
        ctx, new c_ui_element_rotation_image(0.0f, 0.0f, 0.0375f, 4, text_color, mm_string("resume")));
    arrow->angle = -1.5707964f;
    outline = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, end_width, 2,
                                                             mm_string("main_ui_rectangle_outline"), clear));
    button->click_callback = &c_ui_element_dropdown_list_base::toggle_list;
    button->user_data = this;
    label = add_child(ctx, new c_ui_element_text(0.02f, 0.0f, w - end_width - 0.04f, h, 0, mm_string("item_01"), 3,
                                                 text_color, 0.0005f, 0.8f, false));
    list_box_element = add_child(ctx, new list_box(0.0f, -h, w, 0.0f, 0));
    list_box_element->set_shown(false, true);
    set_alpha(ctx, 255);
}

bool c_ui_element_dropdown_list_base::is_open() const
{
    return list_box_element != nullptr && list_box_element->shown;
}

void c_ui_element_dropdown_list_base::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (button == nullptr)
        return;
    update_state_colors(ctx);
    if (is_open())
    {
        // The typed text and the keyboard highlight last about a second after the last key.
        if (++typing_idle_steps > 60)
        {
            typing_idle_steps = 0;
            forget_typing();
            clear_highlights();
        }
        ctx.modal = this;
    }
    place_list(platform);
}

void c_ui_element_dropdown_list_base::update_state_colors(mm_ui_context& ctx)
{
    const state_colors& c = !button->enabled      ? disabled_colors
                            : button->is_pressed ? pressed_colors
                            : button->is_hovered ? hovered_colors
                                                 : normal_colors;
    if (!same_color(arrow->color, c.arrow))
        arrow->color = c.arrow;
    if (!same_color(accent_bar->color, c.accent_bar))
        accent_bar->color = c.accent_bar;
    if (!same_color(outline->color, c.outline))
        outline->color = c.outline;
    if (!same_color(label->color, c.label))
    {
        label->color = c.label;
        label->update_color(ctx);
    }
}

void c_ui_element_dropdown_list_base::place_list(mm_platform& platform)
{
    // The height of the box's lower edge above the bottom of the screen.
    const float b = -get_cursor_local_position(platform, -1.0f, 1.0f).y;
    const float list_height = list_box_element->height;
    list_box_element->y = b < height + list_height ? list_height : -height;
}

mm_ui_element* c_ui_element_dropdown_list_base::hit_test_overlay(float x, float y)
{
    return is_open() ? hit_test(x, y) : nullptr;
}

void c_ui_element_dropdown_list_base::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (button == nullptr)
        return;
    box->set_alpha(ctx, value);
    button->set_alpha(ctx, value);
    accent_bar->set_alpha(ctx, value);
    arrow->set_alpha(ctx, value);
    label->set_alpha(ctx, value);
    list_box_element->set_alpha(ctx, value);
    outline->set_alpha(ctx, value);
}

void c_ui_element_dropdown_list_base::on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext*,
                                                      int32_t wheel)
{
    if (is_open())
        return;
    if (handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

void c_ui_element_dropdown_list_base::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                     uint32_t)
{
    if (sender != nullptr && sender == click_catcher)
    {
        if (is_open())
            close_list(ctx);
    }
    else if (sender != nullptr && sender == list_box_element)
    {
        c_ui_element_scroll_container* rows = list_box_element->scroll_container;
        if (rows->clicked_item != nullptr)
        {
            uint32_t position = 0;
            for (uint32_t i = 0; i < rows->items.size(); ++i)
                if (rows->items.get(i) == rows->clicked_item)
                {
                    position = i;
                    break;
                }
            selected_index = position;
            if (position < option_count())
                show_label(ctx, labels.get(position));
            if (change_callback != nullptr)
                change_callback(ctx, user_data);
            close_list(ctx);
        }
    }
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
}

void c_ui_element_dropdown_list_base::close_list(mm_ui_context& ctx)
{
    list_box_element->set_shown(false, true);
    list_box_element->set_alpha(ctx, list_box_element->alpha);
    click_catcher->shown = 0;
    click_catcher->counter = 0;
    click_catcher->set_alpha(ctx, 0);
    clear_highlights();
    if (ctx.modal == this)
        ctx.modal = nullptr;
}

void c_ui_element_dropdown_list_base::toggle_list(mm_ui_context& ctx, void* dropdown)
{
    auto* self = static_cast<c_ui_element_dropdown_list_base*>(dropdown);
    if (self == nullptr || self->list_box_element == nullptr)
        return;
    const bool open = self->is_open();
    self->list_box_element->set_shown(!open, true);
    // The rows take the new fade now, not at the next step, so they answer at once.
    self->list_box_element->set_alpha(ctx, self->list_box_element->alpha);
    c_ui_element_background& catcher = *self->click_catcher;
    catcher.shown = open ? 0 : 1;
    catcher.counter = open ? 0 : catcher.steps;
    catcher.set_alpha(ctx, open ? 0 : 255);
    self->clear_highlights();
    self->forget_typing();
    self->typing_idle_steps = 0;
    ctx.modal = self;
    ctx.hover_request = self->button;
}

void c_ui_element_dropdown_list_base::add_option_label(mm_ui_context& ctx, const mm_string& option_label)
{
    labels.push_back(option_label);
    c_ui_element_scroll_container* rows = list_box_element->scroll_container;
    rows->add_item(ctx, new list_item(0.0f, 0.0f, rows->width - 0.02f, row_height, 0, option_label, event_id));
    if (option_count() == 1)
        show_label(ctx, option_label);
    // Each option counts one row's height, also when its label wraps; the list then scrolls.
    const float list_height = std::min(max_list_height, float(option_count()) * row_height);
    list_box_element->height = list_height;
    list_box_element->background->set_size(ctx, list_box_element->width, list_height);
    rows->set_size(ctx, list_box_element->width, list_height);
    rows->layout(ctx);
}

void c_ui_element_dropdown_list_base::show_label(mm_ui_context& ctx, const mm_string& text)
{
    if (label->text.equals(text))
        return;
    label->text = text;
    label->refresh_text(ctx);
}

void c_ui_element_dropdown_list_base::select_index(mm_ui_context& ctx, uint32_t index)
{
    if (index >= option_count())
        return;
    selected_index = index;
    show_label(ctx, labels.get(index));
}
