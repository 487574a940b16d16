// The "menu_picture" role: the menu over its island, pictured.
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"


namespace session_peer
{
namespace
{

// Frames the role waits before it looks: the menu's island past its fade-in.
constexpr uint32_t menu_picture_frames = 60;

// Started without switches: the menu over its island, pictured, then quit.
void step_menu_picture(mm_platform& platform, c_application& application, const frame_view&)
{
    check_gl_errors();
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        script.counted_from = script.frame;
        script.step = 1;
        return;
    case 1:
        if (script.frame < script.counted_from + menu_picture_frames)
            return;
        save_window_picture(platform, "menu.png");
        queue_codes(1, {9});
        script.step = 2;
        return;
    default:
        push_codes(application);
        return;
    }
}

} // namespace

const journey menu_picture_journey = {
    .name = "menu_picture",
    .role = role_menu_picture,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_menu_picture,
    .quit_step = 2,
};

} // namespace session_peer
