/*
 * Builds a source folder path from the custom game's save name and copies it over "working"; the
 * name is checked first because it goes into the path unchanged.
 */
#include "game/session/states/session_save_copy.h"

#include "engine/foundation/files/mm_user_directory_copy.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/system/mm_log_output.h"
#include "game/services/c_custom_game.h"
#include "game/world/saving/c_game_save_thread_task.h"

bool session_copy_save_to_working(mm_file_system& files, const c_custom_game& game)
{
    if (!c_game_save_thread_task::is_valid_save_name(game.save_name))
    {
        mm_string line("session: refused the save name \"");
        line.append(game.save_name);
        line.append(mm_string("\"; starting a new world"));
        log_output_write(log_level_file, line.c_str());
        return false;
    }
    // The same flag picks prefix and root: "island" becomes "saves/island" in user data, or
    // "data/benchmark/island" in the rom root.
    mm_string source(game.benchmark != 0 ? "data/benchmark/" : "saves/");
    source.append(game.save_name);
    return user_directory_copy_recursive(files, source, mm_string("working"),
                                         game.benchmark != 0 ? mm_file_root_rom : mm_file_root_user_data);
}
