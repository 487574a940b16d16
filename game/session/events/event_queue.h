#pragma once

#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/templates/mm_queue_locked.h"

#include <cstdint>
#include <memory>

// The queue between the logic thread and the main thread, one per direction: owned event
// objects in push order, every push and pop taking the fair ticket lock, so threads that
// post at once take turns in the order they arrived.
template <typename event_t>
class event_queue
{
public:
    event_queue() = default;
    event_queue(const event_queue&) = delete;
    event_queue& operator=(const event_queue&) = delete;

    // Takes the event; null is ignored. Never drops one; blocks only while another thread
    // holds the lock.
    void push(event_t* event) { events.push(std::unique_ptr<event_t>(event)); }

    // Empty: false, and the holder keeps its event. Otherwise the holder's event is deleted,
    // the front event takes its place and the answer is true. The receiver loops until false
    // and deletes what the holder keeps last, so each event is deleted once, after its
    // handling.
    bool try_pop(event_t*& holder) { return events.try_pop(holder); }

    // The ring's slots, events held and front slot at this moment.
    uint32_t get_capacity() { return events.get_capacity(); }
    uint32_t size() { return events.size(); }
    uint32_t get_head() { return events.get_head(); }

private:
    mm_queue_locked<event_t, mm_ticket_lock> events;
};
