#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline void test_append_page(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
}

// Encodes interleaved 16-bit samples as an Ogg Vorbis file.
inline std::string test_encode_ogg(const std::vector<int16_t>& samples, int channels, long rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
        std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    auto write_page = [&out, &page] { test_append_page(out, page); };
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    while (ogg_stream_flush(&stream, &page) != 0)
        write_page();

    const long frames = long(samples.size()) / channels;
    const long chunk = 1024;
    for (long start = 0;; )
    {
        long count = frames - start < chunk ? frames - start : chunk;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[std::size_t((start + i) * channels + c)] / 32768.0f;
        }
        // A zero count marks the end of the stream.
        vorbis_analysis_wrote(&dsp, int(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    write_page();
            }
        }
        if (count <= 0)
            break;
        start += count;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        write_page();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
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
            test_append_page(out, page);
    }
    ogg_stream_clear(&stream);
    return out;
}
