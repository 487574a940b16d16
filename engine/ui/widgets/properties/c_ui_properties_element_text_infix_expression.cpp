/*
 * Stacks a label, a formula edit box and a status line, and keeps the status in step with the
 * typed text. Each commit stores the text first; when it differs from the text last checked, the
 * formula is compiled and run once on trial inputs, and the outcome sets the status line's words
 * and colour. The virtual is_bool picks the numeric or the on/off path, both for highlighting and
 * for checking.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_text_infix_expression.h"

#include "engine/foundation/expression/c_logic_expression.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>

namespace
{

constexpr mm_color8 status_color{82, 81, 79, 255};
constexpr mm_color8 error_color{220, 0, 0, 255};
// "no errors detected"
constexpr uint32_t no_errors_text_id = 27;

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

void c_ui_properties_element_text_infix_expression::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, h, 0, label, 3, label_color, 0.0005f, 0.8f, true));
    // Offsets run downwards as negative numbers, each part starting one gap below the real height
    // of the part before it, so a label that wraps pushes the rest down.
    float y = -(label_text->height + control_gap);
    edit_box = add_child(ctx, new c_ui_element_editbox(0.0f, y, w, h, 0, mm_string(), 0));
    c_ui_element_editbox::editbox_content& entry = *edit_box->content;
    entry.allowed_chars = mm_string("0123456789+-*/^%,.abcdefghijklmnopqrstuvwxyz()&|! ");
    entry.highlight_numeric = !is_bool();
    entry.highlight_bool = is_bool();
    edit_box->set_text_color(ctx, label_color);
    entry.layout.set_style(0, label_color, false);
    entry.layout.set_style(1, mm_color8{244, 60, 160, 255}, false);
    entry.layout.set_style(2, mm_color8{60, 220, 244, 255}, false);
    entry.layout.set_style(3, mm_color8{145, 244, 60, 255}, false);
    // The box was made empty and gets the formula only now, after its allowed characters,
    // highlighting and styles are set.
    entry.set_text(ctx, bound != nullptr ? *bound : mm_string());
    y -= edit_box->height + control_gap;
    // This wording stands until a commit finds a changed text and puts the check's message in its
    // place.
    status_text = add_child(ctx, new c_ui_element_text(0.0f, y, w, h, 0, mm_string("no errors detected"), 1,
                                                       status_color, 0.0005f, 0.8f, false));
    // With the status line's top at -0.3 and its height 0.1, the row becomes 0.4 high and encloses
    // all three parts.
    height = std::fabs(y - status_text->height);
}

// The steps run in order and the first failure ends the check, with the message taken from the
// shared context. The computed result is dropped, since only success counts, and the fixed inputs
// mean that a pass says nothing about other input values.
bool c_ui_properties_element_text_infix_expression::check(const mm_string& text, mm_string& error) const
{
    c_logic_expression::token_list tokens;
    c_logic_expression::token_list program;
    if (is_bool())
    {
        c_logic_expression::context& scratch = logic_expression_bool_context();
        c_logic_expression::compile_bool(text, tokens, true);
        uint8_t out = 0;
        if (c_logic_expression::to_postfix_bool(tokens, program) &&
            c_logic_expression::evaluate_bool(scratch, program, out, 1, 1, 1, 0, 0, 0, 0, 0))
            return true;
        error = scratch.error_text;
        return false;
    }
    c_logic_expression::context& scratch = logic_expression_numeric_context();
    c_logic_expression::compile_numeric(text, tokens, true);
    float out = 0.0f;
    if (c_logic_expression::to_postfix_numeric(tokens, program) &&
        c_logic_expression::evaluate_numeric(scratch, program, out, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f))
        return true;
    error = scratch.error_text;
    return false;
}

void c_ui_properties_element_text_infix_expression::commit_value(mm_platform&, mm_ui_context& ctx,
                                                                 c_audio_manager*)
{
    if (edit_box == nullptr)
        return;
    const mm_string text = edit_box->get_text();
    if (bound != nullptr)
        *bound = text;
    // Spares compiling an unchanged formula again. A formula that is empty from the start also
    // returns here and keeps the status line that init made.
    if (text.equals(checked_text))
        return;
    checked_text = text;
    mm_string message;
    const bool ok = check(text, message);
    if (ok)
        message = ui_services().get_text(no_errors_text_id);
    const mm_color8 color = ok ? status_color : error_color;
    // Text and colour are compared separately, because one error can follow another: the message
    // then changes while the colour stays red.
    if (!message.equals(status_text->text))
    {
        status_text->text = message;
        status_text->refresh_text(ctx);
    }
    if (!same_color(status_text->color, color))
    {
        status_text->color = color;
        status_text->update_color(ctx);
    }
}
