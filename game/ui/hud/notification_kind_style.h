#pragma once

#include "engine/foundation/image/mm_color8.h"

#include <cstdint>

// Notification kinds, as the logic and the game's own messages post them.
constexpr int32_t notification_kind_new_mission = 0;
constexpr int32_t notification_kind_new_critical_mission = 1;
constexpr int32_t notification_kind_failed_mission = 2;
constexpr int32_t notification_kind_failed_critical_mission = 3;
constexpr int32_t notification_kind_completed_mission = 4;
constexpr int32_t notification_kind_network_connect = 5;
constexpr int32_t notification_kind_network_disconnect = 6;
constexpr int32_t notification_kind_network_info = 7;
constexpr int32_t notification_kind_chat_message = 8;
constexpr int32_t notification_kind_mission_reward = 9;
constexpr int32_t notification_kind_critical_network_info = 10;
constexpr int32_t notification_kind_research_complete = 11;

// How a card of one kind looks: title and icon colour, icon sprite (empty: only the ring)
// and whether the body is centred. Unknown kinds are white with an empty ring.
struct notification_kind_style
{
    mm_color8 color{255, 255, 255, 255};
    const char* sprite = "";
    bool centred_body = false;
};

notification_kind_style notification_kind_get_style(int32_t kind);
