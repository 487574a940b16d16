/*
 * Lets the player pick between a new upload and one of the published vehicles, which a Workshop
 * query supplies. A refresh resets the list to its new-item entry and sends the query; the answers
 * come back through a static callback that appends rows to the same view. The pending flag links
 * the two sides: it blocks a second refresh while a query is open and lights the spinner, and the
 * callback or the update clears it once the handler holds no query. Init must come before a
 * refresh, as it stores the context the callback works with.
 */
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"

#include "engine/ui/ui_format_date_time.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t top_right = 2;
constexpr uint32_t top_centre = 1;
constexpr uint32_t centred = 4;
constexpr uint32_t bottom_left = 6;
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 grey{82, 81, 79, 255};
constexpr mm_color8 dark{42, 41, 39, 255};
constexpr mm_color8 highlight_blue{64, 145, 180, 255};
constexpr float title_height = 0.14f;

constexpr uint32_t text_upload_new_vehicle = 716;
constexpr uint32_t text_workshop_upload = 799;
constexpr uint32_t text_last_updated = 1390;
constexpr uint32_t text_back = 555;

} // namespace

c_ui_vehicle_editor_workshop_chooser_view::workshop_list_item::workshop_list_item(float box_width, float box_height)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, top_left, mm_color8{})
{
}

// Reads the kind of entry, the title, the time and the command once, while building the children.
// These fields must therefore be set before the row goes into the list; changing them afterwards
// does not alter the texts or the button.
void c_ui_vehicle_editor_workshop_chooser_view::workshop_list_item::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    item_button = add_child(ctx, new c_ui_element_rectangle_button(
                                     0.0f, 0.0f, width, height, top_left,
                                     is_new_item != 0 ? command_workshop_new_item : item_command, dark,
                                     highlight_blue, accent, false));
    item_button->navigable = 0;
    if (is_new_item != 0)
    {
        title_text = add_child(ctx, new c_ui_element_text(0.025f, -0.025f, width - 0.05f, height - 0.05f, top_left,
                                                          localisation_get_text(text_upload_new_vehicle), top_left,
                                                          accent, 0.0005f, 0.8f, false));
        return;
    }
    // The title takes the upper half inside the margins: a row 0.19 high leaves (0.19 - 0.05) / 2
    // = 0.07 for it. The date is anchored to the bottom edge instead.
    title_text = add_child(ctx, new c_ui_element_text(0.025f, -0.025f, width - 0.05f, (height - 0.05f) / 2.0f,
                                                      top_left, title, top_left, accent, 0.0005f, 0.8f, false));
    date_text = add_child(ctx, new c_ui_element_text(
                                   0.025f, 0.025f, width - 0.05f, height - 0.05f, bottom_left,
                                   localisation_get_text_insert(text_last_updated, format_date_time(time_updated)),
                                   bottom_left, grey, 0.0005f, 0.8f, false));
}

void c_ui_vehicle_editor_workshop_chooser_view::workshop_list_item::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there is nothing to fade. Once the button exists the title does too, as both
    // branches of init make one, but the date is missing on the new-item entry and needs its own
    // test.
    if (item_button == nullptr)
        return;
    item_button->set_alpha(ctx, value);
    title_text->set_alpha(ctx, value);
    if (date_text != nullptr)
        date_text->set_alpha(ctx, value);
}

c_ui_vehicle_editor_workshop_chooser_view::c_ui_vehicle_editor_workshop_chooser_view(uint32_t item, uint32_t back)
    : item_command(item), back_command(back)
{
    width = panel_width;
    height = panel_height;
    anchor = centred;
}

void c_ui_vehicle_editor_workshop_chooser_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // Kept because the query's callback is handed just the view, yet needs a context to add rows.
    ui_context = &ctx;
    title_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, title_height, top_left,
                                                      localisation_get_text(text_workshop_upload), bottom_left, accent,
                                                      0.0006f, 0.9f, false));
    divider = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.165f, width, 0.0025f, top_left, dark));
    description_text = add_child(
        ctx, new c_ui_element_text(0.0f, -0.215f, width, 0.075f, top_left,
                                   mm_string("Upload a new vehicle to the steam workshop, or select one of your "
                                             "existing workshop vehicles to edit and overwrite it"),
                                   top_left, light_text, 0.0005f, 0.8f, true));
    // The list starts 0.05 below the description's real height. A description 0.075 high puts it
    // at -0.34, and 1.8 - 0.34 - 0.1 - 0.14 leaves it 1.22 high, clear of the Back button's 0.14
    // at the bottom. Its width of 1.6 holds the rows of 1.56.
    const float list_y = -0.215f - (description_text->height + 0.05f);
    item_list = add_child(ctx, new c_ui_element_scroll_container(0.0f, list_y, width - 0.8f,
                                                                 height - std::fabs(list_y) - 0.1f - 0.14f, top_centre,
                                                                 0.025f));
    // A row is a new-item entry by default, so nothing has to be filled in here.
    item_list->add_item(ctx, new workshop_list_item(entry_width, new_entry_height));
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 1, back_command,
                                                                  0.42f, 0.14f));
    // The offset of -0.065 lets a spinner 0.075 high end at -0.14, level with the title's lower
    // edge, in the right corner.
    loading_icon = add_child(ctx, new c_ui_element_loading_icon(0.0f, 0.075f - title_height, 0.075f, top_right));
    loading_icon->set_alpha(ctx, 0);
}

