#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/mission_ui/file_views/mission_file_rows.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_mission_editor_load_view;
using frame_t = c_ui_vehicle_editor_load_vehicle_view;

constexpr uint32_t top_left = 0;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t tooltip_side = 1;

constexpr mission_file_row_style saved_rows{"load", true, view_t::user_data_root, 0xff27292a};
constexpr mission_file_row_style workshop_rows{"steam", false, view_t::absolute_root, 0xff20160f};

} // namespace

c_ui_mission_editor_load_view::c_ui_mission_editor_load_view(mm_file_system* files, uint32_t select,
                                                             uint32_t remove, uint32_t back)
    : file_system(files), select_code(select), delete_code(remove), back_code(back)
{
    anchor = centre;
}

void c_ui_mission_editor_load_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    width = frame_t::view_width;
    height = frame_t::view_height;
    tabs = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, width, frame_t::tab_row_height, top_left));
    file_view_add_tab_button(ctx, *tabs, 608, &on_saved_tab, this);
    file_view_add_tab_button(ctx, *tabs, 541, &on_workshop_tab, this);
    filter_box = add_child(ctx, new c_ui_element_editbox(1.0f, 0.0375f, width / 2.0f, 0.075f, bottom_left,
                                                         mm_string(), 0));
    saved_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                       localisation_get_text(610), file_system, select_code, delete_code, 0, 0.0f));
    workshop_tab = add_child(ctx, new tab(0.0f, -frame_t::tab_row_height, width, frame_t::tab_height,
                                          localisation_get_text(611), file_system, select_code, delete_code, 0, 0.0f));
    back_button = ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                   localisation_get_text(555), tooltip_side, back_code, 0.42f, 0.14f);
    add_leaf_child(ctx, back_button);
    show_tab(tab_saved_index);
}

void c_ui_mission_editor_load_view::release(mm_ui_context& ctx)
{
    file_view_end_workshop_query(workshop_query);
    pending_items.clear();
    c_ui_element_view_container::release(ctx);
    saved_tab = workshop_tab = nullptr;
    filter_box = nullptr;
}

void c_ui_mission_editor_load_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (filter_box != nullptr)
    {
        const mm_string text = reduce_filter_text(filter_box->get_text());
        tab* shown_tab = current_tab == tab_workshop_index ? workshop_tab : saved_tab;
        if (text.not_equals(filter_text) && shown_tab != nullptr)
        {
            filter_text = text;
            shown_tab->list->filter(ctx, filter_text);
            shown_tab->scroll->layout(ctx);
            shown_tab->scroll->target_scroll = 0.0f;
        }
    }
    add_workshop_rows(ctx);
}

bool c_ui_mission_editor_load_view::on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t)
{
    return true;
}

void c_ui_mission_editor_load_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (back_button == nullptr)
        return;
    tabs->set_alpha(ctx, value);
    filter_box->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
    saved_tab->set_alpha(ctx, value);
    workshop_tab->set_alpha(ctx, value);
}

void c_ui_mission_editor_load_view::refresh(mm_ui_context& ctx)
{
    if (file_system == nullptr || saved_tab == nullptr)
        return;
    mission_file_rows_merge_user_folder(ctx, *file_system, *saved_tab->list, "data/missions_tmp", saved_rows);

    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    // With no required tags a locally filtered query would keep nothing.
    parameters.filter_locally = false;
    file_view_send_workshop_query(workshop_query, parameters, workshop_tab->loading, &on_workshop_query_results,
                                  this);

    mission_file_rows_merge_user_folder(ctx, *file_system, *saved_tab->list, "data/missions", saved_rows);
    saved_tab->arrange(ctx);
}

void c_ui_mission_editor_load_view::show_tab(int32_t index)
{
    current_tab = index;
    if (tabs != nullptr)
        file_view_select_tab_button(*tabs, uint32_t(index));
    if (workshop_tab != nullptr)
        workshop_tab->set_shown(index == tab_workshop_index, false);
    if (saved_tab != nullptr)
        saved_tab->set_shown(index == tab_saved_index, false);
}

void c_ui_mission_editor_load_view::on_saved_tab(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->show_tab(tab_saved_index);
}

void c_ui_mission_editor_load_view::on_workshop_tab(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->show_tab(tab_workshop_index);
}

void c_ui_mission_editor_load_view::on_workshop_query_results(const mm_queue<workshop_item_details>& results,
                                                              void* view)
{
    if (view == nullptr)
        return;
    auto& self = *static_cast<view_t*>(view);
    workshop_install_records_append(results, self.pending_items);
    if (self.workshop_tab != nullptr)
        file_view_workshop_page_taken(self.workshop_query, self.workshop_tab->loading);
}

void c_ui_mission_editor_load_view::add_workshop_rows(mm_ui_context& ctx)
{
    if (pending_items.empty() || workshop_tab == nullptr)
        return;
    bool changed = false;
    for (const workshop_install_record& record : pending_items)
    {
        // An unknown folder would make "/playlist" of the file system's root.
        if (record.entry.path.empty())
            continue;
        mm_string path;
        path.assign_wstring(record.entry.path);
        path = path.concat_c_string("/playlist");
        changed |= mission_file_rows_put(ctx, *workshop_tab->list, record.title, record.entry.time, path,
                                         workshop_rows);
    }
    pending_items.clear();
    if (changed)
        workshop_tab->arrange(ctx);
}

mm_string c_ui_mission_editor_load_view::reduce_filter_text(const mm_string& text)
{
    return text.to_lower().keep_chars(filter_characters);
}
