#include "game/ui/hud/c_ui_element_notification_system.h"

#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/hud/c_ui_element_notification.h"
#include "game/ui/hud/notification_kind_style.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float card_gap = 0.05f;
constexpr float card_width = 0.7f;

} // namespace

c_ui_element_notification_system::c_ui_element_notification_system(float x_offset, float y_offset, float box_width,
                                                                   float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

c_ui_element_notification* c_ui_element_notification_system::make_card(const mm_string& title,
                                                                       const mm_string& text, int32_t kind) const
{
    // One card width to the right of its resting place.
    return new c_ui_element_notification(card_width, stack_height, card_width, title, text, kind);
}

void c_ui_element_notification_system::add_notification(mm_ui_context& ctx, const mm_string& title,
                                                        const mm_string& text, int32_t kind)
{
    add_card(ctx, make_card(title, text, kind));
}

void c_ui_element_notification_system::add_reward_notification(mm_ui_context& ctx,
                                                               const mm_queue<mission_reward_record>& rewards)
{
    c_ui_element_notification* card =
        make_card(localisation_get_text(1179), mm_string(), notification_kind_mission_reward);
    card->rewards = rewards;
    add_card(ctx, card);
}

void c_ui_element_notification_system::add_research_notification(mm_ui_context& ctx, const research_tree_node* node)
{
    c_ui_element_notification* card =
        make_card(localisation_get_text(1180), mm_string(), notification_kind_research_complete);
    card->research_node = node;
    add_card(ctx, card);
}

void c_ui_element_notification_system::set_listener(listener_t callback, void* data)
{
    listener = callback;
    listener_data = data;
}

void c_ui_element_notification_system::add_card(mm_ui_context& ctx, c_ui_element_notification* card)
{
    if (cards.size() >= max_cards)
    {
        remove_card(ctx, 0);
        // The card was placed on the stack as it was before the oldest left.
        card->y = stack_height;
    }
    add_child(ctx, card);
    stack_height += card->height + card_gap;
    card->set_alpha(ctx, 0);
    cards.push_back(card);
    if (listener != nullptr)
        listener(card->kind, listener_data);
}

void c_ui_element_notification_system::remove_card(mm_ui_context& ctx, uint32_t index)
{
    c_ui_element_notification* card = cards.get(index);
    stack_height -= card->height + card_gap;
    cards.erase(index);
    remove_child(ctx, card);
}

void c_ui_element_notification_system::update(mm_platform& platform, mm_ui_context& ctx)
{
    float s = 0.0f;
    for (uint32_t i = 0; i < cards.size();)
    {
        c_ui_element_notification* card = cards.get(i);
        card->y += (s - card->y) * 0.2f;
        s += card->height + card_gap;
        const uint32_t a = card->age;
        if (a <= slide_steps)
        {
            card->age = a + 1;
            const float f = std::clamp(float(a + 1) / float(slide_steps), 0.0f, 1.0f);
            card->set_alpha(ctx, uint8_t(std::floor(f * 255.0f)));
            card->x = (1.0f - f) * card_width;
        }
        else if (a <= hold_until_age)
        {
            card->age = a + 1;
            card->set_alpha(ctx, 255);
        }
        else if (a <= remove_after_age)
        {
            // Newer cards wait until every older one has gone and they have settled.
            if (i == 0 && card->y < 0.01f)
            {
                card->age = a + 1;
                const float g = std::clamp(float(a + 1 - hold_until_age) / float(slide_steps), 0.0f, 1.0f);
                card->x = g * card_width;
                card->set_alpha(ctx, uint8_t(std::floor((1.0f - g) * 255.0f)));
            }
        }
        else
        {
            s -= card->height + card_gap;
            remove_card(ctx, i);
            continue;
        }
        ++i;
    }
    c_ui_element_composite_ext::update(platform, ctx);
}
