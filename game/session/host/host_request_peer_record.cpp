/*
 * Paces one remote peer by comparing the caller's tick with ticks stored on earlier calls. Nothing
 * here reads a clock. The object budget, log window, slot copy and vehicle answers keep separate
 * state, so their calls need no order among themselves.
 */
#include "game/session/host/host_request_peer_record.h"

#include "game/world/dynamic/dynamic_object_data.h"

bool host_request_peer_record::take_object(uint32_t tick)
{
    // A full budget restarts the refill clock, so idle time earns nothing beyond the cap.
    if (!objects_counted || objects >= object_budget)
    {
        objects_counted = true;
        objects_counted_tick = tick;
    }
    else
    {
        // Ticks go forward; a clock that went back refills nothing.
        const uint32_t periods = (tick - objects_counted_tick) / object_refill_ticks;
        if (int32_t(tick - objects_counted_tick) > 0 && periods > 0)
        {
            // With 20 left, counted at tick 100, a call at 115 gains two, and the clock moves to
            // 112 to keep the odd 3 ticks.
            objects = periods >= object_budget - objects ? object_budget : objects + periods;
            objects_counted_tick += periods * object_refill_ticks;
        }
    }
    if (objects == 0)
        return false;
    --objects;
    return true;
}

bool host_request_peer_record::may_log(uint32_t tick)
{
    if (!log_window_open || tick - log_window_start >= log_window_ticks)
    {
        log_window_open = true;
        log_window_start = tick;
        log_lines_in_window = 0;
    }
    if (log_lines_in_window >= log_lines)
        return false;
    ++log_lines_in_window;
    return true;
}

host_request_slot_types* host_request_peer_record::slot_types(uint32_t tick, const dynamic_object_data* record)
{
    // Later calls in the same tick return the same array, keeping what callers changed in it.
    if (!slots_known || slots_tick != tick)
    {
        slots_known = true;
        slots_tick = tick;
        has_record = record != nullptr;
        if (has_record)
            for (uint32_t i = 0; i < slots.size(); ++i)
                slots[i] = record->inventory_data.slots[i].item;
    }
    return has_record ? &slots : nullptr;
}

host_request_vehicle_answer* host_request_peer_record::find_vehicle_answer(uint32_t kind, uint32_t vehicle_id)
{
    for (host_request_vehicle_answer& answer : vehicle_answers)
        if (answer.kind == kind && answer.vehicle_id == vehicle_id)
            return &answer;
    return nullptr;
}

void host_request_peer_record::forget_vehicle_answers_before(uint32_t tick)
{
    for (uint32_t i = 0; i < vehicle_answers.size();)
    {
        // The index stays put after an erase, since another answer may now sit there.
        if (int32_t(vehicle_answers.get(i).answered_tick - tick) < 0)
            vehicle_answers.erase_swap_last(i);
        else
            ++i;
    }
}
