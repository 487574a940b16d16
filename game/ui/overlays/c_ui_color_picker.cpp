/*
 * Runs the colour picker, with the three sliders as the source of the current colour. A clicked
 * swatch or a colour given by the owner is written into the sliders, and each update reads them
 * back, rebuilds the colour and marks the matching swatches in the boxes. The colour being
 * replaced is kept apart and changes only when set_color is told to. Apply and Cancel do nothing
 * here beyond pushing their commands; the owner then reads current_color or previous_color.
 */
#include "game/ui/overlays/c_ui_color_picker.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

const mm_color8 panel_color = math_color8_from_u32(0xeb141616);
const mm_color8 white{255, 255, 255, 255};

// The channel a slider stands for, as the sliders snap and clamp it.
uint32_t slider_channel(const c_ui_element_named_slider* slider)
{
    if (slider == nullptr || slider->slider == nullptr)
        return 0;
    // Rounds to the nearest whole number, so 127.6 gives 128, and keeps the low eight bits. A
    // missing slider counts as 0 above.
    return uint32_t(std::floor(slider->slider->get_value() + 0.5f)) & 0xff;
}

void show_channel(mm_ui_context& ctx, c_ui_element_named_slider* slider, uint32_t channel)
{
    if (slider == nullptr || slider->slider == nullptr)
        return;
    c_ui_element_slider& s = *slider->slider;
    // Snapping first puts the slider on one of its own steps, so reading it back gives the same
    // channel.
    s.set_value(ctx, s.snap_to_step(float(channel)));
}

c_ui_element_named_slider* make_channel_slider(float x, uint32_t text_id)
{
    return new c_ui_element_named_slider(x, 0.0f, 0.5f, 0.12f, 0, localisation_get_text(text_id), 0.0f, 255.0f,
                                         1.0f, mm_string("%1.0f"));
}

} // namespace

c_ui_color_picker::c_ui_color_picker(float x_offset, float y_offset, uint32_t cancel_command_code)
    : c_ui_element_composite_ext(x_offset, y_offset, picker_width, picker_height, 0, mm_color8{}),
      cancel_command(cancel_command_code)
{
}

void c_ui_color_picker::init(mm_ui_context& ctx)
{
    const float w = picker_width;
    panel = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, picker_height, 0, panel_color,
                                                              mm_string("main_ui_circle")));

    // Centres a width of 0.6, which is eight swatches of 0.075: (0.7 - 0.6) / 2 = 0.05. The y of 0
    // given to the boxes, sliders and preview here is provisional, as set_sections at the end of
    // init places them.
    const float box_x = (w - 0.6f) * 0.5f;
    preset_box_1 = add_child(ctx, new paint_box(box_x, 0.0f, 0.5f, 0.075f, 0.0f));
    preset_box_2 = add_child(ctx, new paint_box(box_x, 0.0f, 0.5f, 0.075f, 0.0f));
    preset_box_3 = add_child(ctx, new paint_box(box_x, 0.0f, 0.5f, 0.075f, 0.0f));
    recent_box = add_child(ctx, new paint_box(box_x, 0.0f, 0.5f, 0.075f, 0.0f));

    const float slider_x = (w - 0.5f) * 0.5f;
    red_slider = add_child(ctx, make_channel_slider(slider_x, 1028));
    green_slider = add_child(ctx, make_channel_slider(slider_x, 1029));
    blue_slider = add_child(ctx, make_channel_slider(slider_x, 1030));

    // The preview is a white disc of 0.3 with two half discs of 0.27 over it, left for the new
    // colour and right for the old. The offset of 0.015 is half the difference, which leaves an
    // even white rim.
    const float ring_x = (w - 0.3f) * 0.5f;
    preview_ring = add_child(ctx, new c_ui_element_circle(ring_x, 0.0f, 0.3f, 0, white, c_ui_element_circle::style_disc,
                                                          c_ui_element_circle::portion_whole));
    new_swatch = add_child(ctx, new c_ui_element_circle(ring_x + 0.015f, 0.0f, 0.27f, 0,
                                                        math_color8_from_u32(current_color),
                                                        c_ui_element_circle::style_disc,
                                                        c_ui_element_circle::portion_left));
    old_swatch = add_child(ctx, new c_ui_element_circle(ring_x + 0.015f, 0.0f, 0.27f, 0, white,
                                                        c_ui_element_circle::style_disc,
                                                        c_ui_element_circle::portion_right));

    // Added last, so they draw over the panel and are hit first.
    apply_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 1, 0.1f, 0.0f, mm_string("action_tick"),
                                                                   localisation_get_text(1031), 0, apply_command,
                                                                   0.42f, 0.14f));
    cancel_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 1, -0.1f, 0.0f, mm_string("action_cross"),
                                                                    localisation_get_text(433), 0, cancel_command,
                                                                    0.42f, 0.14f));
    // Needs all the children above, because it positions them and sizes the panel around them.
    set_sections(ctx);
}

