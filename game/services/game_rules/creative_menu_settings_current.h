#pragma once

#include "engine/net/records/creative_menu_settings.h"

class game_settings;

// The switches a creative-menu sync carries, as the rules of the game hold them now.
c_creative_menu_settings creative_menu_settings_current(const game_settings& settings);
// The other way: the rules take the switches a creative-menu sync carries; every other
// setting keeps its value.
void creative_menu_settings_apply(const c_creative_menu_settings& switches, game_settings& settings);
