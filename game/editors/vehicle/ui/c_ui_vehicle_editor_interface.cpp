#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"

#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{
constexpr uint32_t anchor_bottom_left = 6;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_bottom_centre = 7;
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 title_red{220, 0, 0, 255};
constexpr mm_color8 title_orange{192, 120, 86, 255};
constexpr mm_color8 title_green{60, 244, 130, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
// The commands of the message and success dialogs' tick.
constexpr uint32_t command_close_message = 13;

struct message_texts
{
    int32_t view;
    uint32_t title;
    uint32_t text;
};
// View 20's text depends on the islands setting; 25 and 26 append their list.
constexpr message_texts message_table[] = {
    {10, 349, 753}, {12, 349, 755}, {20, 746, 750}, {21, 746, 752}, {22, 757, 758}, {23, 757, 759},
    {24, 757, 760}, {25, 711, 766}, {26, 350, 767}, {27, 349, 761}, {28, 349, 762}, {29, 349, 764},
    {30, 349, 763}, {33, 349, 765},
};
constexpr uint32_t text_too_large_any_island = 751;

struct success_texts
{
    int32_t view;
    uint32_t title;
    uint32_t text;
};
constexpr success_texts success_table[] = {{11, 776, 777}, {13, 780, 781}, {18, 784, 786}};

const message_texts* find_message(int32_t view)
{
    for (const message_texts& entry : message_table)
        if (entry.view == view)
            return &entry;
    return nullptr;
}
}

c_ui_vehicle_editor_interface::c_ui_vehicle_editor_interface(mm_platform* platform)
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, anchor_centre, mm_color8{0, 0, 0, 0}), context(platform)
{
}

void c_ui_vehicle_editor_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Child 1; the panels of 2 to 10 (paint box, toolshelves, settings box, toolbars,
    // measurements, chooser) come here.
    help_popup_container = static_cast<c_ui_help_popup_container*>(
        add_leaf_child(ctx, new c_ui_help_popup_container(0.01f, 0.14f, 0.8f, 0.4f)));
    help_popup_container->anchor = anchor_bottom_left;
    // Held by the root until the bottom toolbar (child 9) holds it.
    hotbar = static_cast<c_ui_component_hotbar*>(add_leaf_child(ctx, new c_ui_component_hotbar(0.0f, 0.0f)));
    hotbar->anchor = anchor_bottom_centre;
    hotbar->set_handler(this);
    // Child 11.
    auto* backdrop = new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, panel_color, false);
    backdrop->steps = 15;
    background = static_cast<c_ui_element_background*>(add_leaf_child(ctx, backdrop));
    // Children 12 to 24 (the file views and their dialogs, the Workshop views, the spawn
    // dialog and its backdrop) come here.
    // Children 25 and 26.
    dialog_message = static_cast<c_ui_element_confirm_cancel_dialog_basic*>(
        add_leaf_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(localisation_get_text(746),
                                                                         localisation_get_text(747), false, true,
                                                                         command_close_message, 0)));
    dialog_success = static_cast<c_ui_element_confirm_cancel_dialog_basic*>(
        add_leaf_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(localisation_get_text(748),
                                                                         localisation_get_text(749), false, true,
                                                                         command_close_message, 0)));
    // Children 27 to 30 (Workshop form, loading screen, dragged component, thumbnail
    // picker) come here.
    show_view(ctx, view_editing);
}

void c_ui_vehicle_editor_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (help_popup_container != nullptr)
        help_popup_container->y = 0.15f;
}

bool c_ui_vehicle_editor_interface::is_message_view() const
{
    return view == 10 || view == 12 || (view >= 20 && view <= 30) || view == 33;
}

bool c_ui_vehicle_editor_interface::is_modal_view(int32_t of_view) const
{
    return is_message_view() || (of_view >= 2 && of_view <= 9) || of_view == 11 || (of_view >= 13 && of_view <= 19) ||
           of_view == 35;
}

