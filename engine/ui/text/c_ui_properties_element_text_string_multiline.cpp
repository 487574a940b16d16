#include "engine/ui/text/c_ui_properties_element_text_string_multiline.h"

#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

void c_ui_properties_element_text_string_multiline::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    editor_box = add_child(ctx, new c_ui_element_editbox_adv(control_x(), 0.0f, control_width(), box_height, 3,
                                                             false, false));
    editor_box->full_alpha = true;
    if (bound != nullptr)
    {
        editor_box->editor->set_text(ctx, *bound);
        holds_cut_text = !(editor_box->editor->text == *bound);
        if (holds_cut_text)
            cut_text = editor_box->editor->text;
    }
    grow_to(label_text->height);
    grow_to(editor_box->height);
}

void c_ui_properties_element_text_string_multiline::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*)
{
    if (bound == nullptr || editor_box == nullptr || editor_box->editor == nullptr)
        return;
    const mm_string& text = editor_box->editor->text;
    if (holds_cut_text)
    {
        if (text == cut_text)
            return;
        holds_cut_text = false;
        cut_text = mm_string();
    }
    *bound = text;
}
