#pragma once

#include "tools/ogg_vorbis_writer.h"

#include <ogg/ogg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Encodes interleaved 16-bit samples as an Ogg Vorbis file.
inline std::string test_encode_ogg(const std::vector<int16_t>& samples, int channels, long rate)
{
    std::string out = ogg_vorbis_encode(samples, channels, rate, 0.3f);
    if (out.empty())
        std::abort();
    return out;
}

// One packet of an Ogg stream, with the granule position and end mark it was stored with.
struct test_ogg_packet
{
    std::string bytes;
    int64_t granule = -1;
    bool last = false;
};

// The packets of the first logical stream of an Ogg file.
inline std::vector<test_ogg_packet> test_ogg_packets(const std::string& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* into = ogg_sync_buffer(&sync, long(file.size()));
    std::memcpy(into, file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream;
    bool open = false;
    std::vector<test_ogg_packet> packets;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1)
    {
        if (!open)
            ogg_stream_init(&stream, ogg_page_serialno(&page));
        open = true;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.push_back({std::string(reinterpret_cast<const char*>(packet.packet), std::size_t(packet.bytes)),
                               packet.granulepos, packet.e_o_s != 0});
    }
    if (open)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// Packets stored as an Ogg stream, each on a page of its own.
inline std::string test_ogg_file(const std::vector<test_ogg_packet>& packets, int serial = 1)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    std::string out;
    ogg_page page;
    for (std::size_t i = 0; i < packets.size(); ++i)
    {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[i].bytes.data()));
        packet.bytes = long(packets[i].bytes.size());
        packet.b_o_s = i == 0;
        packet.e_o_s = packets[i].last;
        packet.granulepos = packets[i].granule;
        packet.packetno = int64_t(i);
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_flush(&stream, &page) != 0)
            ogg_append_page(out, page);
    }
    ogg_stream_clear(&stream);
    return out;
}
