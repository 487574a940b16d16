/*
 * Drains the main thread's events on the logic thread and sends each to the code that applies it.
 * Changed settings are applied here directly; the other kinds need a scene and are offered to
 * groups of handlers in turn. The last two functions are helpers that send a request through the
 * session and give the camera's forward direction.
 */
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_game_settings.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_game_to_logic_events(c_event_game_to_logic_queue& events,
                                                    const server_event_applier_context& context,
                                                    mm_platform_base* platform)
{
    // Events posted while the drain runs are handled in it too.
    c_event_game_to_logic* event = nullptr;
    // Each `try_pop` deletes the event handled before. With A and B queued, the second call
    // deletes A, and the third returns false and leaves B for the `delete` below. If nothing was
    // queued, that deletes null, which does nothing.
    while (events.try_pop(event))
        handle_game_to_logic_event(*event, context, platform);
    delete event;
}

void c_game_state_logic::handle_game_to_logic_event(const c_event_game_to_logic& event,
                                                    const server_event_applier_context& context,
                                                    mm_platform_base* platform)
{
    // Tested before the scene check, so new rules are taken even without a scene.
    if (event.get_type() == c_event_game_to_logic_set_game_settings::event_kind)
    {
        const auto& change = static_cast<const c_event_game_to_logic_set_game_settings&>(event);
        set_game_settings(change.settings);
        applied_settings_serial = change.serial;
        return;
    }
    if (scene == nullptr)
        return;
    const game_to_logic_context handler{*this, context, platform};
    // `||` stops at the first group that returns true; the developer handlers get only what all
    // three declined.
    if (handle_session_game_to_logic_event(handler, event) || handle_view_game_to_logic_event(handler, event) ||
        handle_world_game_to_logic_event(handler, event))
        return;
    handle_developer_game_to_logic_event(handler, event);
}

void c_game_state_logic::set_game_settings(const game_settings& settings)
{
    game_settings_get() = settings;
    if (scene == nullptr)
        return;
    // Both read the record just written: the day's length and its sunrise and sunset.
    scene->clock.update_day_length();
    scene->weather_blend.build_sky_keys();
}

// Takes over the request in either case: queued with a session, deleted without one.
void game_to_logic_push_request(const game_to_logic_context& context, c_client_to_server_request* request)
{
    if (context.applier.session != nullptr)
        context.applier.session->outgoing_requests.push(request);
    else
        delete request;
}

mm_vec3_f64 game_to_logic_camera_forward(const c_game_state_logic& logic)
{
    // Columns count from 0, so 2 is the third.
    const mm_vec3& forward = math_mat3_column(logic.camera_rotation, 2);
    return {double(forward.x), double(forward.y), double(forward.z)};
}
