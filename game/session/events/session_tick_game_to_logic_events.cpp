/*
 * Gathers what the handlers of the main thread's events work with into one context, then has the
 * logic state apply the queue with it. The context is a local that holds pointers to the caller's
 * objects, so nothing may keep its address after this call.
 */
#include "game/session/events/session_tick_game_to_logic_events.h"

#include "engine/platform/mm_platform_base.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/states/c_game_state_logic.h"

void session_tick_game_to_logic_events(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                                       c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events,
                                       c_application_data* application, int32_t label_level,
                                       c_event_game_to_logic_queue& game_to_logic)
{
    server_event_applier_context context;
    context.session = &session;
    context.logic_to_game = &events;
    context.resources = &resources;
    context.files = &platform.file_system;
    context.application = application;
    context.label_level = label_level;
    logic.apply_game_to_logic_events(game_to_logic, context, &platform);
}
