/*
 * Decides whether a request from a client reaches its handler. Both admit overloads let the local
 * peer through, find the sender's record, and then run the rules in a fixed order in which the
 * first broken rule stops the rest. The object budget is asked last. Questions about a vehicle may
 * instead be put in the held queue, from which take_due_answers hands them out once their tick has
 * come. The per-peer records and the held queue outlive a single call, so forget_peer has to clear
 * both when a peer goes.
 */
#include "game/session/host/c_host_request_checks.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/host/host_request_as.h"
#include "game/session/host/host_request_characters.h"
#include "game/session/host/host_request_check_context.h"
#include "game/session/host/host_request_items.h"
#include "game/session/host/host_request_numbers.h"
#include "game/session/host/host_request_reach.h"
#include "game/session/host/host_request_rights.h"
#include "game/session/host/host_request_spawn_cost.h"
#include "game/session/host/host_request_targets.h"
#include "game/session/host/host_request_wardrobe.h"
#include "game/world/scene/c_scene.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cstdio>
#include <optional>

namespace
{

// Kinds that make an object in the world, and so draw on the sender's object budget.
bool creates_object(uint32_t kind)
{
    // A kind missing from this list takes nothing from the object budget, so a new request that
    // makes an object needs its own case here. Spawned vehicles arrive as a separate message, and
    // that admit overload asks the budget itself.
    switch (kind)
    {
    case c_client_to_server_request_discard_inventory_item::request_kind:
    case c_client_to_server_request_launch_flare::request_kind:
    case c_client_to_server_request_launch_glowstick::request_kind:
    case c_client_to_server_request_place_bomb::request_kind:
    case c_client_to_server_request_spawn_grenade::request_kind:
    case c_client_to_server_request_spawn_coal::request_kind:
    case c_client_to_server_request_spawn_drill_rod_storage::request_kind:
        return true;
    default:
        return false;
    }
}

// The vehicle a question about a vehicle names, for the kinds that are paced.
bool vehicle_question(const c_client_to_server_request& request, uint32_t& vehicle_id)
{
    // vehicle_id is written only when the result is true; for other kinds the caller's value stays
    // as it was.
    if (request.kind == c_client_to_server_request_get_vehicle_data::request_kind)
        vehicle_id = host_request_as<c_client_to_server_request_get_vehicle_data>(request).vehicle_id;
    else if (request.kind == c_client_to_server_request_get_vehicle_state::request_kind)
        vehicle_id = host_request_as<c_client_to_server_request_get_vehicle_state>(request).vehicle_id;
    else
        return false;
    return true;
}

const dynamic_object_data* record_of_sender(const c_network_peer& sender)
{
    // The cast checks nothing at run time. The own-character rule looks at the record's type,
    // destroyed state and peer id before it accepts the record as the sender's.
    return static_cast<const dynamic_object_data*>(sender.character);
}

bool is_due(uint32_t due_tick, uint32_t tick)
{
    // The signed difference keeps the order right when the tick counter wraps: due 0xFFFFFFF0 at
    // tick 0x10 gives 32, which is due, while due 130 at tick 100 gives -30, which is not. It
    // holds while the two ticks are less than 2^31 apart.
    return int32_t(tick - due_tick) >= 0;
}

} // namespace

e_request_admission c_host_request_checks::admit(mm_network_api& session, const c_network_peer& sender,
                                                 const c_client_to_server_request& request, uint32_t index,
                                                 c_scene& world)
{
    // Returning before record_of means the local peer gets no record here and uses up no budget.
    if (sender.is_local)
        return request_admitted;
    const uint32_t tick = session.network_tick;
    // Fetched before the first refusal, since refuse needs the record to limit its log lines even
    // for a peer that has not joined.
    host_request_peer_record& record = record_of(sender);
    if (sender.state != network_peer_state_joined)
        return refuse(record, tick, "request", request.kind, host_request_rule_not_joined);
    // Indices 0 to 1023 go on to the rules; the request at index 1024 and those after it are
    // refused one by one, while the earlier ones keep their result.
    if (index >= max_requests_per_message)
        return refuse(record, tick, "request", request.kind, host_request_rule_message_size);

    const host_request_check_context context{session, sender, record_of_sender(sender), world};
    host_request_slot_types* slots = record.slot_types(tick, context.sender_record);
    // The target check and the reach check share this variable and run in that order, so swapping
    // them would hand the reach check a place not yet looked at by the target check.
    std::optional<mm_vec3_f64> place;
    e_host_request_rule rule = host_request_check_numbers(request);
    if (rule == host_request_rule_none)
        rule = host_request_check_own_character(context, request);
    // The wardrobe's look and the emotes.
    if (rule == host_request_rule_none)
        rule = host_request_check_wardrobe(request);
    if (rule == host_request_rule_none)
        rule = host_request_check_items(request, slots);
    if (rule == host_request_rule_none)
        rule = host_request_check_targets(context, request, place);
    if (rule == host_request_rule_none)
        rule = host_request_check_reach(context, request, place);
    if (rule == host_request_rule_none)
        rule = host_request_check_rights(sender, request);
    // The budget call stands last in the condition, so a request that broke an earlier rule never
    // reaches take_object.
    if (rule == host_request_rule_none && creates_object(request.kind) && !record.take_object(tick))
        rule = host_request_rule_budget;
    if (rule != host_request_rule_none)
        return refuse(record, tick, "request", request.kind, rule);

    uint32_t vehicle_id = 0;
    // Leaving here skips the slot note below, which loses nothing: neither vehicle question
    // changes a slot.
    if (vehicle_question(request, vehicle_id))
        return pace_vehicle_answer(record, tick, request.kind, vehicle_id);
    // The slots are updated only after all the rules have passed, so a refused request cannot
    // alter what later requests are compared with. Without slots, the kinds that would change one
    // were already refused by the item rule.
    if (slots != nullptr)
        host_request_note_items(request, *slots);
    return request_admitted;
}

