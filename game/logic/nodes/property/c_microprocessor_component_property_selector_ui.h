#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"

class c_ui_element_checkbox;
class c_ui_element_editbox;
class c_ui_element_list_container;
class c_ui_element_rectangle;
class c_ui_element_text;
class c_ui_element_text_icon_button;

// The dropdown node's items editor: the current selection, an "Add" button and one row per
// item with a check box for the selection, the label, the value text and "Remove". Every
// commit writes the rows back into the items and lays the editor out again.
class c_microprocessor_component_property_selector::selector_ui : public c_ui_properties_element
{
public:
    class list_item : public c_ui_element_composite_ext
    {
    public:
        selector_ui* owner = nullptr;
        c_ui_element_checkbox* check = nullptr;
        c_ui_element_editbox* label_box = nullptr;
        c_ui_element_editbox* value_box = nullptr;
        c_ui_element_text_icon_button* remove_button = nullptr;
        // Its item is gone; the row leaves at the next commit.
        bool removed = false;
        // What the last commit showed in the check box, so a tick since then is the player's.
        bool shown_checked = false;

        list_item(selector_ui* editor, float box_width, const microprocessor_property_selector_item& item);
        void init(mm_ui_context& ctx) override;

    private:
        mm_string initial_label;
        mm_string initial_value;
    };

    static constexpr float row_height = 0.075f;
    static constexpr float check_width = 0.075f;
    static constexpr uint32_t current_text_colour = 0xff5678c0;

    c_microprocessor_component_property_selector* node = nullptr;
    c_ui_element_text* current_caption = nullptr;
    c_ui_element_text* current_text = nullptr;
    c_ui_element_text* label_heading = nullptr;
    c_ui_element_text* value_heading = nullptr;
    c_ui_element_text_icon_button* add_button = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_list_container* list = nullptr;
    // In item order, removed rows included until the next commit.
    mm_queue<list_item*> rows;

    explicit selector_ui(c_microprocessor_component_property_selector* bound);

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;

    // What the buttons do: a new item with its row; the row's item taken out.
    void add_item(mm_ui_context& ctx);
    void remove_row(list_item& row);

private:
    void add_row(mm_ui_context& ctx, const microprocessor_property_selector_item& item);
    void lay_out(mm_ui_context& ctx);
};
