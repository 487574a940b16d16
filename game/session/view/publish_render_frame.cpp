#include "game/session/view/build_render_frame.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/c_render_frame.h"

namespace
{
// The step a paused world's frames claim, so the main thread's motion stays still but smooth.
constexpr uint64_t paused_frame_delta_ns = 16000000;
} // namespace

void publish_render_frame(c_game_state_logic& logic, c_render_frame* frame)
{
    c_render_frame* untaken = nullptr;
    {
        mm_ticket_lock_guard guard(&logic.frame_lock);
        untaken = logic.published_frame;
        if (untaken != nullptr)
        {
            // Every request must reach the GPU once, in the order it was made.
            mm_queue<c_resource_manager_deferred::event*> carried = std::move(untaken->resource_requests);
            untaken->resource_requests.clear();
            for (c_resource_manager_deferred::event* request : frame->resource_requests)
                carried.push_back(request);
            frame->resource_requests = std::move(carried);
        }

        const bool live = !((logic.photo_mode != 0 && logic.photo_mode_paused != 0 && network_is_server()) ||
                            logic.simulation_paused != 0 ||
                            (logic.debug_scene_paused != 0 && logic.debug_scene_step == 0));
        if (live)
        {
            const uint64_t now = get_time_ns();
            frame->frame_time = now;
            frame->frame_delta = now - logic.render_frame_time;
            logic.render_frame_time = get_time_ns();
        }
        else
        {
            frame->frame_time = logic.render_frame_time;
            frame->frame_delta = paused_frame_delta_ns;
        }
        logic.published_frame = frame;
    }
    // Outside the lock: the main thread need not wait for the old frame's release.
    delete untaken;
}

c_render_frame* take_render_frame(c_game_state_logic& logic)
{
    mm_ticket_lock_guard guard(&logic.frame_lock);
    c_render_frame* frame = logic.published_frame;
    logic.published_frame = nullptr;
    return frame;
}
