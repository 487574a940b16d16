/*
 * Keeps a line of typed text and its mesh in step: whatever changes `text` calls relayout
 * afterwards. Focus empties the text, on_char and on_key edit it, and Enter or a lost focus queues
 * the event id for the owner to read `text`. The background colour follows focus and hover.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"

#include "engine/platform/e_key_code.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

mm_dev_ui_item_editbox::mm_dev_ui_item_editbox(const char* value, uint32_t id)
    : mm_dev_ui_element(0, 0, 0, 0, 20), text(value), event_id(id)
{
}

mm_dev_ui_item_editbox::~mm_dev_ui_item_editbox()
{
    release();
}

void mm_dev_ui_item_editbox::init()
{
    if (style == nullptr)
        return;
    mesh.set_style(1, dev_ui_color8(dev_ui_grey), false);
    relayout();
    background = style->palette[dev_ui_palette_rest];
}

void mm_dev_ui_item_editbox::release()
{
    if (style != nullptr)
        style->release_text(mesh);
}

void mm_dev_ui_item_editbox::relayout()
{
    if (style != nullptr)
        style->build_text(mesh, text, 4, width, height);
}

void mm_dev_ui_item_editbox::on_focus(mm_dev_ui_event_queue&)
{
    editing = 1;
    // The old value is not kept, so a box entered and left without typing reports an empty text.
    text = mm_string("");
    relayout();
    if (style != nullptr)
        background = style->palette[dev_ui_palette_editing];
}

void mm_dev_ui_item_editbox::on_focus_lost(mm_dev_ui_event_queue& events)
{
    editing = 0;
    if (style != nullptr)
        background = style->palette[dev_ui_palette_rest];
    events.push_back(event_id);
}

void mm_dev_ui_item_editbox::on_hover_enter()
{
    if (!pressed && style != nullptr)
        background = style->palette[dev_ui_palette_hover];
}

void mm_dev_ui_item_editbox::on_hover_leave()
{
    if (style == nullptr)
        return;
    // Tested first because hovering may have covered the editing colour, which must come back
    // while the box has the focus.
    if (editing)
        background = style->palette[dev_ui_palette_editing];
    else if (!pressed)
        background = style->palette[dev_ui_palette_rest];
}

bool mm_dev_ui_item_editbox::on_char(mm_dev_ui_event_queue&, uint32_t code_point)
{
    // One byte per character: U+0041 is stored as 0x41, and so is U+0141.
    text.push_back(char(code_point & 0xff));
    relayout();
    return true;
}

bool mm_dev_ui_item_editbox::on_key(mm_dev_ui_event_queue& events, uint32_t key, uint32_t action)
{
    if (action == 1)
    {
        if (key == key_backspace && !text.empty())
        {
            // Removes one byte, the unit on_char adds.
            text.pop_back();
            relayout();
        }
        else if (key == key_enter || key == key_kp_enter)
        {
            // Enter leaves `editing` and the text as they are, so losing the focus later queues
            // the id again.
            events.push_back(event_id);
            if (enter_callback != nullptr)
                enter_callback(enter_user);
        }
    }
    // Also true for keys and actions that change nothing here.
    return true;
}

void mm_dev_ui_item_editbox::set_text(const mm_string& value)
{
    text = value;
    relayout();
}

void mm_dev_ui_item_editbox::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (style == nullptr)
        return;
    style->draw_quad(camera, ox, oy, width, height, background, 1.0f);
    if (mesh.geometry == nullptr)
        return;
    float tx = 0.0f;
    float ty = 0.0f;
    text_origin(4, ox, oy, width, height, mesh.measured_width, mesh.measured_height, tx, ty);
    style->draw_text(camera, mesh, tx, ty);
}
