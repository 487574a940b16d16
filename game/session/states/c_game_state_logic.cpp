/*
 * Starts both draw-list size records at zero and, at the end, frees the save task and frame still
 * held.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/view/c_render_frame.h"
#include "game/world/saving/c_game_save_thread_task.h"

c_game_state_logic::c_game_state_logic(c_scene* world)
    : scene(world)
{
    clear_draw_list_sizes(draw_list_sizes);
    clear_draw_list_sizes(feed_draw_list_sizes);
}

c_game_state_logic::~c_game_state_logic()
{
    if (save_task != nullptr)
    {
        save_task->wait_until_idle();
        delete save_task;
    }
    // Null is fine here; `frame_lock` is not taken, so frame hand-over must have ended.
    delete published_frame;
}

void c_game_state_logic::clear_draw_list_sizes(draw_list_size_record& sizes)
{
    sizes.fill(0);
}
