/*
 * Fills a property panel with rows that edit variables in place. `create_drawer` comes first and
 * makes the drawer both `root` and `current`; after that each add method makes a row, fills in its
 * fields and hands it to `add_row`. Headings and sections go to `root`, while rows go to
 * `current`, which is the drawer until `begin_section` puts a section there. `rows` remembers the
 * value rows for `commit_all`, and `clear` resets all of this for the next object.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_collapsible_section.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_audio_play_once.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_display_f32.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_hue.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_icon_button.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_infix_expression.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_label.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_string.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cassert>

namespace
{

constexpr float drawer_width = 0.84f;
constexpr float drawer_height = 1.72f;
constexpr mm_color8 heading_accent{64, 145, 180, 255};

// A new row of a kind with a label and one bound variable.
template <class R, class V>
R* labelled_row(const mm_string& label, V* bound)
{
    auto* row = new R;
    row->label = label;
    // Only the pointer is kept, so the variable must stay at its address for as long as the row is
    // in use.
    row->bound = bound;
    return row;
}

// Takes the sliders' common base, so the plain slider and the display slider share it although
// they bind different types.
void set_slider_range(c_ui_properties_element_slider_base& row, const mm_string& format, float min, float max,
                      float step, float scale)
{
    row.format = format;
    row.min = min;
    row.max = max;
    row.step = step;
    row.scale = scale;
}

} // namespace

void c_ui_properties_builder::create_drawer(mm_ui& ui)
{
    drawer = new c_ui_component_properties_drawer(drawer_width, drawer_height);
    ui.add_leaf_child(ui.ctx, drawer);
    // With both pointers on the drawer, rows added before any section land directly in it.
    root = drawer;
    current = drawer;
}

void c_ui_properties_builder::clear(mm_ui_context& ctx)
{
    subject = nullptr;
    if (root != nullptr)
        root->clear(ctx);
    // The list is emptied with the panel, so that `commit_all` no longer reaches the removed rows.
    // `current` then returns to the root, as it may still point at a section that was just
    // cleared.
    rows.clear();
    current = root;
    if (drawer != nullptr)
        drawer->shown = 0;
}

// A drawer that was hidden keeps its present offset, so one caught while sliding out turns round
// from where it is.
void c_ui_properties_builder::show_drawer(bool shown)
{
    if (drawer == nullptr)
        return;
    // Shown again for another object: slide in anew from beyond the edge.
    if (shown && drawer->shown)
        drawer->slide_offset = -drawer->width;
    drawer->shown = shown ? 1 : 0;
}

void c_ui_properties_builder::commit_all(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio)
{
    // Covers rows inside sections as well, in the order they were added. Headings and sections are
    // not in this list.
    for (c_ui_properties_element* row : rows)
        row->commit_value(platform, ctx, audio);
}

// Adds to `root` even while a section is open and leaves `current` alone, so rows added after the
// heading still go to that section.
c_ui_element_heading* c_ui_properties_builder::place_heading(mm_ui_context& ctx, const mm_string& text)
{
    assert(root != nullptr && "create_drawer comes first");
    auto* heading = new c_ui_element_heading(0.0f, text, 0.0005f, 0.05f);
    root->add_row(ctx, heading);
    return heading;
}

void c_ui_properties_builder::add_heading(mm_ui_context& ctx, const mm_string& text)
{
    c_ui_element_text* title = place_heading(ctx, text)->text_element;
    // The colours are compared as packed integers, and the text is updated only when the accent
    // differs.
    if (math_color8_to_u32(title->color) != math_color8_to_u32(heading_accent))
    {
        title->color = heading_accent;
        title->update_color(ctx);
    }
}

// Unlike `add_heading`, this keeps the colour the heading was made with.
void c_ui_properties_builder::add_root_heading(mm_ui_context& ctx, const mm_string& text)
{
    place_heading(ctx, text);
}

// Sections hang from the root and so never nest: a second call starts a sibling, and its rows no
// longer go to the first one. A section stays current until the next call or `clear`.
void c_ui_properties_builder::begin_section(mm_ui_context& ctx, const mm_string& title)
{
    assert(root != nullptr && "create_drawer comes first");
    auto* section = new c_ui_properties_collapsible_section(title);
    root->add_row(ctx, section);
    current = section;
}

// Placing a row and recording it belong together: a row that was only placed would be shown but
// skipped by `commit_all`.
void c_ui_properties_builder::place_row(mm_ui_context& ctx, c_ui_properties_element* row)
{
    assert(current != nullptr && "create_drawer comes first");
    current->add_row(ctx, row);
    rows.push_back(row);
}

// Several rows may share one flags word, each with its own `bit`. The row is returned so that the
// caller can keep hold of it.
c_ui_properties_element_flag* c_ui_properties_builder::add_flag(mm_ui_context& ctx, const mm_string& label,
                                                                uint32_t* flags, uint32_t bit)
{
    auto* row = labelled_row<c_ui_properties_element_flag>(label, flags);
    row->bit = bit;
    return add_row(ctx, row);
}

void c_ui_properties_builder::add_audio_play_once(mm_ui_context& ctx, const mm_string& label, mm_string* sound,
                                                  float* volume, float* pitch)
{
    // Filled in by hand, because this row binds three variables where `labelled_row` binds one.
    // All three must outlive the row.
    auto* row = new c_ui_properties_element_audio_play_once;
    row->sound_name = sound;
    row->gain = volume;
    row->pitch = pitch;
    row->label = label;
    add_row(ctx, row);
}

void c_ui_properties_builder::add_text_float(mm_ui_context& ctx, const mm_string& label, c_editable_float* value)
{
    add_row(ctx, labelled_row<c_ui_properties_element_text_float>(label, value));
}

void c_ui_properties_builder::add_checkbox(mm_ui_context& ctx, const mm_string& label, bool* value)
{
    add_row(ctx, labelled_row<c_ui_properties_element_checkbox>(label, value));
}

void c_ui_properties_builder::add_text_string(mm_ui_context& ctx, const mm_string& label, mm_string* value)
{
    add_row(ctx, labelled_row<c_ui_properties_element_text_string>(label, value));
}

void c_ui_properties_builder::add_slider_display_f32(mm_ui_context& ctx, const mm_string& label,
                                                     const mm_string& format, float min, float max, float step,
                                                     c_editable_float* target, float scale)
{
    auto* row = labelled_row<c_ui_properties_element_slider_display_f32>(label, target);
    set_slider_range(*row, format, min, max, step, scale);
    add_row(ctx, row);
}

// Takes the same range settings as `add_slider_display_f32`, but binds a plain float instead of a
// `c_editable_float`.
void c_ui_properties_builder::add_slider(mm_ui_context& ctx, const mm_string& label, const mm_string& format,
                                         float min, float max, float step, float* value, float scale)
{
    auto* row = labelled_row<c_ui_properties_element_slider>(label, value);
    set_slider_range(*row, format, min, max, step, scale);
    add_row(ctx, row);
}

void c_ui_properties_builder::add_slider_hue(mm_ui_context& ctx, const mm_string& label, float brightness,
                                             float* hue, float saturation)
{
    auto* row = labelled_row<c_ui_properties_element_slider_hue>(label, hue);
    // Brightness and saturation are handed over as plain values and only the hue is bound, so
    // later changes to the caller's other two do not reach the row.
    row->brightness = brightness;
    row->saturation = saturation;
    add_row(ctx, row);
}

void c_ui_properties_builder::add_infix_expression(mm_ui_context& ctx, const mm_string& label,
                                                   mm_string* expression)
{
    add_row(ctx, labelled_row<c_ui_properties_element_text_infix_expression>(label, expression));
}

// Binds the expression's text just as `add_infix_expression` does; only the row type differs.
void c_ui_properties_builder::add_infix_expression_bool(mm_ui_context& ctx, const mm_string& label,
                                                        mm_string* expression)
{
    add_row(ctx, labelled_row<c_ui_properties_element_text_infix_expression_bool>(label, expression));
}

// This row binds no variable; it carries a command number instead.
void c_ui_properties_builder::add_text_icon_button(mm_ui_context& ctx, const mm_string& text, const mm_string& icon,
                                                   uint32_t command)
{
    auto* row = new c_ui_properties_element_text_icon_button;
    row->text = text;
    row->icon_sprite = icon;
    row->command = command;
    add_row(ctx, row);
}

c_ui_properties_element_text_label* c_ui_properties_builder::add_text_label(mm_ui_context& ctx,
                                                                            const mm_string& label,
                                                                            const mm_string& text)
{
    // Nothing is bound here either: the row gets its text once, and a caller that wants to change
    // it later needs the returned pointer.
    auto* row = new c_ui_properties_element_text_label;
    row->label = label;
    row->value_text = text;
    return add_row(ctx, row);
}
