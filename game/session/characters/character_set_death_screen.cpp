#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

// At one a tick the wait then ends in about 5 s.
constexpr int32_t death_screen_incapacitated_ticks = 301;

// The rogue run's save is gone with the death. Its name comes from the saved world, so a
// name that could reach outside its own folder (or name "saves/" itself) deletes nothing.
void death_screen_delete_rogue_save(mm_file_system& files, const mm_string& name)
{
    if (!c_game_save_thread_task::is_valid_save_name(name))
    {
        mm_string line("session: refused to delete the rogue-mode save \"");
        line.append(name);
        line.append(mm_string("\""));
        log_output_write(log_level_file, line.c_str());
        return;
    }
    mm_string path("saves/");
    path.append(name);
    user_directory_delete(files, path);
}

} // namespace

void c_game_state_logic::character_set_death_screen(mm_platform_base& platform, mm_network_api* session,
                                                    c_scene_object_character* character, bool show,
                                                    c_event_logic_to_game_queue& logic_to_game)
{
    if ((death_screen_shown != 0) == show)
        return;
    if (!show)
    {
        death_screen_shown = 0;
        logic_to_game.push(new c_event_logic_to_game_set_is_death_screen(false));
        if (character != nullptr)
            character->third_person_view = false;
        return;
    }
    // A joined client waits as long as its host says and keeps the host's saves.
    const bool decides = network_is_server();
    if (decides && character != nullptr && character->ai_kind == 0 && character->owner_record != nullptr)
    {
        int32_t& ticks = character->owner_record->pseudo_incapacitated_ticks;
        ticks = std::min(ticks, death_screen_incapacitated_ticks);
    }
    if (decides && game_settings_get_difficulty_settings().rogue_mode)
    {
        death_screen_delete_rogue_save(platform.file_system, scene->career.rogue_mode_save);
        logic_to_game.push_set_resume_save_name(mm_string());
    }
    character_set_in_bed(session, false, character, logic_to_game);
    death_screen_shown = 1;
    logic_to_game.push(new c_event_logic_to_game_set_is_death_screen(true));
    if (character != nullptr)
        character->third_person_view = true;
}