void c_ui_vehicle_editor_interface::show_view(mm_ui_context& ctx, int32_t new_view)
{
    if (new_view != view)
    {
        previous_view = view;
        view = new_view;
    }
    const bool modal = is_modal_view(new_view);
    // The toolbars and the settings box follow !modal && view != 0 once they exist.
    if (new_view != view_editing)
    {
        chooser_shown = false;
        if (hotbar != nullptr)
            hotbar->set_marked_slot(nullptr);
    }
    // The delete and overwrite dialogs, the spawn dialog and the other view panels follow
    // `view` once they exist.

    if (dialog_message != nullptr)
    {
        if (is_message_view())
        {
            const mm_color8 title_color =
                view == view_missing_components || view == view_overlapping_components ? title_orange : title_red;
            dialog_message->set_title(ctx, message_title(view), title_color);
            dialog_message->set_text(ctx, message_text(view), light_text);
            dialog_message->set_shown(true, false);
        }
        else
            dialog_message->set_shown(false, false);
    }
    if (dialog_success != nullptr)
    {
        const success_texts* found = nullptr;
        for (const success_texts& entry : success_table)
            if (entry.view == view)
                found = &entry;
        if (found != nullptr)
        {
            dialog_success->set_title(ctx, localisation_get_text(found->title), title_green);
            dialog_success->set_text(ctx, localisation_get_text(found->text), light_text);
        }
        dialog_success->set_shown(found != nullptr, false);
    }
    if (background != nullptr)
    {
        if (modal)
        {
            background->set_visible(true);
            background->shown = 1;
        }
        else
            background->shown = 0;
    }
}

void c_ui_vehicle_editor_interface::show_previous_view(mm_ui_context& ctx)
{
    switch (view)
    {
    case 4:
    case 6:
        show_view(ctx, previous_view);
        return;
    case 5:
        show_view(ctx, 3);
        return;
    case view_overlapping_components:
        show_view(ctx, missing_components.empty() ? view_editing : view_missing_components);
        return;
    case 35:
        show_view(ctx, 9);
        return;
    default:
        show_view(ctx, view_editing);
        return;
    }
}

void c_ui_vehicle_editor_interface::set_chooser_shown(mm_ui_context& ctx, bool shown)
{
    (void)ctx;
    // The chooser's search box takes or gives up the keyboard here once it exists.
    chooser_shown = shown;
    if (hotbar != nullptr)
        hotbar->set_marked_slot(nullptr);
}

void c_ui_vehicle_editor_interface::enable_all_tools(mm_ui_context& ctx)
{
    (void)ctx;
    // The top toolbar's buttons, the settings panel's ten toggles, the inventory button and
    // the money display ("infinite_money" off) follow once those panels exist.
}

mm_string c_ui_vehicle_editor_interface::message_title(int32_t of_view) const
{
    const message_texts* found = find_message(of_view);
    return found != nullptr ? localisation_get_text(found->title) : mm_string();
}

mm_string c_ui_vehicle_editor_interface::message_text(int32_t of_view)
{
    const message_texts* found = find_message(of_view);
    if (found == nullptr)
        return mm_string();
    if (of_view == view_too_large && game_settings_get_game_mode_settings().unlock_all_islands)
        return localisation_get_text(text_too_large_any_island);
    mm_string text = localisation_get_text(found->text);
    if (of_view == view_missing_components)
        text = text.concat(take_list_text(missing_components));
    else if (of_view == view_overlapping_components)
        text = text.concat(take_list_text(overlapping_components));
    return text;
}

mm_string c_ui_vehicle_editor_interface::take_list_text(mm_queue<name_count>& list)
{
    list.sort([](const name_count& a, const name_count& b) {
        if (a.count == b.count)
            return sort_compare_equal;
        return a.count > b.count ? sort_compare_before : sort_compare_after;
    });
    const uint32_t shown = list.size() > listed_entries + 1 ? listed_entries : list.size();
    mm_string text;
    char line[48];
    for (uint32_t i = 0; i < shown; ++i)
    {
        std::snprintf(line, sizeof(line), "\n\t- %u x ", uint32_t(list.get(i).count));
        text = text.concat_c_string(line).concat(list.get(i).name);
    }
    if (shown < list.size())
    {
        std::snprintf(line, sizeof(line), "\n\tand %u others", list.size() - shown);
        text = text.concat_c_string(line);
    }
    list.clear();
    return text;
}
