/*
 * Decodes an Ogg Vorbis file into one block of PCM with libvorbisfile, working wholly from memory.
 * `load` reads the file and passes its bytes to `decode`, which empties the old result, has the
 * bytes screened, and only then lets the decoder open them through the memory callbacks.
 * `decode_opened` sizes the block from the stated length and fills it. Each failure path leaves
 * the members cleared.
 */
#include "engine/audio/mm_ogg_vorbis_data.h"

#include "engine/audio/ogg_vorbis_screen.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace
{

// The decoder reads the file through these, from the block in memory.
struct memory_file
{
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

size_t memory_read(void* into, size_t item, size_t count, void* source)
{
    auto* file = static_cast<memory_file*>(source);
    if (item == 0)
        return 0;
    // Only whole items are copied: with 10 bytes left and 4-byte items, 2 items are read and 2
    // bytes stay. `memory_seek` keeps `position` within `size`, so the subtraction cannot wrap.
    size_t items = std::min(count, (file->size - file->position) / item);
    if (items == 0)
        return 0;
    std::memcpy(into, file->bytes + file->position, items * item);
    file->position += items * item;
    return items;
}

// Positions outside the block are refused.
int memory_seek(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<memory_file*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(file->position) : ogg_int64_t(file->size);
    // Compared without forming `base + offset`, which could overflow. With a size of 100 and a
    // position of 40, SEEK_CUR accepts -40 to 60; the end itself is a valid position.
    if (offset < -base || offset > ogg_int64_t(file->size) - base)
        return -1;
    file->position = size_t(base + offset);
    return 0;
}

long memory_tell(void* source)
{
    return long(static_cast<memory_file*>(source)->position);
}

// The null entry is the close callback, so `ov_clear` leaves the source alone; it is a local of
// `decode`.
constexpr ov_callbacks memory_callbacks = {memory_read, memory_seek, nullptr, memory_tell};

// Decodes an opened file into `sound`; true on failure.
bool decode_opened(OggVorbis_File& file, mm_ogg_vorbis_data& sound)
{
    const vorbis_info* info = ov_info(&file, -1);
    if (ov_streams(&file) != 1 || info == nullptr || (info->channels != 1 && info->channels != 2) ||
        info->rate < 1 || info->rate > INT_MAX)
        return true;
    // The stream's own length decides the block, checked before anything is allocated.
    ogg_int64_t frames = ov_pcm_total(&file, -1);
    uint32_t frame_bytes = uint32_t(info->channels) * 2;
    // Dividing the limit avoids an overflowing product and keeps the `resize` below within 32
    // bits. The limit is 115200000 bytes, so stereo at 4 bytes per frame may have 28800000 frames.
    if (frames < 0 || uint64_t(frames) > mm_ogg_vorbis_data::max_sample_bytes / frame_bytes)
        return true;
    sound.channels = uint32_t(info->channels);
    sound.sample_rate = uint32_t(info->rate);
    sound.samples.resize(uint32_t(frames) * frame_bytes);

    uint32_t filled = 0;
    char spare[4096];
    for (;;)
    {
        // Once the block is full, any further sample is more than the stream stated.
        bool full = filled == sound.samples.size;
        char* into = full ? spare : reinterpret_cast<char*>(sound.samples.data) + filled;
        int room = full ? int(sizeof spare) : int(std::min<uint32_t>(sound.samples.size - filled, 1u << 16));
        int section = 0;
        long got = ov_read(&file, into, room, 0, 2, 1, &section);
        // Zero marks the end of the stream, a success only when the block is exactly full. A
        // stream stating 0 frames is full from the start.
        if (got == 0)
            return !full;
        if (got < 0 || full)
            return true;
        filled += uint32_t(got);
    }
}

} // namespace

bool mm_ogg_vorbis_data::load(mm_file_system& files, const mm_file_path& path)
{
    mm_byte_buffer file;
    if (files.read_file(path, file))
    {
        clear();
        return true;
    }
    return decode(file.data, file.size);
}

void mm_ogg_vorbis_data::clear()
{
    samples.free();
    channels = 0;
    sample_rate = 0;
}

bool mm_ogg_vorbis_data::decode(const uint8_t* bytes, size_t size)
{
    clear();
    if (ogg_vorbis_screen(bytes, size))
        return true;

    memory_file source{bytes, size, 0};
    OggVorbis_File file;
    // A failed open has cleared the file itself.
    if (ov_open_callbacks(&source, &file, nullptr, 0, memory_callbacks) != 0)
        return true;
    bool failed = decode_opened(file, *this);
    // Needed after success and failure alike, and while `source` still exists.
    ov_clear(&file);
    if (failed)
        clear();
    return failed;
}
