#include "game/world/objects/properties/c_properties_element.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

namespace
{
void properties_editbox_enter(void* user)
{
    static_cast<properties_editbox*>(user)->entered = 1;
}

void properties_button_raise(void* user)
{
    static_cast<properties_button*>(user)->raised = 1;
}
} // namespace

bool properties_editbox::take_entry()
{
    const bool entry = entered != 0 && item != nullptr && item->editing != 0;
    entered = 0;
    return entry;
}

bool properties_button::take_click()
{
    const bool clicked = raised != 0 && item != nullptr && item->hovered != 0;
    raised = 0;
    return clicked;
}

c_properties_element::~c_properties_element()
{
    if (panel == nullptr)
        return;
    for (mm_dev_ui_element* item : top_items)
        panel->remove_child(item);
}

mm_dev_ui_item_text* c_properties_element::add_text_line(const mm_string& text)
{
    if (panel == nullptr)
        return nullptr;
    auto* item = panel->add_child(new mm_dev_ui_item_text(text.c_str()));
    top_items.push_back(item);
    return item;
}

void c_properties_element::add_editbox_line(properties_editbox& box)
{
    if (panel == nullptr)
        return;
    box.item = panel->add_child(new mm_dev_ui_item_editbox("", row_event_id));
    box.item->enter_callback = properties_editbox_enter;
    box.item->enter_user = &box;
    top_items.push_back(box.item);
}

mm_dev_ui_layout_row* c_properties_element::add_row_line(uint32_t gap)
{
    if (panel == nullptr)
        return nullptr;
    auto* item = panel->add_child(new mm_dev_ui_layout_row(gap));
    top_items.push_back(item);
    return item;
}

void c_properties_element::add_button(mm_dev_ui_layout_row* row, const char* caption, properties_button& button)
{
    if (row == nullptr)
        return;
    // The event on release only: a press alone is no click.
    button.item = row->add_child(new mm_dev_ui_item_button_press(caption, 0, row_event_id));
    button.item->callback = properties_button_raise;
    button.item->user = &button;
}

void c_properties_element::add_toggle_line(const mm_string& caption, properties_button& button)
{
    if (panel == nullptr)
        return;
    auto* toggle = panel->add_child(new mm_dev_ui_item_button_toggle(caption.c_str(), row_event_id, row_event_id));
    toggle->callback = properties_button_raise;
    toggle->user = &button;
    button.item = toggle;
    top_items.push_back(toggle);
}

void c_properties_element::add_label_with_buttons(const mm_string& label, const char* const* captions,
                                                  properties_button* buttons, uint32_t count)
{
    mm_dev_ui_layout_row* line = add_row_line(40);
    if (line == nullptr)
        return;
    line->add_child(new mm_dev_ui_item_text(label.c_str()));
    auto* inner = line->add_child(new mm_dev_ui_layout_row(10));
    for (uint32_t i = 0; i < count; ++i)
        add_button(inner, captions[i], buttons[i]);
}

void c_properties_element::add_vector_items(const mm_string& label, properties_button (&copy_and_paste)[2],
                                            properties_editbox (&boxes)[3])
{
    static const char* const buttons[2] = {"c", "p"};
    static const char* const axes[3] = {"x", "y", "z"};
    add_label_with_buttons(label, buttons, copy_and_paste, 2);
    add_value_columns(axes, boxes, 3);
}

void c_properties_element::add_value_columns(const char* const* captions, properties_editbox* boxes,
                                             uint32_t count)
{
    mm_dev_ui_layout_row* line = add_row_line(10);
    if (line == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_dev_ui_layout_column* column = line->add_column();
        column->add_child(new mm_dev_ui_item_text(captions[i]));
        boxes[i].item = column->add_child(new mm_dev_ui_item_editbox("", row_event_id));
        boxes[i].item->enter_callback = properties_editbox_enter;
        boxes[i].item->enter_user = &boxes[i];
    }
}

void properties_show_text(mm_dev_ui_item_editbox* box, const mm_string& text)
{
    // Rebuilding the text mesh every refresh would cost a mesh per row per frame.
    if (box == nullptr || box->editing || box->text.equals(text))
        return;
    box->set_text(text);
}
