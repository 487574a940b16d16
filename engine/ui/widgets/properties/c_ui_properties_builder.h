#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"

#include <cstdint>

class c_audio_manager;
class c_editable_float;
class c_ui_component_properties_drawer;
class c_ui_element_heading;
class c_ui_properties_container_base;
class c_ui_properties_element_flag;
class c_ui_properties_element_text_label;
class mm_platform;
class mm_ui;
class mm_ui_context;

// Fills, shows and commits the property panel of an editor: a drawer at the screen's left
// edge whose rows are bound to the variables of the selected object. On a selection the
// editor clears the builder, sets `subject`, lets the object add its headings, sections
// and rows in the order they appear, and shows the drawer; after the UI update of every
// frame it commits all rows, in the order they were added, so each writes its control's
// value into its variable. The rows are owned by the UI tree; the builder keeps references
// only. The bound variables must stay valid until the next clear.
//
// Row operations need the drawer: call create_drawer first.
class c_ui_properties_builder
{
public:
    using change_callback_function = c_ui_properties_element_picker_base::change_callback_function;

    // The object the panel shows; set by the editor, never dereferenced here.
    void* subject = nullptr;
    // Every row added by a row operation, in order. Headings, sections and dividers are not
    // rows: they have nothing to commit.
    mm_queue<c_ui_properties_element*> rows;
    // Owned by the UI root it was added to.
    c_ui_component_properties_drawer* drawer = nullptr;
    // Receives the next row: `root`, or the section opened last. Panel code ends a section
    // by setting it back to `root`.
    c_ui_properties_container_base* current = nullptr;
    // The drawer's own list.
    c_ui_properties_container_base* root = nullptr;

    // Makes the drawer (0.84 by 1.72) on the root. Once, when the editor builds its UI.
    void create_drawer(mm_ui& ui);
    // Forgets the subject and the rows, deletes everything in the drawer and lets it slide out.
    void clear(mm_ui_context& ctx);
    // With true the drawer slides in; when it was shown already it starts again from beyond
    // the screen edge. With false it slides out, keeping its rows.
    void show_drawer(bool shown);
    // Every row writes its control's value back, in the order the rows were added.
    void commit_all(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio);

    // A heading in the drawer's own list whatever section is open, recoloured to the panel
    // accent; `current` stays as it is.
    void add_heading(mm_ui_context& ctx, const mm_string& text);
    // The same heading in its own colours.
    void add_root_heading(mm_ui_context& ctx, const mm_string& text);
    // A folded section in the drawer's own list, which receives the rows that follow.
    void begin_section(mm_ui_context& ctx, const mm_string& title);

    // Bit `bit` (modulo 32) of the word. The caller adds the off and on options to the row's
    // selector and selects the bit's current value.
    c_ui_properties_element_flag* add_flag(mm_ui_context& ctx, const mm_string& label, uint32_t* flags, uint32_t bit);
    // A button that plays the named sound once; a null volume or pitch counts as 1.
    void add_audio_play_once(mm_ui_context& ctx, const mm_string& label, mm_string* sound, float* volume,
                             float* pitch);
    void add_text_float(mm_ui_context& ctx, const mm_string& label, c_editable_float* value);
    void add_checkbox(mm_ui_context& ctx, const mm_string& label, bool* value);
    void add_text_string(mm_ui_context& ctx, const mm_string& label, mm_string* value);
    // Sliders from min to max by step in shown units, printed with format; the variable
    // holds the shown value times scale.
    void add_slider_display_f32(mm_ui_context& ctx, const mm_string& label, const mm_string& format, float min,
                                float max, float step, c_editable_float* target, float scale);
    void add_slider(mm_ui_context& ctx, const mm_string& label, const mm_string& format, float min, float max,
                    float step, float* value, float scale);
    // A hue slider with a swatch at the given brightness and saturation (0 to 1).
    void add_slider_hue(mm_ui_context& ctx, const mm_string& label, float brightness, float* hue, float saturation);
    // Formula rows; the first commit checks the formula.
    void add_infix_expression(mm_ui_context& ctx, const mm_string& label, mm_string* expression);
    void add_infix_expression_bool(mm_ui_context& ctx, const mm_string& label, mm_string* expression);
    // A read-only row: the label (colour markup allowed) and a description.
    c_ui_properties_element_text_label* add_text_label(mm_ui_context& ctx, const mm_string& label,
                                                       const mm_string& text);

    // A full-width button with an icon whose press sends `command` to the screen that owns
    // the panel.
    void add_text_icon_button(mm_ui_context& ctx, const mm_string& text, const mm_string& icon, uint32_t command);
    // A row of the caller's own kind, placed and committed like the others.
    template <class R>
    R* add_custom_row(mm_ui_context& ctx, R* row)
    {
        return add_row(ctx, row);
    }

    // Picker rows; the caller adds the options to the picker returned and selects the
    // variable's value (a selector with immediate set).
    template <class T>
    c_ui_element_selector<T>* add_selector(mm_ui_context& ctx, const mm_string& label, T* value)
    {
        return add_row(ctx, new c_ui_properties_element_selector<T>(label, value))->picker;
    }
    template <class T>
    c_ui_element_dropdown_list<T>* add_dropdown_list(mm_ui_context& ctx, const mm_string& label, T* value)
    {
        return add_row(ctx, new c_ui_properties_element_dropdown_list<T>(label, value))->picker;
    }
    // As add_dropdown_list, the row telling on_change (ctx, user_data) of each change.
    template <class T>
    c_ui_element_dropdown_list<T>* add_dropdown_list_with_callback(mm_ui_context& ctx, const mm_string& label,
                                                                    T* value, change_callback_function on_change,
                                                                    void* user_data)
    {
        auto* row = add_row(ctx, new c_ui_properties_element_dropdown_list<T>(label, value));
        row->on_change = on_change;
        row->user_data = user_data;
        return row->picker;
    }

    // The panel of a numeric formula over input_count inputs (a formula row for 1 to 8),
    // then the folded reference card of the formula language. Leaves `current` at `root`,
    // which it returns.
    c_ui_properties_container_base* add_function_panel(mm_ui_context& ctx, uint32_t input_count, mm_string* formula);
    // The same for an on/off formula (a formula row for 4 or 8 inputs).
    void add_function_bool_panel(mm_ui_context& ctx, uint32_t input_count, mm_string* formula);

private:
    // Places the row in `current` (which runs its init) and keeps it for the commits.
    template <class R>
    R* add_row(mm_ui_context& ctx, R* row)
    {
        place_row(ctx, row);
        return row;
    }
    void place_row(mm_ui_context& ctx, c_ui_properties_element* row);
    c_ui_element_heading* place_heading(mm_ui_context& ctx, const mm_string& text);
};
