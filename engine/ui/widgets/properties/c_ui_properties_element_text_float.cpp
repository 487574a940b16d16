/*
 * Lets the player type a number and stores both its text and its value on every commit. The edit
 * box's own text is never overwritten here, so a rejected entry stays there to be corrected while
 * the variable holds 0.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"

#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cstring>

namespace
{

constexpr mm_color8 error_color{220, 0, 0, 255};
constexpr mm_color8 normal_color{230, 230, 230, 255};

// Tests the characters alone, not their order: "1e5" fails at the e, while an empty text passes.
bool is_number_text(const mm_string& text)
{
    for (const char* c = text.c_str(); *c != 0; ++c)
        if (std::strchr("1234567890+-.", *c) == nullptr)
            return false;
    return true;
}

} // namespace

void c_ui_properties_element_text_float::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    edit_box = add_child(ctx, new c_ui_element_editbox(control_x(), 0.0f, control_width(), height, 3,
                                                       bound != nullptr ? bound->text_string() : mm_string(), 0));
    // Narrower than the test in is_number_text, which also takes a plus sign.
    edit_box->content->allowed_chars = mm_string("0123456789.-");
    grow_to(label_text->height);
}

void c_ui_properties_element_text_float::commit_value(mm_platform&, mm_ui_context& ctx, c_audio_manager*)
{
    if (bound == nullptr || edit_box == nullptr)
        return;
    const mm_string text = edit_box->get_text();
    const bool valid = is_number_text(text);
    *bound = valid ? c_editable_float::construct_from_text(text) : c_editable_float::construct_from_value(0.0f);
    const mm_color8 color = valid ? normal_color : error_color;
    // Compares the packed colours first, so the box is recoloured only when the text turns from
    // valid to invalid or back.
    if (math_color8_to_u32(edit_box->content->text_color) != math_color8_to_u32(color))
        edit_box->set_text_color(ctx, color);
}
