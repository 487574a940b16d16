/*
 * Takes a small square picture of the window at intervals on the host and posts it to the logic
 * for use with a save. The window is read back, cut down to a thumbnail and passed on in an event;
 * if either step fails, nothing is posted.
 */
#include "engine/foundation/image/mm_image_thumbnail.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_texture_read_back.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_save_picture.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/saving/game_save_picture.h"

#include <memory>

// The first call on a host passes at once because no time is stored yet; later ones wait out the
// interval, with both times in nanoseconds.
void c_game_state_simulation::capture_save_picture(mm_platform& platform, c_event_game_to_logic_queue& game_to_logic,
                                                   uint64_t now_ns)
{
    // Only the host saves; a picture every few seconds costs one read of the window.
    if (!network_is_server() ||
        (save_picture_taken_ns.has_value() && now_ns - *save_picture_taken_ns < save_picture_interval_ns))
        return;
    // Stored before the attempt, so a failed read also waits a full interval instead of being
    // retried every frame.
    save_picture_taken_ns = now_ns;
    mm_image window;
    auto picture = std::make_shared<mm_image>();
    if (!window_read_back(platform.framebuffer_width, platform.framebuffer_height, window) ||
        !image_square_thumbnail(window, game_save_picture_side, *picture))
        return;
    auto* event = new c_event_game_to_logic_set_save_picture;
    event->picture = std::move(picture);
    game_to_logic.push(event);
}
