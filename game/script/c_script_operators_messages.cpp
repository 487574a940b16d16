#include "game/script/c_script_operators.h"

#include "game/world/scene/c_scene.h"

uint32_t c_script_operators::get_map_id()
{
    if (scene == nullptr)
        return 0;
    return ++scene->playlist_scripts.script_ui_id_counter;
}

void c_script_operators::command(const mm_string& message)
{
    // A script's command comes from nobody: every peer and every right; the manager splits
    // it into the pieces the scripts receive.
    dispatch_on_custom_command(message, 0xFFFF, true, true);
}
