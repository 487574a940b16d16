/*
 * Builds one clickable row from a full-size button, an icon, a name, a date and a delete button.
 * The constructor only stores values and formats the date; init creates the children from them, so
 * a date changed before init still shows. The delete button exists even in rows that cannot be
 * deleted, and both init and set_alpha keep it hidden there. After init, set_date changes the
 * stored time and the shown text together.
 */
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"

#include "engine/ui/mm_ui_services.h"
#include "engine/ui/ui_format_date_time.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

#include <climits>

namespace
{

const mm_color8 light{230, 230, 230, 255};
const mm_color8 accent{192, 120, 86, 255};
const mm_color8 hovered_blue{64, 145, 180, 255};
constexpr uint32_t text_delete = 668;

mm_string format_file_time(uint64_t time)
{
    // Larger values are capped first, since the cast to a signed number would make them negative:
    // 2^63 becomes 2^63 - 1.
    return format_date_time(int64_t(time > uint64_t(INT64_MAX) ? INT64_MAX : time));
}

} // namespace

c_ui_element_file_list_entry::c_ui_element_file_list_entry(float x_offset, float y_offset, float box_width,
                                                           float box_height, uint32_t tag, uint32_t delete_command,
                                                           uint32_t click_command, int32_t entry_key,
                                                           mm_color8 button_color, const mm_string& file_name,
                                                           uint64_t file_time, const mm_string& file_path,
                                                           const mm_string& icon_sprite)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{}), entry_tag(tag),
      delete_event_id(delete_command), click_event_id(click_command), color(button_color), key(entry_key),
      time(file_time), name(file_name), date(format_file_time(file_time)), path(file_path), icon_name(icon_sprite)
{
}

void c_ui_element_file_list_entry::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 0, click_event_id, color,
                                                              hovered_blue, accent, true));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.025f, 0.0f, h - 0.05f, 3, icon_name,
                                                          mm_color8{255, 255, 255, 100}));
    // The name takes what the icon, date, delete button and margins leave. In a row 1.5 wide and
    // 0.165 high that is 0.7: the name runs from 0.165 to 0.865, the date from 0.89 to 1.31 and
    // the delete button from 1.335 to 1.475, which leaves 0.025 at the edge.
    const float name_width = w - 0.05f - 0.14f - 0.42f - (h - 0.05f) - 0.075f;
    name_text = add_child(ctx, new c_ui_element_text(h, -0.025f, name_width, h - 0.05f, 0, name, 3, light, 0.0005f,
                                                     0.8f, false));
    const bool deletable = delete_event_id != 0;
    const float date_x = name_text->x + name_width + 0.025f;
    // The x and the anchor value change together: date_x goes with 3, -0.025 with 5.
    date_text = add_child(ctx, new c_ui_element_text_icon(deletable ? date_x : -0.025f, 0.0f, 0.42f, 0.075f,
                                                          deletable ? 3 : 5, mm_string("calendar"), date, 2,
                                                          mm_color8{82, 81, 79, 255}, light, 0.00035f, 0.7f, 5));
    delete_button = add_child(
        ctx, new c_ui_element_point_button(date_x + 0.445f, 0.0f, 3, 0.14f, delete_event_id, mm_string("trash")));
    delete_button->set_tooltip(ctx,
                               ui_make_tooltip(ctx, 0, 0.07f, -0.021f, 0.42f, ui_services().get_text(text_delete)));
    delete_button->visible = deletable;
}

void c_ui_element_file_list_entry::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {button, name_text, date_text};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    if (delete_button != nullptr)
    {
        // A row without a delete command gets 0 here, or a fade-in would bring up the button that
        // init hid.
        const uint8_t shown = delete_event_id != 0 ? value : 0;
        delete_button->set_alpha(ctx, shown);
        delete_button->visible = shown != 0;
    }
    if (icon != nullptr)
        icon->set_alpha(ctx, value);
    visible = value != 0;
}

void c_ui_element_file_list_entry::set_date(mm_ui_context& ctx, uint64_t value)
{
    // The list orders rows by `time`, so the row changes place only when the list next sorts.
    time = value;
    date = format_file_time(value);
    if (date_text != nullptr)
        date_text->set_text(ctx, date);
}
