/*
 * Builds and runs the frame shared by two-tab file views: the tab buttons, Back and one Workshop
 * query. A derived init calls init_frame, makes saved_tab and workshop_tab itself, then calls
 * finish_frame. The tab buttons call back into show_tab, which keeps current_tab, the selected
 * button and the visible tab in step. A query sent by send_workshop_query uses the Workshop tab's
 * spinner, and the derived callback reports each page through workshop_page_taken.
 */
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_file_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_mission_editor_file_view;
using frame_t = c_ui_vehicle_editor_load_vehicle_view;

constexpr uint32_t top_left = 0;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t tooltip_side = 1;

} // namespace

c_ui_mission_editor_file_view::c_ui_mission_editor_file_view(mm_file_system* files) : file_system(files)
{
    anchor = centre;
}

void c_ui_mission_editor_file_view::init_frame(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // The size is set before any child is made, because the tab row here and the tabs of the
    // derived views take their width from it.
    width = frame_t::view_width;
    height = frame_t::view_height;
    tabs = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, width, frame_t::tab_row_height, top_left));
    // Saved is added first and Workshop second, matching the indices 0 and 1 by which show_tab
    // selects a button.
    file_view_add_tab_button(ctx, *tabs, 608, &on_saved_tab, this);
    file_view_add_tab_button(ctx, *tabs, 541, &on_workshop_tab, this);
}

void c_ui_mission_editor_file_view::finish_frame(mm_ui_context& ctx, uint32_t back_code)
{
    back_button = ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                   localisation_get_text(555), tooltip_side, back_code, 0.42f, 0.14f);
    add_leaf_child(ctx, back_button);
    // Both tabs must exist by now: show_tab skips a null tab, so one made later would miss being
    // shown or hidden here.
    show_tab(tab_saved_index);
}

void c_ui_mission_editor_file_view::release(mm_ui_context& ctx)
{
    file_view_end_workshop_query(workshop_query);
    c_ui_element_view_container::release(ctx);
    // With workshop_tab null, a later send_workshop_query or workshop_page_taken returns without
    // touching a spinner.
    saved_tab = workshop_tab = nullptr;
}

bool c_ui_mission_editor_file_view::on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t)
{
    return true;
}

void c_ui_mission_editor_file_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (back_button == nullptr)
        return;
    tabs->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
    saved_tab->set_alpha(ctx, value);
    workshop_tab->set_alpha(ctx, value);
}

void c_ui_mission_editor_file_view::show_tab(int32_t index)
{
    current_tab = index;
    if (tabs != nullptr)
        file_view_select_tab_button(*tabs, uint32_t(index));
    if (saved_tab != nullptr)
        saved_tab->set_shown(index == tab_saved_index, false);
    if (workshop_tab != nullptr)
        workshop_tab->set_shown(index == tab_workshop_index, false);
}

void c_ui_mission_editor_file_view::on_saved_tab(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->show_tab(tab_saved_index);
}

void c_ui_mission_editor_file_view::on_workshop_tab(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->show_tab(tab_workshop_index);
}

void c_ui_mission_editor_file_view::send_workshop_query(uint32_t subscribed,
                                                        c_steam_ugc_query_handler::result_callback_t callback)
{
    // The spinner handed to the query belongs to this tab, so without the tab nothing is sent.
    if (workshop_tab == nullptr)
        return;
    ugc_query_parameters parameters;
    parameters.subscribed = subscribed;
    // With no required tags a locally filtered query would keep nothing.
    parameters.filter_locally = false;
    // The user data is a pointer to this base class, so a derived callback must cast back to this
    // type before going down to its own.
    file_view_send_workshop_query(workshop_query, parameters, workshop_tab->loading, callback, this);
}

void c_ui_mission_editor_file_view::workshop_page_taken()
{
    if (workshop_tab != nullptr)
        file_view_workshop_page_taken(workshop_query, workshop_tab->loading);
}
