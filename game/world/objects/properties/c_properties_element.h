#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_dev_ui_element;
class mm_dev_ui_item_button_press;
class mm_dev_ui_item_editbox;
class mm_dev_ui_item_text;
class mm_dev_ui_layout_column;
class mm_dev_ui_layout_row;

// What the rows of one panel share for copy and paste: string rows use the text, the vector
// rows the three values of their type.
struct properties_clipboard
{
    mm_string text;
    float f32[3] = {0.0f, 0.0f, 0.0f};
    int32_t s32[3] = {0, 0, 0};
    double f64[3] = {0.0, 0.0, 0.0};
};

// A button of a row with the latch its callback sets: the row acts on a button only when
// that very button raised the panel event and the pointer is still over it, so an Enter
// typed elsewhere never clicks a button the pointer happens to rest on.
struct properties_button
{
    mm_dev_ui_item_button_press* item = nullptr;
    uint8_t raised = 0;

    // True once per raise, while the pointer is over the button; every call drops the latch.
    bool take_click();
};

// An edit box of a row with the latch its Enter sets: a row commits a box only when Enter
// was pressed in it and it is still being typed into. A box that merely lost the focus, or
// that was just focused (and emptied) while another box's event waits, commits nothing.
struct properties_editbox
{
    mm_dev_ui_item_editbox* item = nullptr;
    uint8_t entered = 0;

    // True once per Enter while the box is being typed into; every call drops the latch.
    bool take_entry();
};

// One editor of a property panel: overlay items bound to one value in memory, reporting
// changes through a callback. Rows never own the value they show. A row made without a
// panel has no items: it shows nothing and commits nothing.
class c_properties_element
{
public:
    // Not owned: the column the row's items go into. It must outlive the row.
    mm_dev_ui_layout_column* panel = nullptr;

    explicit c_properties_element(mm_dev_ui_layout_column* row_panel, int32_t event_id = 0)
        : panel(row_panel), row_event_id(uint32_t(event_id))
    {
    }
    // Takes the row's items out of the panel, which deletes them.
    virtual ~c_properties_element();
    c_properties_element(const c_properties_element&) = delete;
    c_properties_element& operator=(const c_properties_element&) = delete;

    // Shows the bound value; boxes being edited are left alone.
    virtual void read_value() = 0;
    // Commits what the row's own items say happened (called on every panel event).
    virtual void write_value(properties_clipboard& clipboard) = 0;

protected:
    // The event id every button, toggle and edit box of the row raises.
    uint32_t row_event_id = 0;
    // The items the row put straight into the panel, in order.
    mm_queue<mm_dev_ui_element*> top_items;

    // Each builder answers null (and makes nothing) without a panel.
    mm_dev_ui_item_text* add_text_line(const mm_string& text);
    void add_editbox_line(properties_editbox& box);
    mm_dev_ui_layout_row* add_row_line(uint32_t gap);
    // A press button in `row` that raises the row's event on release.
    void add_button(mm_dev_ui_layout_row* row, const char* caption, properties_button& button);
    // A toggle line that raises the row's event on every press.
    void add_toggle_line(const mm_string& caption, properties_button& button);
    // A line (gap 40) of the label and an inner row (gap 10) of `count` buttons.
    void add_label_with_buttons(const mm_string& label, const char* const* captions, properties_button* buttons,
                                uint32_t count);
    // The vector rows' items: the label with "c" and "p", then boxes under "x", "y", "z".
    void add_vector_items(const mm_string& label, properties_button (&copy_and_paste)[2],
                          properties_editbox (&boxes)[3]);
    // A line (gap 10) of `count` columns, each a caption above an edit box.
    void add_value_columns(const char* const* captions, properties_editbox* boxes, uint32_t count);
};

// The edit box's text unless it is being typed into (typing is never overwritten); a
// null box is left alone.
void properties_show_text(mm_dev_ui_item_editbox* box, const mm_string& text);