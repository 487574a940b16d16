#pragma once

#include "engine/net/creative_menu_settings.h"

class game_settings;

// The switches a creative-menu sync carries, as the rules of the game hold them now.
c_creative_menu_settings creative_menu_settings_current(const game_settings& settings);
