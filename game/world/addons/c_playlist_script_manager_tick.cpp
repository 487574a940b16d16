/*
 * Runs one pass of the script manager: queued callbacks are delivered, then each script's own tick
 * runs, then HTTP requests are started and answered, and last the queued component writes are
 * processed. Budgets are renewed before the first callback, so the handlers and the tick of one
 * script draw on the same allowance in a pass. HTTP requests enter through a bounded queue that
 * later passes work off.
 */
#include "game/world/addons/c_playlist_script_manager.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/net/http/mm_http_request_loop.h"
#include "game/world/addons/c_script_operators_base.h"

#include <cstdio>

void c_playlist_script_manager::tick(mm_platform_base& platform, mm_network_api& session,
                                     c_script_operators_base& operators)
{
    // Each script may send every player its budget's worth again.
    for (c_playlist_script_instance* instance : instances)
        instance->host.api_context.event_budget.renew(instance->host.api_context.path);

    // By index, for a handler may queue more, and those are delivered in this pass too.
    for (uint32_t i = 0; i < deferred_callbacks.size(); ++i)
    {
        // A copy, because a handler that queues another callback may make the list grow while this
        // record is still being read.
        const deferred_callback record = deferred_callbacks.get(i);
        deliver_deferred(record);
    }
    deferred_callbacks.clear();

    // Every script's own tick.
    const int64_t game_ticks = int64_t(operators.get_game_ticks());
    for (c_playlist_script_instance* instance : instances)
    {
        c_playlist_lua_script& host = instance->host;
        const uint64_t start_ns = get_time_ns();
        // In this pass the flag is set only around the script's own tick, so deferred callbacks
        // and HTTP replies run with it at 0.
        host.in_tick = 1;
        host.on_tick(session, instance->path, game_ticks);
        host.in_tick = 0;
        host.last_tick_ns = get_time_ns() - start_ns;
    }

    poll_http_tasks(platform, operators);
    process_component_actions(&session, operators);
}

void c_playlist_script_manager::deliver_deferred(const deferred_callback& record)
{
    // Only the fields that belong to the kind are read: a spawn uses position and cost, a load
    // just the vehicle id. An unknown kind is dropped without a message.
    switch (record.kind)
    {
    case deferred_callback::vehicle_spawn:
        dispatch_on_vehicle_spawn(record.vehicle_id, record.peer_id, record.x, record.y, record.z, record.cost);
        break;
    case deferred_callback::vehicle_load:
        dispatch_on_vehicle_load(record.vehicle_id);
        break;
    case deferred_callback::vehicle_unload:
        dispatch_on_vehicle_unload(record.vehicle_id);
        break;
    case deferred_callback::vehicle_teleport:
        dispatch_on_vehicle_teleport(record.vehicle_id, record.peer_id, record.x, record.y, record.z);
        break;
    case deferred_callback::vehicle_despawn:
        dispatch_on_vehicle_despawn(record.vehicle_id, record.peer_id);
        break;
    case deferred_callback::object_load:
        dispatch_on_object_load(record.object_id);
        break;
    case deferred_callback::object_unload:
        dispatch_on_object_unload(record.object_id);
        break;
    default:
        break;
    }
}

void c_playlist_script_manager::poll_http_tasks(mm_platform_base& platform, c_script_operators_base& operators)
{
    (void)platform;
    // Starting comes before answering, so a request queued by a reply handler waits at least until
    // the next tick.
    http_requests_start_next(http_pending, http_running, max_running_http, http_threads, nullptr,
                             "could not start the request");
    http_requests_answer_finished(http_running, [&](uint32_t port, const mm_string& request, const mm_string& reply) {
        operators.on_http_reply(mm_string("httpReply"), reply, port, request);
    });
}

void c_playlist_script_manager::queue_http_get(uint32_t port, const mm_string& request)
{
    // A full queue refuses the new request and keeps the waiting ones. No task is made for it, so
    // no reply follows either.
    if (http_pending.size() >= max_pending_http)
    {
        uint32_t dropped = 0;
        if (http_dropped_log.pass(dropped))
            std::fprintf(stderr, "httpGet: %u requests wait already, %u request(s) dropped, the last to port %u\n",
                         unsigned(max_pending_http), unsigned(dropped), unsigned(port));
        return;
    }
    auto* task = new mm_http_manager_task;
    // A port outside 1 to 65535 stays as it is, and the task refuses it without connecting.
    task->set_request(mm_string(http_host), request, http_timeout_ms, int32_t(port));
    http_pending.push_back_owned(task);
}
