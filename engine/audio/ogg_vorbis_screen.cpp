#include "engine/audio/ogg_vorbis_screen.h"

#include "engine/audio/vorbis_setup_entries.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>

namespace
{

constexpr size_t largest_page = 27 + 255 + 255 * 255;
constexpr size_t feed_chunk = 64 * 1024;
// Past this many capture patterns inside pages the file is refused unchecked: in real
// files they are chance matches in compressed data, and each check costs up to a page.
constexpr uint32_t most_inner_patterns = 64;

struct ogg_state
{
    ogg_sync_state sync;
    ogg_sync_state probe;
    ogg_stream_state stream;
    bool stream_open = false;

    ogg_state()
    {
        ogg_sync_init(&sync);
        ogg_sync_init(&probe);
    }
    ~ogg_state()
    {
        ogg_sync_clear(&sync);
        ogg_sync_clear(&probe);
        if (stream_open)
            ogg_stream_clear(&stream);
    }
    ogg_state(const ogg_state&) = delete;
    ogg_state& operator=(const ogg_state&) = delete;
};

bool feed(ogg_sync_state& sync, const uint8_t* bytes, size_t count)
{
    char* into = ogg_sync_buffer(&sync, long(count));
    if (into == nullptr)
        return false;
    std::memcpy(into, bytes, count);
    return ogg_sync_wrote(&sync, long(count)) == 0;
}

// True when a whole page with a valid checksum starts at `at`.
bool page_starts_at(ogg_sync_state& probe, const uint8_t* bytes, size_t size, size_t at)
{
    ogg_sync_reset(&probe);
    if (!feed(probe, bytes + at, std::min(size - at, largest_page)))
        return true;
    ogg_page page;
    return ogg_sync_pageseek(&probe, &page) > 0;
}

// True when a valid page starts anywhere inside the page at [start, end) other than at
// its start, or there are too many patterns to look at.
bool page_hides_another(ogg_state& state, const uint8_t* bytes, size_t size, size_t start, size_t end,
                        uint32_t& patterns)
{
    static const char capture[4] = {'O', 'g', 'g', 'S'};
    const uint8_t* search_end = bytes + std::min(end + 3, size);
    for (const uint8_t* at = bytes + start + 1;;)
    {
        at = std::search(at, search_end, capture, capture + 4);
        if (at == search_end)
            return false;
        if (++patterns > most_inner_patterns || page_starts_at(state.probe, bytes, size, size_t(at - bytes)))
            return true;
        ++at;
    }
}

} // namespace

bool ogg_vorbis_screen(const uint8_t* bytes, size_t size)
{
    ogg_state state;
    size_t fed = 0;
    size_t position = 0;
    int serial = 0;
    bool ended = false;
    int headers = 0;
    uint32_t patterns = 0;
    for (;;)
    {
        ogg_page page;
        long found = ogg_sync_pageseek(&state.sync, &page);
        if (found == 0)
        {
            if (fed == size)
                break;
            size_t count = std::min(size - fed, feed_chunk);
            if (!feed(state.sync, bytes + fed, count))
                return true;
            fed += count;
            continue;
        }
        if (found < 0)
        {
            // Bytes that hold no valid page are passed over, as the decoder does.
            position += size_t(-found);
            continue;
        }

        size_t start = position;
        position += size_t(found);
        bool first = !state.stream_open;
        if (first)
        {
            serial = ogg_page_serialno(&page);
            ogg_stream_init(&state.stream, serial);
            state.stream_open = true;
        }
        if (ended || (ogg_page_bos(&page) != 0) != first || ogg_page_serialno(&page) != serial)
            return true;
        ended = ogg_page_eos(&page) != 0;
        if (page_hides_another(state, bytes, size, start, position, patterns))
            return true;

        // The three header packets: the third, the setup, holds the codebooks.
        if (headers < 3)
        {
            if (ogg_stream_pagein(&state.stream, &page) != 0)
                return true;
            ogg_packet packet;
            int got = 0;
            while (headers < 3 && (got = ogg_stream_packetout(&state.stream, &packet)) != 0)
            {
                if (got < 0)
                    return true;
                if (++headers == 3 &&
                    vorbis_setup_codebook_entries(packet.packet, size_t(packet.bytes)) > vorbis_setup_entry_budget)
                    return true;
            }
        }
    }
    return headers < 3 || !ended;
}
