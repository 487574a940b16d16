#pragma once

// The record is the session's, which hands the rewards over; one definition for both.
#include "game/session/ui/mission_reward_record.h"

#include <cstdint>

// Reward kinds as the mission logic hands them over; any other kind reads as cash.
constexpr int32_t mission_reward_kind_blueprint = mission_reward_record::kind_component;
constexpr int32_t mission_reward_kind_cash = mission_reward_record::kind_money;
constexpr int32_t mission_reward_kind_research_points = mission_reward_record::kind_research_points;
