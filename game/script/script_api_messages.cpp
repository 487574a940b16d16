/*
 * Carries what a script wants to tell or show the players as network events. Most functions check
 * the argument count, read the peer id and the other arguments into locals, then give
 * script_api_deliver a callback that makes an event and pushes it on the list it receives. The
 * event is made inside the callback, so each run has its own object. The locals are captured by
 * reference, so a callback must not be kept beyond the function that made it. Commands, the map id
 * and the tutorial flag go through the script's operators instead, and the video tutorial flag
 * comes from the application.
 */
#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/c_script_operators.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/script/script_api_tables.h"
#include "game/services/c_application_data.h"
#include "game/world/addons/c_playlist_lua_script.h"

#include <cstdint>

// The "server" functions that talk to the players: chat, commands to the other scripts,
// notifications, map marks, popups, the tutorial flags and the music mood.

namespace
{

// Map marks and popups stand this high on the map whatever the script gives.
constexpr double map_mark_height = 50.0;

// The defaults, an opaque red, apply to map objects and lines for which the script gives no
// colour.
struct colour
{
    uint32_t r = 220, g = 0, b = 0, a = 255;

    // Red takes the lowest byte and alpha the highest, so the default packs to 0xFF0000DC. A
    // component above 255 would spill into its neighbour; colour_component keeps script values
    // within a byte.
    uint32_t packed() const { return r | g << 8 | b << 16 | a << 24; }
};

// A colour component as the scripts give it: anything outside a byte is full.
uint32_t colour_component(int64_t value)
{
    // Not a clamp to the nearer end: -1 gives 255, just as 256 does.
    return value >= 0 && value <= 255 ? uint32_t(value) : 255u;
}

// Keeps the low 32 bits, so -1 becomes 4294967295. A value with no integer form, such as 2.5,
// reads 0.
uint32_t read_ui_id(lua_State* state, int index)
{
    return uint32_t(uint64_t(script_api_read_integer(state, index)));
}

// Rounds to single precision; where the result is later stored as a double, the lost digits do not
// come back.
float read_f32(lua_State* state, int index)
{
    return float(script_api_read_number(state, index));
}

// The cast gives null both for operators of another kind and for a null pointer, so callers need
// to test only the result.
c_script_operators* game_operators(lua_State* state)
{
    c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? dynamic_cast<c_script_operators*>(context->operators) : nullptr;
}

// Unlike notify, this ignores a wrong argument count instead of raising. The peer is optional and
// comes last, where the other functions that take one have it first.
int announce(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 2 && count != 3)
        return 0;
    // The count decides, not the value: a third argument of nil is still read as a peer id rather
    // than meaning every peer.
    const uint16_t peer_id = count == 3 ? script_api_read_peer_id(state, 3) : script_api_every_peer;
    const mm_string name = script_api_read_string(state, 1);
    const mm_string message = script_api_read_string(state, 2);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        // The script gives the name before the message; the event list takes them the other way
        // round.
        events.push_chat_message(message, name);
    });
    return 0;
}

// Hands the text to the script's operators rather than to the network. A wrong count or missing
// operators makes the call do nothing.
int command(lua_State* state)
{
    if (lua_gettop(state) != 1)
        return 0;
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr || context->operators == nullptr)
        return 0;
    context->operators->command(script_api_read_string(state, 1));
    return 0;
}

int notify(lua_State* state)
{
    script_api_require_count(state, 4);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    // The type comes last in the script's call, after title and message, and is cut to its low 32
    // bits.
    const uint32_t type = uint32_t(uint64_t(script_api_read_integer(state, 4)));
    const mm_string title = script_api_read_string(state, 2);
    const mm_string message = script_api_read_string(state, 3);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_add_hud_notification();
        event->title = title;
        event->text = message;
        event->notification_type = type;
        events.push(event);
    });
    return 0;
}

int get_map_id(lua_State* state)
{
    script_api_require_count(state, 0);
    c_playlist_script_api_context* context = script_api_context(state);
    // A script gets 0 when there are no operators to give out an id.
    const uint32_t id = context != nullptr && context->operators != nullptr ? context->operators->get_map_id() : 0;
    lua_pushinteger(state, lua_Integer(id));
    return 1;
}

// Fits event types that have a ui_id and need no constructor arguments, which lets remove_one and
// remove_map_id share it.
template <class event_t>
void push_removal(c_server_to_client_event_list& events, uint32_t ui_id)
{
    auto* event = new event_t();
    event->ui_id = ui_id;
    events.push(event);
}

// Each event type gives a plain C function of its own, so the kind of removal is fixed in the
// table below and the script passes only the peer and the ui id.
template <class event_t>
int remove_one(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    const uint32_t ui_id = read_ui_id(state, 2);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        push_removal<event_t>(events, ui_id);
    });
    return 0;
}

