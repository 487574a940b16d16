#include "game/app/c_application_state_game.h"

void c_application_state_game::server_process_client_requests(mm_platform& platform, mm_network_api& session,
                                                              c_network_message_client_to_server_request& message,
                                                              c_application_data& data)
{
    // Not handled yet: the request table comes with the host's dispatch.
    (void)platform;
    (void)session;
    (void)message;
    (void)data;
}
