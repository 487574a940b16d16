/*
 * Edits a string in place: the box starts from the bound text, or empty without one, and every
 * commit copies its text back.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_text_string.h"

#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

void c_ui_properties_element_text_string::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    edit_box = add_child(ctx, new c_ui_element_editbox(control_x(), 0.0f, control_width(), height, 3,
                                                       bound != nullptr ? *bound : mm_string(), 0));
    // Characters missing from this list, such as semicolons, angle brackets, braces and accented
    // letters, are not among those the box allows.
    edit_box->content->allowed_chars =
        mm_string(":!$%&^*()-+=/?|\\@#~'\"[].,"
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _");
    grow_to(label_text->height);
}

void c_ui_properties_element_text_string::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound != nullptr && edit_box != nullptr)
        *bound = edit_box->get_text();
}