// A script may use one ui id for marks of several kinds, so this sends a removal for each of the
// four kinds without asking which of them exist.
int remove_map_id(lua_State* state)
{
    script_api_require_count(state, 2);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    const uint32_t ui_id = read_ui_id(state, 2);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        push_removal<c_server_to_client_event_remove_map_object>(events, ui_id);
        push_removal<c_server_to_client_event_remove_map_label>(events, ui_id);
        push_removal<c_server_to_client_event_remove_popup>(events, ui_id);
        push_removal<c_server_to_client_event_remove_map_line>(events, ui_id);
    });
    return 0;
}

int add_map_object(lua_State* state)
{
    const int count = lua_gettop(state);
    // Arguments 14 to 17, the colour, come all together or not at all; a script that wants to set
    // just one component passes nil for the others.
    if (count != 13 && count != 17)
        script_api_wrong_count(state);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    // Serves as a pattern only. The list takes pointers, so this local must not be pushed; the
    // callback copies its fields into a new event.
    c_server_to_client_event_add_map_object made;
    made.ui_id = read_ui_id(state, 2);
    made.position_type = uint32_t(uint64_t(script_api_read_integer(state, 3)));
    made.marker_type = uint32_t(uint64_t(script_api_read_integer(state, 4)));
    // The script gives only x and z: 100 and 200 become (100, 50, 200). The parent offset is built
    // the same way.
    made.position = {double(read_f32(state, 5)), map_mark_height, double(read_f32(state, 6))};
    made.parent_offset = {double(read_f32(state, 7)), map_mark_height, double(read_f32(state, 8))};
    made.vehicle_id = uint32_t(uint64_t(script_api_read_integer(state, 9)));
    made.object_id = uint32_t(uint64_t(script_api_read_integer(state, 10)));
    made.label = script_api_read_string(state, 11);
    made.radius = read_f32(state, 12);
    made.hover_label = script_api_read_string(state, 13);
    colour chosen;
    if (count == 17)
    {
        uint32_t* components[] = {&chosen.r, &chosen.g, &chosen.b, &chosen.a};
        // A nil keeps that component's default: nil, 128, nil, 300 gives 220, 128, 0, 255.
        for (int i = 0; i < 4; ++i)
            if (!lua_isnil(state, 14 + i))
                *components[i] = colour_component(script_api_read_integer(state, 14 + i));
    }
    made.color = chosen.packed();
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_add_map_object();
        event->position_type = made.position_type;
        event->marker_type = made.marker_type;
        event->position = made.position;
        event->parent_offset = made.parent_offset;
        event->vehicle_id = made.vehicle_id;
        event->object_id = made.object_id;
        event->label = made.label;
        event->hover_label = made.hover_label;
        event->radius = made.radius;
        event->ui_id = made.ui_id;
        event->color = made.color;
        events.push(event);
    });
    return 0;
}

int add_map_label(lua_State* state)
{
    script_api_require_count(state, 6);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    map_label label;
    label.ui_id = read_ui_id(state, 2);
    label.label_type = uint32_t(uint64_t(script_api_read_integer(state, 3)));
    label.position = {double(read_f32(state, 5)), map_mark_height, double(read_f32(state, 6))};
    // The name is argument 4, between the label type and the position.
    label.name = script_api_read_string(state, 4);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        // The event can hold several labels; each script call sends one.
        auto* event = new c_server_to_client_event_set_map_label();
        *event->labels.emplace_back() = label;
        events.push(event);
    });
    return 0;
}

int add_map_line(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 5 && count != 9)
        script_api_wrong_count(state);
    // Read before anything else because a value that is no matrix raises, and at this point no
    // event has been made.
    mm_mat4_f64 start, end;
    lua_api_read_matrix(start, state, 3);
    lua_api_read_matrix(end, state, 4);
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    const uint32_t ui_id = read_ui_id(state, 2);
    const float width = read_f32(state, 5);
    colour chosen;
    // With five arguments the default red stays. With nine no default survives, so a nil alpha
    // gives 0 where add_map_object would keep 255.
    if (count == 9)
        // Here a nil component reads 0.
        chosen = {colour_component(script_api_read_integer(state, 6)),
                  colour_component(script_api_read_integer(state, 7)),
                  colour_component(script_api_read_integer(state, 8)),
                  colour_component(script_api_read_integer(state, 9))};
    const mm_vec3_f64 from = math_mat4_f64_translation(start);
    const mm_vec3_f64 to = math_mat4_f64_translation(end);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_add_map_line();
        // Only x and z of the matrix positions are used: a start at (10, 35, 20) is sent as (10,
        // 0, 20).
        event->start = {from.x, 0.0, from.z};
        event->end = {to.x, 0.0, to.z};
        event->width = width;
        event->ui_id = ui_id;
        event->color = chosen.packed();
        events.push(event);
    });
    return 0;
}

