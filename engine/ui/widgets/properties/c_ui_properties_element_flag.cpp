/*
 * Shows one bit of a word through a selector and writes back that bit alone, leaving the other 31
 * as they are.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

void c_ui_properties_element_flag::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    selector = add_child(ctx, new c_ui_element_selector<bool>(control_x(), 0.0f, control_width(), height, 3, 0));
    grow_to(label_text->height);
}

void c_ui_properties_element_flag::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    // Until the owner has added options there is no value to read, so the bit stays untouched.
    if (bound == nullptr || selector == nullptr || selector->option_count == 0)
        return;
    // Bit 35 becomes 3, giving mask 8; shifting by 32 or more would be undefined.
    const uint32_t mask = 1u << (bit & 31);
    if (selector->get_value())
        *bound |= mask;
    else if (*bound & mask)
        *bound &= ~mask;
}
