/*
 * Reads both conditions afresh on each call, so a changed setting counts from the next use on.
 */
#include "game/session/equipment/session_weapons_allowed.h"

#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/world/scene/c_scene.h"

bool session_weapons_allowed(const c_scene& world)
{
    return !game_settings_get_game_mode_settings().ceasefire && (world.active_content & world_content_weapons) != 0;
}
