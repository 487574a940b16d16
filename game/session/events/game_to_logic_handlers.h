#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_client_to_server_request;
class c_event_game_to_logic;
class c_game_state_logic;
class c_scene_object_character;
class mm_platform_base;
struct server_event_applier_context;

// What a handler of the main thread's events works with: the session logic, what every
// applier receives, and the platform (its files and its save), which may be null.
struct game_to_logic_context
{
    c_game_state_logic& logic;
    const server_event_applier_context& applier;
    mm_platform_base* platform;
};

// The handlers of the main thread's events, one family each; true when the family has the
// event's kind (whatever the event then changed).
bool handle_session_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event);
bool handle_view_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event);
bool handle_world_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event);
bool handle_developer_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event);

// The event as the class of its kind, once the kind is known.
template <class event_t>
const event_t& game_to_logic_as(const c_event_game_to_logic& event)
{
    return static_cast<const event_t&>(event);
}

// The request onto the session's outgoing queue; dropped without a session.
void game_to_logic_push_request(const game_to_logic_context& context, c_client_to_server_request* request);

// The camera's forward axis: the rotation's third column, as doubles.
mm_vec3_f64 game_to_logic_camera_forward(const c_game_state_logic& logic);
