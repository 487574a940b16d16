// The "single" role: one player's game started from the command line, left, and resumed
// from its autosave.
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <cstdlib>
#include <filesystem>

namespace session_peer
{
namespace
{

bool autosave_written()
{
    const char* user = std::getenv("TIDEHOLLOW_USER_DIR");
    return user != nullptr && std::filesystem::exists(std::filesystem::path(user) / "saves/autosave/scene.xml");
}

// Single player: "-new_game" on the command line; pause, quit, leave without saving; the
// menu offers to continue, which resumes the autosave; then quit.
void step_single(mm_platform&, c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case 0:
        push_codes(application);
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        check_at_spawn(view, 1.0);
        enter_simulation(view);
        script.step = 1;
        return;
    case 1:
        if (!played_enough(view) || !autosave_written())
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = 2;
        return;
    case 2:
        push_codes(application);
        if (!menu_shown(application))
            return;
        {
            c_ui_main_menu_default_view* title = running_menu(application)->interface->default_view;
            if (title == nullptr || title->continue_button == nullptr || title->continue_button->enabled == 0)
                fail("continue is not offered after the autosave");
        }
        if (script.round == 0)
        {
            script.round = 1;
            queue_codes(1, {3});
            script.step = 0;
            return;
        }
        queue_codes(1, {9});
        script.step = 3;
        return;
    default:
        push_codes(application);
        return;
    }
}

} // namespace

const journey single_journey = {
    .name = "single",
    .role = role_single,
    .first_step = 0,
    .pointer = false,
    .limit = time_limit,
    .step = step_single,
    .quit_step = 3,
};

} // namespace session_peer
