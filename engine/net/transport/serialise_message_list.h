#pragma once

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>
#include <memory>

// The wire form of an event list or a request queue: a u32 count, then for each message
// its u32 kind and its payload, with no lengths and no terminator.
//
// Reading empties the list first and makes each message by its kind with `create`, which
// gives null for a kind that names none; each message records the bytes its entry took. A
// damaged stream must not turn into made-up messages, so reading stops, keeping what it
// has read, where:
// - fewer than 4 bytes remain (a large count with nothing behind it costs nothing);
// - an entry's kind names no message: nothing more is read and the stream fails;
// - the stream failed inside an entry (a list or text that could not be read whole): that
//   entry is kept with the values it got and nothing after it is read.
template <class message_t>
void serialise_message_list(mm_stream& stream, mm_queue_owned<message_t>& list, message_t* (*create)(uint32_t kind))
{
    if (stream.writing)
    {
        uint32_t count = list.size();
        stream.serialise(count);
        for (message_t* message : list)
        {
            uint32_t kind = message->kind;
            stream.serialise(kind);
            message->serialise(stream);
        }
        return;
    }

    list.clear();
    // Failures from before the list are put back at the end; inside it, a new failure is
    // what ends the read.
    const bool failed_before = stream.failed;
    stream.failed = false;
    uint32_t count = 0;
    stream.serialise(count);
    for (uint32_t i = 0; i < count && !stream.failed; ++i)
    {
        if (stream.remaining < sizeof(uint32_t))
        {
            stream.fail_to_end();
            break;
        }
        const uint32_t start = stream.used();
        uint32_t kind = 0;
        stream.serialise(kind);
        std::unique_ptr<message_t> message(create(kind));
        if (message == nullptr)
        {
            stream.fail_to_end();
            break;
        }
        message->serialise(stream);
        message->byte_size = stream.used() - start;
        list.push_back_owned(message.release());
    }
    stream.failed = stream.failed || failed_before;
}
