#include "game/ui/hud/c_ui_element_notification_mission_reward_overview.h"

#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

c_ui_element_notification::mission_reward_overview::mission_reward_overview(float box_width, float box_height)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, 0, mm_color8{})
{
}

void c_ui_element_notification::mission_reward_overview::init(mm_ui_context& ctx)
{
    content_list = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, width, 0, 0.025f));
    for (const mission_reward_record& record : rewards)
        content_list->add_element(ctx, new reward(width, 0.14f, &record));
    rewards.clear();
    height = content_list->height;
}

void c_ui_element_notification::mission_reward_overview::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (content_list != nullptr)
        content_list->set_alpha(ctx, value);
}

c_ui_element_notification::mission_reward_overview::reward::reward(float box_width, float box_height,
                                                                   const mission_reward_record* reward_record)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, 0, mm_color8{}),
      record(reward_record)
{
}

void c_ui_element_notification::mission_reward_overview::reward::init(mm_ui_context& ctx)
{
    notification_overview_add_circle(ctx, *this, parts, mm_color8{82, 81, 79, 255});
    // Unknown kinds read as cash.
    mm_string value = mm_string("$").concat(mm_string::construct_format_int(record->amount, "%u"));
    mm_string label("CASH");
    mm_color8 color{60, 244, 130, 255};
    if (record->kind == mission_reward_kind_research_points)
    {
        value = mm_string::construct_format_int(record->amount, "%u");
        label = mm_string("RESEARCH POINTS");
        color = mm_color8{244, 60, 160, 255};
    }
    else if (record->kind == mission_reward_kind_blueprint)
    {
        label = localisation_get_text(1928);
        color = mm_color8{192, 120, 86, 255};
        value = record->component != nullptr ? record->component->get_display_name().to_upper()
                                             : localisation_get_text(1177);
    }

    if (record->kind == mission_reward_kind_cash)
        notification_overview_add_icon(ctx, *this, parts, mm_string("money"), color);
    else if (record->kind == mission_reward_kind_research_points)
        notification_overview_add_icon(ctx, *this, parts, mm_string("research"), color);
    else if (record->component != nullptr)
        notification_overview_add_preview(ctx, *this, parts, record->component->icon_target);
    else if (record->kind == mission_reward_kind_blueprint)
        notification_overview_add_icon(ctx, *this, parts, mm_string("blueprint"), color);

    notification_overview_add_texts(ctx, *this, parts, value, label, color);
}

void c_ui_element_notification::mission_reward_overview::reward::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    notification_overview_set_alpha(ctx, parts, value);
}
