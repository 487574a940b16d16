#include "game/session/view/session_tick_first_person.h"

#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"

namespace
{
// The game state's camera mode that looks at the player from outside.
constexpr int32_t camera_mode_outside = 2;
} // namespace

void session_tick_first_person(const c_game_state_logic& logic, c_scene_object_character& character,
                               const int32_t* camera_mode)
{
    character.first_person = !(character.third_person_view || logic.camera_extra.x >= 0.5f || logic.photo_mode != 0 ||
                               (camera_mode != nullptr && *camera_mode == camera_mode_outside));
}
