#include "game/world/objects/properties/c_properties_element_container.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

c_properties_element_container::~c_properties_element_container()
{
    clear();
}

void c_properties_element_container::add_string(const mm_string& label, mm_string* value,
                                                 c_properties_element_string::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_string(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_f32(const mm_string& label, float* value,
                                              c_properties_element_f32::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_f32(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_u32(const mm_string& label, uint32_t* value,
                                              c_properties_element_u32::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_u32(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_flag(const mm_string& label, uint32_t* value, uint32_t bit_index,
                                               c_properties_element_flag::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_flag(panel, event_id, label, value, bit_index, callback, user));
}

void c_properties_element_container::add_bool(const mm_string& label, bool* value,
                                               c_properties_element_bool::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_bool(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_xyz(const mm_string& label, float* value,
                                              c_properties_element_xyz::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_xyz(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_xyz_f64(const mm_string& label, double* value,
                                                  c_properties_element_xyz_f64::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_xyz_f64(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_xyz_s32(const mm_string& label, int32_t* value,
                                                  c_properties_element_xyz_s32::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_xyz_s32(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_rotation_f64(const mm_string& label, mm_mat4_f64* value,
                                                       c_properties_element_rotation_f64::callback_t callback,
                                                       void* user)
{
    rows.push_back(new c_properties_element_rotation_f64(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_rgba(const mm_string& label, float* value,
                                               c_properties_element_rgba::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_rgba(panel, event_id, label, value, callback, user));
}

c_properties_element_mode* c_properties_element_container::add_mode(const mm_string& label,
                                                                     c_properties_element_mode::getter_t getter,
                                                                     c_properties_element_mode::setter_t setter,
                                                                     void* user)
{
    auto* row = new c_properties_element_mode(panel, event_id, label, getter, setter, user);
    rows.push_back(row);
    return row;
}

void c_properties_element_container::add_file(const mm_string& label, mm_string* value,
                                               c_properties_element_file::callback_t callback, void* user)
{
    rows.push_back(new c_properties_element_file(panel, event_id, label, value, callback, user));
}

void c_properties_element_container::add_prev_next(const mm_string& label, const mm_string& first_caption,
                                                    const mm_string& second_caption,
                                                    c_properties_element_prev_next::callback_t callback, void* user)
{
    rows.push_back(
        new c_properties_element_prev_next(panel, event_id, label, first_caption, second_caption, callback, user));
}

mm_dev_ui_layout_column* c_properties_element_container::create_panel(mm_dev_ui_composite& overlay, int32_t id)
{
    // Anchor 2: the top-right corner.
    panel = overlay.add_child(new mm_dev_ui_layout_column(2, -10, -10, 240, 10, 10, 0xff000000u));
    panel->add_child(new mm_dev_ui_item_text("Properties"));
    event_id = id;
    return panel;
}

void c_properties_element_container::layout_panel()
{
    if (panel == nullptr)
        return;
    panel->layout();
    panel->init();
}

void c_properties_element_container::clear()
{
    for (c_properties_element* row : rows)
        delete row;
    rows.clear();
}

void c_properties_element_container::read_values()
{
    for (c_properties_element* row : rows)
        row->read_value();
}

bool c_properties_element_container::handle_event()
{
    for (c_properties_element* row : rows)
        row->write_value(clipboard);
    return false;
}
