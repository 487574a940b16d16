/*
 * Lays out one notification card from the top down: title and icon, a separator, the body, and for
 * kinds 9 and 11 an overview of rewards or research. The height is not known beforehand, so init
 * adds up the parts and then sizes the background to fit. rewards and research_node are read only
 * during init and have to be set before it. The card ends init hidden, and set_alpha with a value
 * above 0 brings it into view.
 */
#include "game/ui/hud/c_ui_element_notification.h"

#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/hud/c_ui_element_notification_mission_reward_overview.h"
#include "game/ui/hud/c_ui_element_notification_research_complete_overview.h"
#include "game/ui/hud/notification_kind_style.h"

#include <algorithm>

// The height starts at 0 and is not meaningful until init has worked it out.
c_ui_element_notification::c_ui_element_notification(float x_offset, float y_offset, float box_width,
                                                     const mm_string& title_value, const mm_string& body_value,
                                                     int32_t notification_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, 0.0f, 6, mm_color8{}),
      title(title_value),
      body(body_value),
      kind(notification_kind)
{
}

void c_ui_element_notification::init(mm_ui_context& ctx)
{
    const float w = width;
    const float inner = w - 2.0f * margin;
    const notification_kind_style style = notification_kind_get_style(kind);
    const mm_color8 white{230, 230, 230, 255};
    const float icon_size = 0.075f;

    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, 0.0f, 0, mm_color8{22, 22, 20, 235},
                                                                   mm_string("main_ui_circle")));
    // The title gives up the icon's width so that a long one stays clear of the icon in the right
    // corner.
    title_text = add_child(ctx, new c_ui_element_text(margin, -margin, inner - icon_size, icon_size, 0,
                                                      title.to_upper(), 0, style.color, 0.0005f, 0.8f, true));
    icon = add_child(ctx, new c_ui_element_icon(-margin, -margin, icon_size, 2, mm_string(style.sprite), style.color,
                                                style.color, 1));
    // Everything below the title starts at t from the top.
    const float t = margin + std::max(title_text->height, icon_size) + 0.05f;
    // Lies in the middle of the 0.05 gap between the title row and the body. Offsets are negative
    // because they go down from the top edge.
    separator = add_child(ctx, new c_ui_element_rectangle(margin, -(t - 0.025f), inner, 0.0025f, 0,
                                                          mm_color8{42, 41, 39, 255}));
    body_text = add_child(ctx, new c_ui_element_text(margin, -t, inner, 0.14f, 0, body, style.centred_body ? 1u : 0u,
                                                     white, 0.00045f, 0.72f, true));
    content_list = add_child(ctx, new c_ui_element_list_container(margin, -t, inner, 0, 0.0f));

    // Uses the body's height after it was added, not the 0.14 asked for. A body 0.2 high puts b at
    // t + 0.225.
    float b = t + body_text->height + 0.025f;
    if (kind == 9)
    {
        auto* overview = new mission_reward_overview(inner, 0.075f);
        // The rewards are copied to the overview and then cleared here, so the card keeps none of
        // its own.
        overview->rewards = rewards;
        rewards.clear();
        content_list->add_element(ctx, overview);
        // The list's height has to be read after the element is added, or the card would be too
        // short for it.
        b += content_list->height;
    }
    else if (kind == 11)
    {
        // Without a research node the list stays empty and the card shows just its title and body.
        if (research_node != nullptr)
            content_list->add_element(ctx, new research_complete_overview(inner, research_node));
        b += content_list->height;
    }
    height = b + margin;
    // The background was created with height 0, since the total is known only now.
    background->set_size(ctx, w, height);
    // Starts the card fully transparent, with visible false.
    set_alpha(ctx, 0);
}

// All six parts take every value, 0 included, because none of them has a separate shown state to
// preserve. Null parts are passed over.
void c_ui_element_notification::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(background), static_cast<c_ui_element_composite_ext*>(title_text),
          static_cast<c_ui_element_composite_ext*>(separator), static_cast<c_ui_element_composite_ext*>(body_text),
          static_cast<c_ui_element_composite_ext*>(icon), static_cast<c_ui_element_composite_ext*>(content_list)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
    visible = value != 0;
}