void c_ui_color_picker::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The children go first, so the sliders have handled this frame's input before their values
    // are read.
    c_ui_element_composite_ext::update(platform, ctx);
    // Red is the lowest byte and alpha is forced to 255. Red 200, green 16 and blue 0 give
    // 0xff0010c8. The sliders are read even while their section is hidden, so a swatch click still
    // takes effect when only preset swatches show.
    current_color = slider_channel(red_slider) | slider_channel(green_slider) << 8 |
                    slider_channel(blue_slider) << 16 | 0xff000000u;
    // Repeated every update, so moving a slider off a swatch's colour turns that swatch off, and
    // reaching a swatch's exact colour turns it on. The match includes alpha.
    for (paint_box* box : {preset_box_1, preset_box_2, preset_box_3, recent_box})
        if (box != nullptr)
            box->select_color(ctx, current_color);
    if (new_swatch != nullptr && math_color8_to_u32(new_swatch->color) != current_color)
        new_swatch->color = math_color8_from_u32(current_color);
}

void c_ui_color_picker::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    if (arg == 0)
        return;
    // The paint box passes the swatch itself as the sender, which is where the colour comes from.
    // The replaced colour stays untouched, so Cancel can still give it back.
    if (auto* swatch = dynamic_cast<paint_button*>(sender))
        set_color(ctx, swatch->color, false);
}

void c_ui_color_picker::set_color(mm_ui_context& ctx, uint32_t colour, bool as_previous)
{
    if (as_previous)
    {
        previous_color = colour;
        if (old_swatch != nullptr)
            old_swatch->color = math_color8_from_u32(colour);
    }
    // Set directly as well as through the sliders, so a caller reading it before the next update
    // gets the new colour.
    current_color = colour;
    if (new_swatch != nullptr)
        new_swatch->color = math_color8_from_u32(colour);
    show_channel(ctx, red_slider, colour & 0xff);
    show_channel(ctx, green_slider, colour >> 8 & 0xff);
    show_channel(ctx, blue_slider, colour >> 16 & 0xff);
}

void c_ui_color_picker::add_recent_color(mm_ui_context& ctx)
{
    // A colour that a preset box already offers would only take up one of the eight recent places.
    for (const paint_box* box : {preset_box_1, preset_box_2, preset_box_3})
        if (box != nullptr && box->has_color(current_color))
            return;
    // Taking out the earlier entry first keeps the list free of duplicates, so one removal is
    // enough. With A, B, C stored, applying C gives C, A, B.
    for (uint32_t i = 0; i < recent_colors.size(); ++i)
        if (recent_colors.get(i) == current_color)
        {
            recent_colors.erase(i);
            break;
        }
    *recent_colors.push_front() = current_color;
    while (recent_colors.size() > recent_color_limit)
        recent_colors.pop_back();
    if (recent_box == nullptr)
        return;
    // The box is rebuilt from the list, so its swatches keep the same order, newest first. Being
    // empty in between, it selects the first colour added, which is the one just applied.
    recent_box->clear(ctx);
    for (uint32_t colour : recent_colors)
        recent_box->add_palette_color(ctx, colour);
}

void c_ui_color_picker::set_sections(mm_ui_context& ctx)
{
    // y is the running top edge of the next item and falls as items are stacked, since down is
    // negative. Hidden sections do not move it, so the ones below close up.
    float y = -0.02f;
    // The steps are fixed: they do not follow a box's actual height.
    const struct
    {
        paint_box* box;
        uint32_t bit;
        float step;
    } boxes[] = {{preset_box_1, section_preset_1, 0.1f},
                 {preset_box_2, section_preset_2, 0.1f},
                 {preset_box_3, section_preset_3, 0.175f},
                 {recent_box, section_recent, 0.1f}};
    for (const auto& b : boxes)
    {
        if (b.box == nullptr)
            continue;
        const bool shown = (section_mask & b.bit) != 0;
        b.box->set_visible(shown);
        if (!shown)
            continue;
        b.box->y = y;
        y -= b.step;
    }
    const bool sliders = (section_mask & section_sliders) != 0;
    const struct
    {
        c_ui_element_named_slider* slider;
        float step;
    } rows[] = {{red_slider, 0.15f}, {green_slider, 0.15f}, {blue_slider, 0.125f}};
    for (const auto& r : rows)
    {
        if (r.slider == nullptr)
            continue;
        r.slider->set_visible(sliders);
        if (!sliders)
            continue;
        r.slider->y = y;
        y -= r.step;
    }
    if (preview_ring != nullptr)
        preview_ring->y = y;
    // Moves from the white rim's top to that of the half discs, matching their 0.015 inset in x.
    y -= 0.015f;
    if (new_swatch != nullptr)
        new_swatch->y = y;
    if (old_swatch != nullptr)
        old_swatch->y = y;
    y -= 0.32f;
    if (apply_button != nullptr)
        apply_button->y = y;
    if (cancel_button != nullptr)
        cancel_button->y = y;
    // Leaves room for the buttons, after which -y is the full height. With only the first preset
    // box shown, the steps are 0.02, 0.1, 0.015, 0.32 and 0.2, giving a panel 0.655 high.
    y -= 0.2f;
    if (panel != nullptr)
        panel->set_size(ctx, picker_width, -y);
}

void c_ui_color_picker::set_apply_command(uint32_t command)
{
    // Stored as well, so a command set before init is the one the Apply button is built with.
    apply_command = command;
    if (apply_button != nullptr)
        apply_button->release_command = command;
}
