#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/hud/c_ui_element_notification.h"
#include "game/ui/hud/mission_reward_record.h"
#include "game/ui/hud/notification_overview_row.h"

class c_ui_element_list_container;

// The list of a mission reward card: one row per reward, in the order given.
class c_ui_element_notification::mission_reward_overview : public c_ui_element_composite_ext
{
public:
    class reward;

    c_ui_element_list_container* content_list = nullptr;
    // Filled before init; init builds the rows from them and empties it.
    mm_queue<mission_reward_record> rewards;

    // At (0, 0), anchor 0; its height becomes the list's at init.
    mission_reward_overview(float box_width, float box_height);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// One reward: cash, research points or a blueprint, with its badge.
class c_ui_element_notification::mission_reward_overview::reward : public c_ui_element_composite_ext
{
public:
    notification_overview_row_parts parts;
    // Read only during init.
    const mission_reward_record* record = nullptr;

    reward(float box_width, float box_height, const mission_reward_record* reward_record);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};
