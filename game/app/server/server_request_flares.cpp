/*
 * Puts flares and glowsticks into the world on the host when a client asks for one. The entry
 * point picks a launcher by the request's kind and answers false for other kinds. Each launcher
 * first makes room among the burning lights of its own sort, then has a thrown object made, with
 * its colour and other values set before it goes live. A flare launched with `flag_a` set is also
 * announced to the peers by an event of its own.
 */
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/app/server/server_request_objects.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{
// Flares, and glowsticks apart, that may burn in the world at once.
constexpr uint32_t most_lights = 32;
// A glowstick's life in ticks: thirty minutes.
constexpr uint32_t glowstick_lifespan = 108000;

// The test looks at the live instance, so a record that has none does not count as burning.
bool has_flare(const dynamic_object_data& record)
{
    return record.instance != nullptr && record.instance->flare != nullptr;
}

bool has_glow(const dynamic_object_data& record)
{
    return record.instance != nullptr && record.instance->glow != nullptr;
}

// With the most already burning, the first of them goes. Records marked already stay in the
// store until the world's clean-up and are not counted again.
void make_room(c_scene& world, bool (*counts)(const dynamic_object_data&))
{
    // With 32 burning, one is marked and the newcomer brings the count back to 32; with 31 nothing
    // is marked. One call marks one record at most.
    uint32_t burning = 0;
    dynamic_object_data* first = nullptr;
    for (dynamic_object_data* record : world.dynamic_objects.records)
    {
        if (record == nullptr || record->is_destroyed() || !counts(*record))
            continue;
        // First means first in the store's order, whatever life the record has left.
        if (first == nullptr)
            first = record;
        ++burning;
    }
    if (burning >= most_lights && first != nullptr)
        first->mark_destroy();
}

e_dynamic_object_type flare_type(const c_client_to_server_request_launch_flare& request)
{
    // `flag_a` decides before the others: without it `flag_b` and `flag_c` are not looked at. With
    // all three set the result is chaff, since `flag_c` is asked before `flag_b`.
    if (!request.flag_a)
        return dynamic_object_type_flare;
    if (request.flag_c)
        return dynamic_object_type_chaff;
    return request.flag_b ? dynamic_object_type_gun_flare : dynamic_object_type_vehicle_flare;
}

void launch_flare(server_request_context& context, const c_client_to_server_request_launch_flare& request)
{
    // Done before the new record exists, so the newcomer can neither be counted nor be the one
    // that goes. It runs for each type `flare_type` can give, chaff included.
    make_room(context.world, has_flare);
    server_make_thrown_object(context, flare_type(request), request.position, request.velocity,
                              [&](dynamic_object_data& record) {
                                  record.flare_color = request.color;
                                  record.flare_smoke = request.has_smoke;
                                  record.flare_parachute = request.has_parachute;
                                  record.flare_infrared = request.is_infrared;
                              });
    // `strength` travels in this event alone; the record does not hold it.
    if (request.flag_a)
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_launch_flare(request.position, request.velocity, request.strength);
        });
}

void launch_glowstick(server_request_context& context, const c_client_to_server_request_launch_glowstick& request)
{
    make_room(context.world, has_glow);
    server_make_thrown_object(context, dynamic_object_type_glowstick, request.position, request.velocity,
                              [&](dynamic_object_data& record) {
                                  record.flare_color = request.color;
                                  // 108000 ticks over thirty minutes means 60 ticks a second; at
                                  // another tick rate the constant would have to change.
                                  record.lifespan = glowstick_lifespan;
                              });
}
} // namespace

bool server_request_flare(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_launch_flare::request_kind:
        launch_flare(context, host_request_as<c_client_to_server_request_launch_flare>(request));
        return true;
    case c_client_to_server_request_launch_glowstick::request_kind:
        launch_glowstick(context, host_request_as<c_client_to_server_request_launch_glowstick>(request));
        return true;
    default:
        return false;
    }
}
