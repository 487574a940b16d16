// The "menu_picture" role: the menu over its island, pictured.
#include "game/app/menu/c_application_state_menu.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"


namespace session_peer
{
namespace
{

// The island's frames the role waits before it looks: the menu's island past its fade-in and
// its temporal history settled. The idle menu draws the island more slowly than its steps, so
// these are counted, not the script's clock.
constexpr uint32_t menu_picture_frames = 60;

// The island's frames drawn when the title screen showed.
uint32_t island_frames_from = 0;

// Started without switches: the menu over its island, pictured, then quit.
void step_menu_picture(mm_platform& platform, c_application& application, const frame_view&)
{
    check_gl_errors();
    switch (script.step)
    {
    case 0:
        if (!menu_shown(application))
            return;
        island_frames_from = running_menu(application)->pacing.world_frames;
        script.step = 1;
        return;
    case 1:
        if (const c_application_state_menu* menu = running_menu(application);
            menu == nullptr || menu->pacing.world_frames - island_frames_from < menu_picture_frames)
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
