#include "game/script/script_api_addressing.h"

#include "game/script/script_api_frame.h"
#include "game/services/c_application_data.h"
#include "game/world/addons/c_playlist_lua_script.h"

c_application_data* script_api_application(lua_State* state)
{
    c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->application_data : nullptr;
}

mm_network_api* script_api_session(lua_State* state)
{
    c_application_data* application = script_api_application(state);
    return application != nullptr ? &application->network : nullptr;
}

uint16_t script_api_read_peer_id(lua_State* state, int index)
{
    return uint16_t(uint64_t(script_api_read_integer(state, index)));
}
