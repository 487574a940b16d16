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
    mm_queue<mm_string> pieces;
    message.split(" ", pieces);
    // A script's command comes from nobody: every peer and every right.
    dispatch_on_custom_command(message, pieces, 0xFFFF, true, true);
}
