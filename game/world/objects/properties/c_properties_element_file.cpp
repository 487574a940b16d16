#include "game/world/objects/properties/c_properties_element_file.h"

#include "engine/platform/mm_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/world/objects/properties/properties_value_text.h"

c_properties_element_file::c_properties_element_file(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& label, mm_string* bound,
                                                     callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_text_line(label);
    mm_dev_ui_layout_row* line = add_row_line(10);
    if (line != nullptr)
        value_text = line->add_child(new mm_dev_ui_item_text(value != nullptr ? value->c_str() : ""));
    add_button(line, "...", browse);
}

c_properties_element_file::~c_properties_element_file()
{
    // A choice still open must not reach a row that is gone.
    if (mm_file_chooser* chooser = file_chooser_registered())
        chooser->cancel(this);
}

void c_properties_element_file::read_value() {}

void c_properties_element_file::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    if (!browse.take_click())
        return;
    if (mm_file_chooser* chooser = file_chooser_registered())
        chooser->open(mm_string("rom"), mm_string("*.*"), chosen, this);
}

void c_properties_element_file::choose(const mm_string& path)
{
    mm_string relative;
    if (!properties_path_below_rom(path, relative))
        return;
    if (callback != nullptr)
        callback(user_data, relative);
    if (value_text != nullptr)
        value_text->set_text(relative);
}

void c_properties_element_file::chosen(void* user, const mm_string* path)
{
    if (path != nullptr)
        static_cast<c_properties_element_file*>(user)->choose(*path);
}