void c_ui_vehicle_editor_workshop_chooser_view::release(mm_ui_context& ctx)
{
    // The query was sent with a plain pointer to this view, so the pending answer is cancelled and
    // the query given up while the view and its list still exist.
    query.call_result.cancel();
    query.release_query();
    query_pending = 0;
    c_ui_element_view_container::release(ctx);
}

void c_ui_vehicle_editor_workshop_chooser_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // A failed query delivers nothing; once the handler holds no query, none is awaited.
    if (query_pending != 0 && query.query_handle == c_steam_ugc_query_handler::no_query)
        query_pending = 0;
    if (loading_icon != nullptr)
        loading_icon->set_alpha(ctx, query_pending != 0 ? effective_alpha() : 0);
}

void c_ui_vehicle_editor_workshop_chooser_view::on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender,
                                                               uint32_t)
{
    if (sender == nullptr || sender != item_list)
        return;
    // The cast gives null when nothing was clicked or the item is of another type, and that clears
    // the selection just as the new-item entry does. The editor can thus tell an overwrite from a
    // new upload by whether the pointer is set.
    auto* entry = dynamic_cast<workshop_list_item*>(item_list->clicked_item);
    selected_item = entry != nullptr && entry->is_new_item == 0 ? entry : nullptr;
}

void c_ui_vehicle_editor_workshop_chooser_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Null entries are skipped, so the alpha may be set before init. The spinner stays out of the
    // array because it depends on the pending flag as well.
    c_ui_element_composite_ext* parts[] = {title_text, divider, description_text, item_list, back_button};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    if (loading_icon != nullptr)
        loading_icon->set_alpha(ctx, query_pending != 0 ? value : 0);
}

void c_ui_vehicle_editor_workshop_chooser_view::refresh()
{
    if (ui_context == nullptr || item_list == nullptr)
        return;
    // A query still open awaits its answer; one that failed has left none behind.
    if (query_pending != 0 && query.query_handle != c_steam_ugc_query_handler::no_query)
        return;
    mm_ui_context& ctx = *ui_context;
    // Cleared before the list is emptied, since it points at one of the rows about to go.
    selected_item = nullptr;
    item_list->clear(ctx);
    item_list->add_item(ctx, new workshop_list_item(entry_width, new_entry_height));
    // Lays the list out at once with its single row, so it does not wait for the first answer.
    item_list->layout(ctx);

    ugc_query_parameters parameters;
    parameters.required_tags.push_back(mm_string("vehicle"));
    parameters.subscribed = 0;
    parameters.filter_locally = false;
    // Gives up whatever query the handler was last used for before the same handler sends the next
    // one.
    query.release_query();
    // Pending before the send: a query that cannot be sent answers within it.
    query_pending = 1;
    query.send_query(parameters, &c_ui_vehicle_editor_workshop_chooser_view::on_query_results, this, 1);
}

// Being static, it gets the view back through the untyped pointer that the refresh passed along.
// It appends and never clears, so the pages of one query add up in the order they arrive.
void c_ui_vehicle_editor_workshop_chooser_view::on_query_results(const mm_queue<workshop_item_details>& results,
                                                                 void* view)
{
    auto* self = static_cast<c_ui_vehicle_editor_workshop_chooser_view*>(view);
    if (self == nullptr || self->ui_context == nullptr || self->item_list == nullptr)
        return;
    for (const workshop_item_details& result : results)
        self->add_entry(*self->ui_context, result.get_title(), result.time_updated, result.published_file_id,
                        result.get_description(), result.get_tags());
    // While the handler still holds a query, further pages are due and the flag stays set: the
    // spinner goes on and a refresh is ignored. An empty page adds no rows but still reaches this
    // test, so an account without vehicles also ends the wait.
    if (self->query.query_handle == c_steam_ugc_query_handler::no_query)
        self->query_pending = 0;
}

// The file id, description and tags are not displayed; the row carries them for whoever reads the
// selected item.
void c_ui_vehicle_editor_workshop_chooser_view::add_entry(mm_ui_context& ctx, const mm_string& item_title,
                                                          uint32_t item_time_updated, uint64_t file_id,
                                                          const mm_string& item_description,
                                                          const mm_string& item_tags)
{
    auto* entry = new workshop_list_item(entry_width, item_entry_height);
    entry->title = item_title;
    entry->time_updated = item_time_updated;
    entry->published_file_id = file_id;
    entry->description = item_description;
    entry->tags = item_tags;
    // Switches the row from its default kind, which decides both its command and whether a date is
    // made.
    entry->is_new_item = 0;
    entry->item_command = item_command;
    item_list->add_item(ctx, entry);
    // Has to follow the adding, as the row's parts do not exist earlier and the call would do
    // nothing. It brings a row that arrives during a fade, or while the view is hidden, to the
    // view's present opacity.
    entry->set_alpha(ctx, effective_alpha());
}
