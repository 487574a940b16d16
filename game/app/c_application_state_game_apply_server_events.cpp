#include "game/app/c_application_state_game.h"

void c_application_state_game::apply_server_events(mm_platform& platform, mm_network_api& session,
                                                   c_resource_manager_deferred& resource_events,
                                                   c_server_to_client_event_list& events, c_application_data& data)
{
    // Not applied yet: the event walk comes with the world's appliers.
    (void)platform;
    (void)session;
    (void)resource_events;
    (void)events;
    (void)data;
}
