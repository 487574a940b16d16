/*
 * Turns 16-bit samples in memory into a complete Ogg Vorbis file in a string. Samples enter the
 * Vorbis analysis state in chunks and come out as blocks, then packets, which the Ogg stream
 * gathers into pages appended to the result. The three header packets must go in before any audio,
 * and a last write of zero frames makes the encoder release what it still holds.
 */
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <string>
#include <vector>

// Copies both parts at once, since they point into memory the stream reuses on later calls.
inline void ogg_append_page(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
}

// Encodes interleaved 16-bit samples as an Ogg Vorbis file at a variable-bit-rate quality
// (-0.1 to 1). The same input always gives the same bytes. Empty when the encoder refuses
// the format.
inline std::string ogg_vorbis_encode(const std::vector<int16_t>& samples, int channels, long rate, float quality,
                                     int serial = 1)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_page page;
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    // Flushing, instead of waiting for a full page, closes the headers here, so that the audio
    // starts on a fresh page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        ogg_append_page(out, page);

    const long frames = long(samples.size()) / channels;
    const long chunk = 1024;
    // No loop condition, because the pass with zero frames must still run: 2500 frames go in as
    // 1024, 1024, 452 and 0.
    for (long start = 0;;)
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
                    ogg_append_page(out, page);
            }
        }
        if (count <= 0)
            break;
        start += count;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        ogg_append_page(out, page);

    ogg_stream_clear(&stream);
    // The block and the analysis state go before the info they were set up from.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
