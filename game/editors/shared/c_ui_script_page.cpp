/*
 * Runs the script editors' text page: init builds the widgets, update refreshes the readouts and
 * the result's fade, and the owner moves scripts in with show_script and out with edited_text.
 * Those two share shown_cut_ and cut_text_, which keep a script too long for the box from being
 * replaced by its shortened copy. The check button calls script_tab_check_errors, which runs the
 * text in a temporary Lua script and sets the result text, flash_color and flash_timer; update
 * then fades the colour. init has to come before show_script, which otherwise has no box to fill.
 */
#include "game/editors/shared/c_ui_script_page.h"

#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/services/localisation/c_localisation_table.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

constexpr float button_size = 0.14f;
constexpr float readout_height = 0.075f;
constexpr float glyph_scale = 0.0005f;
constexpr float line_spacing = 0.8f;
constexpr float tooltip_width = 0.42f;
// The same colour as rest_color, 0xff4f5152 read as alpha, blue, green, red: 0x52, 0x51 and 0x4f
// are 82, 81 and 79. Change both together.
constexpr mm_color8 fade_rest{82, 81, 79, 255};

// update calls this every time, so an unchanged string returns early and refresh_text runs only
// for a new one.
void set_text_if_changed(mm_ui_context& ctx, c_ui_element_text* element, const mm_string& text)
{
    if (element == nullptr || element->text.equals(text))
        return;
    element->text = text;
    element->refresh_text(ctx);
}

void set_color_if_changed(mm_ui_context& ctx, c_ui_element_text* element, mm_color8 color)
{
    if (element == nullptr || math_color8_to_u32(element->color) == math_color8_to_u32(color))
        return;
    element->color = color;
    element->update_color(ctx);
}

} // namespace

c_ui_script_page::c_ui_script_page(float x_offset, float y_offset, float box_width, float box_height,
                                   uint32_t anchor_kind, const script_page_values& page_values)
    : values(page_values)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

c_ui_element_editbox_adv_text* c_ui_script_page::edit_text() const
{
    return edit_box != nullptr ? edit_box->editor : nullptr;
}

void c_ui_script_page::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);

    // The box gets what is left after the button row, a 0.05 gap and the readout line: a page 1.0
    // high leaves 0.735.
    const float box_height = height - button_size - 0.05f - readout_height;
    edit_box = add_child(ctx, new c_ui_element_editbox_adv(0.0f, 0.0f, width, box_height, 0, true, false));
    // Set before any script arrives, because show_script compares lengths against this limit to
    // detect a cut.
    if (edit_box->editor != nullptr)
        edit_box->editor->max_length = values.max_length;

    const mm_color8 readout = math_color8_from_u32(readout_color);
    position_text = add_child(ctx, new c_ui_element_text(0.0f, -box_height, width, readout_height, 0, mm_string(), 3,
                                                         readout, glyph_scale, line_spacing, false));
    length_text = add_child(ctx, new c_ui_element_text(0.0f, -box_height, width, readout_height, 0, mm_string(), 5,
                                                       readout, glyph_scale, line_spacing, false));
    error_bar = add_child(ctx, new c_ui_element_rounded_rectangle(button_size, 0.0f, width - 2.0f * button_size,
                                                                  button_size, 6, math_color8_from_u32(0xff27292a),
                                                                  mm_string("main_ui_circle")));
    check_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 6, 0.0f, 0.0f, mm_string("warning"),
                                                                   localisation_get_text(1745), 0, 0, tooltip_width,
                                                                   button_size));
    check_button->click_callback = &script_tab_check_errors;
    // Passed as void* and cast back to c_ui_script_page* in the callback, so it must be exactly
    // that type.
    check_button->user_data = this;
    error_text = add_child(ctx, new c_ui_element_text(0.19f, 0.0f, width - 0.38f, button_size, 6,
                                                      mm_string(no_errors_text), 3, math_color8_from_u32(rest_color),
                                                      glyph_scale, line_spacing, false));
    // Done gets no callback here; it carries the editor's own command, 12 or 2, and storing the
    // text is left to whoever handles it.
    done_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 8, 0.0f, 0.0f, mm_string("action_tick"),
                                                                  localisation_get_text(660), 0, values.done_command,
                                                                  tooltip_width, button_size));
}

