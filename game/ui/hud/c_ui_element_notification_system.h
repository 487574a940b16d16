#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/hud/mission_reward_record.h"

#include <cstdint>

class c_ui_element_notification;
class research_tree_node;

// The stack of notification cards on the right of the HUD: cards slide in from the right,
// stack upward in arrival order, hold for a fixed number of steps and leave one at a time
// from the bottom, oldest first.
class c_ui_element_notification_system : public c_ui_element_composite_ext
{
public:
    using listener_t = void (*)(int32_t kind, void* data);

    // Peers can post notices faster than cards leave; beyond this many the oldest goes at once.
    static constexpr uint32_t max_cards = 16;
    // Update steps of each phase of a card's life.
    static constexpr uint32_t slide_steps = 15;
    static constexpr uint32_t hold_until_age = 485;
    static constexpr uint32_t remove_after_age = 500;

    listener_t listener = nullptr;
    void* listener_data = nullptr;
    // Oldest first; the same cards are children.
    mm_queue<c_ui_element_notification*> cards;
    // Where the next card is created: the live cards' heights with their gaps.
    float stack_height = 0.0f;

    c_ui_element_notification_system(float x_offset, float y_offset, float box_width, float box_height,
                                     uint32_t anchor_kind);

    void add_notification(mm_ui_context& ctx, const mm_string& title, const mm_string& text, int32_t kind);
    // A copy of the list is kept; the list itself is left as it is.
    void add_reward_notification(mm_ui_context& ctx, const mm_queue<mission_reward_record>& rewards);
    // The node is not owned; null gives a card with its title only.
    void add_research_notification(mm_ui_context& ctx, const research_tree_node* node);
    void set_listener(listener_t callback, void* data);

    // One step of every card's animation, then the cards' own update.
    void update(mm_platform& platform, mm_ui_context& ctx) override;

private:
    c_ui_element_notification* make_card(const mm_string& title, const mm_string& text, int32_t kind) const;
    void add_card(mm_ui_context& ctx, c_ui_element_notification* card);
    void remove_card(mm_ui_context& ctx, uint32_t index);
};