// The popup both forms send; `place` is x, y, z and the render distance.
void deliver_popup(lua_State* state, bool in_world, const float (&place)[4], uint32_t vehicle_id, uint32_t object_id)
{
    // The first five arguments have the same places in both popup functions: peer, ui id, name,
    // shown or not, text. The caller must have checked the count and read the place, which differs
    // between the two.
    const uint16_t peer_id = script_api_read_peer_id(state, 1);
    const uint32_t ui_id = read_ui_id(state, 2);
    const bool is_show = script_api_read_boolean(state, 4);
    const mm_string name = script_api_read_string(state, 3);
    const mm_string text = script_api_read_string(state, 5);
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_set_popup();
        event->name = name;
        event->is_show = is_show;
        event->in_world = in_world;
        event->text = text;
        for (int i = 0; i < 4; ++i)
            event->place[i] = place[i];
        event->ui_id = ui_id;
        event->vehicle_id = vehicle_id;
        event->object_id = object_id;
        events.push(event);
    });
}

int set_popup(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 9 || count > 11)
        script_api_wrong_count(state);
    const float place[4] = {read_f32(state, 6), read_f32(state, 7), read_f32(state, 8), read_f32(state, 9)};
    // The ids are optional from the end: an object id can be given only after a vehicle id, for
    // which nil or 0 reads as 0. An id left out is 0 as well.
    const uint32_t vehicle_id = count >= 10 ? uint32_t(uint64_t(script_api_read_integer(state, 10))) : 0;
    const uint32_t object_id = count >= 11 ? uint32_t(uint64_t(script_api_read_integer(state, 11))) : 0;
    deliver_popup(state, true, place, vehicle_id, object_id);
    return 0;
}

int set_popup_screen(lua_State* state)
{
    script_api_require_count(state, 7);
    // The two screen coordinates go into the first and third slots, with 0 for the height and the
    // render distance: 0.5 and -0.25 give 0.5, 0, -0.25, 0.
    const float place[4] = {read_f32(state, 6), 0.0f, read_f32(state, 7), 0.0f};
    deliver_popup(state, false, place, 0, 0);
    return 0;
}

int set_tutorial(lua_State* state)
{
    script_api_require_count(state, 1);
    c_script_operators* operators = game_operators(state);
    // The flag lives in the operators; the application is only tested for being there. If either
    // is missing the call is ignored without an error.
    if (script_api_application(state) != nullptr && operators != nullptr)
        operators->tutorial_active = script_api_read_boolean(state, 1) ? 1 : 0;
    return 0;
}

int get_tutorial(lua_State* state)
{
    // Raises where set_tutorial stays silent. With an application but no game operators the answer
    // is false.
    if (script_api_application(state) == nullptr)
        lua_api_raise_error(state, "app_data null");
    const c_script_operators* operators = game_operators(state);
    lua_pushboolean(state, operators != nullptr && operators->tutorial_active != 0);
    return 1;
}

int get_video_tutorial(lua_State* state)
{
    c_application_data* application = script_api_application(state);
    // The read below relies on the raise never returning, since it uses the pointer without
    // another test.
    if (application == nullptr)
        lua_api_raise_error(state, "app_data null");
    lua_pushboolean(state, application->persistent.video_tutorials);
    return 1;
}

int set_audio_mood(lua_State* state)
{
    script_api_require_count(state, 2);
    // Read as a number and cut to 16 bits, not through script_api_read_peer_id: 2.7 gives 2, 65537
    // gives 1 and -1 gives 65535.
    const uint16_t peer_id = uint16_t(script_api_number_to_u32(script_api_read_number(state, 1)));
    const uint32_t mood = script_api_number_to_u32(script_api_read_number(state, 2));
    script_api_deliver(state, peer_id, [&](c_network_peer&, c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_set_audio_mood();
        event->mood = mood;
        events.push(event);
    });
    return 0;
}

} // namespace

// Four of the names share remove_one, each with its own event type. The row of nulls must stay
// last.
const luaL_Reg script_api_server_messages_functions[] = {
    {"announce", announce},
    {"command", command},
    {"notify", notify},
    {"getMapID", get_map_id},
    {"removeMapID", remove_map_id},
    {"addMapObject", add_map_object},
    {"removeMapObject", remove_one<c_server_to_client_event_remove_map_object>},
    {"addMapLabel", add_map_label},
    {"removeMapLabel", remove_one<c_server_to_client_event_remove_map_label>},
    {"addMapLine", add_map_line},
    {"removeMapLine", remove_one<c_server_to_client_event_remove_map_line>},
    {"setPopup", set_popup},
    {"setPopupScreen", set_popup_screen},
    {"removePopup", remove_one<c_server_to_client_event_remove_popup>},
    {"setTutorial", set_tutorial},
    {"getTutorial", get_tutorial},
    {"getVideoTutorial", get_video_tutorial},
    {"setAudioMood", set_audio_mood},
    {nullptr, nullptr},
};
