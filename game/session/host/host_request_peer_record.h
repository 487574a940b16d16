#pragma once

#include "engine/templates/mm_queue.h"
#include "game/session/host/host_request_check_context.h"

#include <cstdint>

class dynamic_object_data;

// When the host last answered one peer's question about one vehicle.
struct host_request_vehicle_answer
{
    uint32_t kind = 0;
    uint32_t vehicle_id = 0;
    uint32_t answered_tick = 0;
};

// What the host keeps of one remote peer between its requests: the objects it may still
// make, its recent vehicle questions, its refusals logged lately, and its inventory's item
// types as this tick's admitted requests left them. Ticks are the session's network ticks.
class host_request_peer_record
{
public:
    static constexpr uint32_t object_budget = 30;
    static constexpr uint32_t object_refill_ticks = 6;
    static constexpr uint32_t log_lines = 10;
    static constexpr uint32_t log_window_ticks = 60;

    uint16_t peer_id = 0;
    uint64_t steam_id = 0;

    // Takes one object from the budget; false when none is left. The budget regains one
    // every refill period up to its full size.
    bool take_object(uint32_t tick);
    // Whether a refusal may be logged now; counts it when it may.
    bool may_log(uint32_t tick);
    // The slot types for this tick: read from the record at the tick's first use; null
    // without a record.
    host_request_slot_types* slot_types(uint32_t tick, const dynamic_object_data* record);
    host_request_vehicle_answer* find_vehicle_answer(uint32_t kind, uint32_t vehicle_id);
    // Drops the answers given before the tick: they pace nothing any more.
    void forget_vehicle_answers_before(uint32_t tick);

    mm_queue<host_request_vehicle_answer> vehicle_answers;

private:
    uint32_t objects = object_budget;
    uint32_t objects_counted_tick = 0;
    bool objects_counted = false;
    uint32_t log_window_start = 0;
    uint32_t log_lines_in_window = 0;
    bool log_window_open = false;
    host_request_slot_types slots{};
    uint32_t slots_tick = 0;
    bool slots_known = false;
    bool has_record = false;
};