e_request_admission c_host_request_checks::admit(mm_network_api& session, const c_network_peer& sender,
                                                 const c_network_message_client_to_server_request_spawn_vehicle& message,
                                                 c_scene& world)
{
    if (sender.is_local)
        return request_admitted;
    const uint32_t tick = session.network_tick;
    host_request_peer_record& record = record_of(sender);
    if (sender.state != network_peer_state_joined)
        return refuse(record, tick, "message", message.kind, host_request_rule_not_joined);

    const host_request_check_context context{session, sender, record_of_sender(sender), world};
    e_host_request_rule rule = host_request_check_numbers(message);
    if (rule == host_request_rule_none)
        rule = host_request_check_spawn_cost(message, world.components);
    if (rule == host_request_rule_none)
        rule = host_request_check_reach(context, message);
    if (rule == host_request_rule_none)
        rule = host_request_check_rights(sender, message);
    // No kind test is needed as in the other overload, because this message has one purpose, which
    // is to make a vehicle.
    if (rule == host_request_rule_none && !record.take_object(tick))
        rule = host_request_rule_budget;
    if (rule != host_request_rule_none)
        return refuse(record, tick, "message", message.kind, rule);
    return request_admitted;
}

void c_host_request_checks::take_due_answers(uint32_t network_tick, mm_queue<host_request_held_answer>& out)
{
    for (uint32_t i = 0; i < held.size();)
    {
        // The index moves on only when nothing was erased, as the next entry slides into the freed
        // place. The entry is copied out before it is erased.
        if (is_due(held.get(i).due_tick, network_tick))
        {
            out.push_back(held.get(i));
            held.erase(i);
        }
        else
            ++i;
    }
}

void c_host_request_checks::forget_peer(uint16_t peer_id)
{
    for (uint32_t i = 0; i < held.size();)
    {
        if (held.get(i).peer_id == peer_id)
            held.erase(i);
        else
            ++i;
    }
    for (uint32_t i = 0; i < peers.size(); ++i)
        if (peers.get(i)->peer_id == peer_id)
        {
            // Stopping at the first match is enough, since record_of keeps at most one record for
            // a peer id. Records are found by id, so swapping the last one into the gap does no
            // harm.
            peers.erase_swap_last(i);
            return;
        }
}

host_request_peer_record& c_host_request_checks::record_of(const c_network_peer& sender)
{
    // Both ids must match. A peer id alone may have passed to another player, who would otherwise
    // inherit the former holder's budgets and held answers.
    for (host_request_peer_record* record : peers)
        if (record->peer_id == sender.peer_id && record->steam_id == sender.steam_id)
            return *record;
    // A peer id now held by someone else starts afresh.
    forget_peer(sender.peer_id);
    // The queue owns the record from here, and deletes it itself if it cannot grow.
    auto* record = new host_request_peer_record;
    record->peer_id = sender.peer_id;
    record->steam_id = sender.steam_id;
    peers.push_back_owned(record);
    return *record;
}

e_request_admission c_host_request_checks::refuse(host_request_peer_record& record, uint32_t tick, const char* what,
                                                  uint32_t kind, e_host_request_rule rule)
{
    // Only the log line depends on may_log; the request is refused either way.
    if (record.may_log(tick))
    {
        char line[128];
        std::snprintf(line, sizeof line, "host: refused %s %u from peer %u (%s)", what, unsigned(kind),
                      unsigned(record.peer_id), host_request_rule_name(rule));
        log_output_write(log_level_file, line);
    }
    return request_refused;
}

e_request_admission c_host_request_checks::pace_vehicle_answer(host_request_peer_record& record, uint32_t tick,
                                                               uint32_t kind, uint32_t vehicle_id)
{
    // A repeat of a question already waiting adds no second entry, so one answer serves them all
    // and the queue holds at most one entry per peer, kind and vehicle.
    for (const host_request_held_answer& waiting : held)
        if (waiting.peer_id == record.peer_id && waiting.kind == kind && waiting.vehicle_id == vehicle_id)
            return request_held;
    record.forget_vehicle_answers_before(tick - vehicle_answer_ticks);
    host_request_vehicle_answer* last = record.find_vehicle_answer(kind, vehicle_id);
    if (last == nullptr)
    {
        record.vehicle_answers.push_back({kind, vehicle_id, tick});
        return request_admitted;
    }
    // Answered at tick 100 and asked again at 130, the vehicle is due at 160, so the question is
    // held and answered_tick becomes 160. A further question at 170, after that answer went out,
    // is then due at 220, which keeps the spacing at 60 ticks.
    const uint32_t due = last->answered_tick + vehicle_answer_ticks;
    if (is_due(due, tick))
    {
        last->answered_tick = tick;
        return request_admitted;
    }
    // The held answer is the next one given.
    last->answered_tick = due;
    held.push_back({record.peer_id, kind, vehicle_id, due});
    return request_held;
}