void c_ui_script_page::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);

    // One step per update, not per second: a flash set to 1.0 fades out over about 60 updates. The
    // clamp stops the blend factor from going below 0.
    flash_timer = std::max(0.0f, flash_timer - flash_step);
    mm_color8 shown{};
    math_color8_lerp(fade_rest, math_color8_from_u32(flash_color), flash_timer, shown);
    set_color_if_changed(ctx, error_text, shown);

    const c_ui_element_editbox_adv_text* text = edit_text();
    if (text == nullptr)
        return;
    char line[64];
    // The column in the caret's line: an offset into the whole text meant nothing to read.
    std::snprintf(line, sizeof(line), "Line %u, Char %u", text->get_caret_line(), text->get_caret_column());
    set_text_if_changed(ctx, position_text, mm_string(line));

    const uint32_t length = text->text.length;
    // Red already at the limit, not only past it: 4096 of 4096 shows error_color, 4095 does not.
    set_color_if_changed(ctx, length_text,
                         math_color8_from_u32(length >= values.max_length ? error_color : readout_color));
    char counter[64];
    std::snprintf(counter, sizeof(counter), "%u%s", length, values.counter_suffix);
    set_text_if_changed(ctx, length_text, mm_string(counter));
}

void c_ui_script_page::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The pointers are null before init, hence the test. A child added to the page needs an entry
    // here to follow the page's alpha.
    c_ui_element_composite_ext* parts[] = {edit_box,     done_button, check_button, error_text,
                                           error_bar,    position_text, length_text};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void c_ui_script_page::set_result_text(mm_ui_context& ctx, const mm_string& text)
{
    set_text_if_changed(ctx, error_text, text);
}

void c_ui_script_page::show_script(mm_ui_context& ctx, const mm_string* script, const char* default_text)
{
    set_result_text(ctx, mm_string(no_errors_text));
    flash_timer = 0.0f;
    shown_cut_ = false;
    cut_text_ = mm_string();
    c_ui_element_editbox_adv_text* text = edit_text();
    if (text == nullptr)
        return;
    if (script == nullptr)
        text->set_text(ctx, mm_string());
    else if (script->empty())
        text->set_text(ctx, mm_string(default_text));
    else
        text->set_text(ctx, *script);
    // Uses the source's length, since the box holds only the shortened text: 5000 bytes against a
    // limit of 4096 counts as cut, exactly 4096 does not. The box's own text is then kept for the
    // comparison in edited_text.
    shown_cut_ = script != nullptr && script->length > text->max_length;
    if (shown_cut_)
        cut_text_ = text->text;
}

const mm_string* c_ui_script_page::edited_text() const
{
    const c_ui_element_editbox_adv_text* text = edit_text();
    // Compared by content, so undoing an edit back to the cut text returns null again. Once it
    // differs, the owner gets the shortened text. The pointer refers to the box's live string and
    // follows later edits.
    if (text == nullptr || (shown_cut_ && text->text.equals(cut_text_)))
        return nullptr;
    return &text->text;
}

void script_tab_check_errors(mm_ui_context& ctx, void* user_data)
{
    if (user_data == nullptr)
        return;
    auto* page = static_cast<c_ui_script_page*>(user_data);
    const c_ui_element_editbox_adv_text* text = page->edit_text();
    if (text == nullptr)
        return;
    // The check runs the script's top level only, in a state of its own with the whole
    // microcontroller interface, its memory cap and its time limit.
    auto script = std::make_unique<c_microprocessor_lua_script>();
    const mm_string source = text->text;
    const bool ok = script->start(source);
    if (!ok && !script->error_log.empty())
    {
        page->set_result_text(ctx, script->error_log.front());
        page->flash_color = c_ui_script_page::error_color;
    }
    else
    {
        page->set_result_text(ctx, mm_string(c_ui_script_page::no_errors_text));
        page->flash_color = c_ui_script_page::success_color;
    }
    // Starts the fade; update lowers it from here, and a new check restarts it at full strength.
    page->flash_timer = 1.0f;
    script->close();
}
