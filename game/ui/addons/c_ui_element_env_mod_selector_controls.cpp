/*
 * Wraps a checkbox, a slider and a text as controls of one common base. Each constructor only
 * stores its settings; the inner widget is created in init, filling the control's own width and
 * height from its origin. Until then the widget pointer is null, so the other methods test it and
 * either do nothing or answer from stored values. Alpha is passed straight on to the inner widget.
 */
#include "game/ui/addons/c_ui_element_env_mod_selector_controls.h"

#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

constexpr mm_color8 label_color{0xe6, 0xe6, 0xe6, 0xff};

} // namespace

c_ui_element_env_mod_selector_named_checkbox::c_ui_element_env_mod_selector_named_checkbox(
    float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind, const mm_string& caption,
    bool checked)
    : c_ui_element_env_mod_selector_base(x_offset, y_offset, box_width, box_height, anchor_kind, {}),
      label(caption), initially_checked(checked)
{
}

void c_ui_element_env_mod_selector_named_checkbox::init(mm_ui_context& ctx)
{
    c_ui_element_env_mod_selector_base::init(ctx);
    checkbox = add_child(ctx, new c_ui_element_named_checkbox(0.0f, 0.0f, width, height, 0, label));
    // The named checkbox takes only a caption, so the starting state is set here once the child
    // has been added.
    if (checkbox->checkbox != nullptr)
        checkbox->checkbox->checked = initially_checked ? 1 : 0;
}

void c_ui_element_env_mod_selector_named_checkbox::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (checkbox != nullptr)
        checkbox->set_alpha(ctx, value);
}

bool c_ui_element_env_mod_selector_named_checkbox::is_checked() const
{
    // Before the inner box exists the constructor's state answers, so a caller can ask at any
    // time.
    if (checkbox == nullptr || checkbox->checkbox == nullptr)
        return initially_checked;
    return checkbox->checkbox->checked != 0;
}

c_ui_element_env_mod_selector_slider::c_ui_element_env_mod_selector_slider(float x_offset, float y_offset,
                                                                           float box_width, float box_height,
                                                                           uint32_t anchor_kind, float min_value,
                                                                           float max_value, float value_step,
                                                                           const mm_string& format)
    : c_ui_element_env_mod_selector_base(x_offset, y_offset, box_width, box_height, anchor_kind, {}),
      min(min_value), max(max_value), step(value_step), value_format(format)
{
}

void c_ui_element_env_mod_selector_slider::init(mm_ui_context& ctx)
{
    c_ui_element_env_mod_selector_base::init(ctx);
    slider = add_child(ctx, new c_ui_element_slider(0.0f, 0.0f, width, height, 0, min, max, step, value_format));
}

void c_ui_element_env_mod_selector_slider::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (slider != nullptr)
        slider->set_alpha(ctx, value);
}

// A value placed before init is dropped, not remembered: the slider does not exist yet and no
// field here holds it.
void c_ui_element_env_mod_selector_slider::place_value(mm_ui_context& ctx, float value)
{
    if (slider != nullptr)
        slider->set_value(ctx, value);
}

// The slider's own position is the single source; without a slider it counts as 0.
float c_ui_element_env_mod_selector_slider::fraction() const
{
    return slider != nullptr ? slider->fraction : 0.0f;
}

// Derived on each call from the slider's fraction. It uses the same min, max and step the slider
// was built with, so all three must stay in agreement with it. Before init this is the value for
// fraction 0.
float c_ui_element_env_mod_selector_slider::value() const
{
    return ui_slider_value(min, max, step, fraction());
}

c_ui_element_env_mod_selector_text::c_ui_element_env_mod_selector_text(float x_offset, float y_offset,
                                                                       float box_width, float box_height,
                                                                       uint32_t anchor_kind, const mm_string& caption)
    : c_ui_element_env_mod_selector_base(x_offset, y_offset, box_width, box_height, anchor_kind, {}), label(caption)
{
}

void c_ui_element_env_mod_selector_text::init(mm_ui_context& ctx)
{
    c_ui_element_env_mod_selector_base::init(ctx);
    text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, 0, label, 3, label_color, 0.0005f, 0.8f,
                                                false));
}

void c_ui_element_env_mod_selector_text::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (text != nullptr)
        text->set_alpha(ctx, value);
}

// Resizes the control and its text together.
void c_ui_element_env_mod_selector_text::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    // Exact comparison is enough here: it only skips passing on a size that has not changed at
    // all.
    if (new_width == width && new_height == height)
        return;
    // Stored even while there is no text, so a size set before init is the one init reads when it
    // builds the text.
    width = new_width;
    height = new_height;
    if (text != nullptr)
        text->set_size(ctx, new_width, new_height);
}
