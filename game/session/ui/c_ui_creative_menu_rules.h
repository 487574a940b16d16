#pragma once

#include "engine/ui/widgets/buttons/c_ui_element_button_base.h"
#include "game/services/game_rules/game_settings.h"

#include <cstdint>

// One rule checkbox of the creative menu: its label text (with "Allow " before it when
// `allow_prefix`), its column (1 B, 2 C; the lock is column B's head), the settings flag it
// shows and flips (in the game-mode part or the difficulty part) and its click handler.
struct creative_menu_rule
{
    uint32_t text_id = 0;
    bool allow_prefix = false;
    uint32_t column = 1;
    bool game_settings::game_mode::*mode_flag = nullptr;
    bool game_settings::difficulty::*difficulty_flag = nullptr;
    c_ui_element_button_base::click_callback_function handler = nullptr;
};

// The lock first, then column B's rows and column C's, top to bottom.
const creative_menu_rule (&creative_menu_rules())[28];

// The flag a rule shows, in a settings record.
bool& creative_menu_rule_flag(game_settings& settings, const creative_menu_rule& rule);
bool creative_menu_rule_flag(const game_settings& settings, const creative_menu_rule& rule);
