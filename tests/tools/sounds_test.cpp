/*
 * Decodes the generated sounds and music tiles from the rom folder with the engine's own loader,
 * then runs the sound writer again and compares its files byte for byte with the built ones. The
 * loader returns false on success, so the tests wrap it in ASSERT_FALSE. The comparison needs
 * TIDEHOLLOW_DATA to name the folder that holds "rom".
 */
#include "support/build_paths.h"
#include "engine/audio/audio_sound_table.h"
#include "engine/audio/audio_tile_entry.h"
#include "engine/audio/mm_ogg_vorbis_data.h"
#include "engine/foundation/files/mm_file_system.h"

#include "support/run_tool.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// The loudest sample of a decoded sound.
int peak(const mm_ogg_vorbis_data& sound)
{
    const auto* samples = reinterpret_cast<const int16_t*>(sound.samples.data);
    // Starting from 0 makes an empty sound return 0, which fails the callers' lower bounds.
    // Widening to int before abs lets -32768 become 32768.
    int loudest = 0;
    // The size is in bytes and a sample takes two: 8 bytes hold 4 samples.
    for (uint32_t i = 0; i < sound.samples.size / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

// The sounds the build synthesised into the data folder.
TEST(generated_sounds, every_table_file_is_a_short_mono_sound_that_decodes)
{
    mm_file_system files;
    for (uint32_t id = 0; id < audio_sound_count; ++id)
    {
        const mm_string name = audio_sound_file_name(id);
        SCOPED_TRACE(name.c_str());
        mm_ogg_vorbis_data sound;
        ASSERT_FALSE(sound.load(files, mm_file_path(mm_file_root_rom, name)));
        EXPECT_EQ(sound.channels, 1u);
        // Bytes to seconds for one channel: 88200 bytes at 44100 samples a second make 1.0.
        const double seconds = double(sound.samples.size) / 2.0 / sound.sample_rate;
        EXPECT_GT(seconds, 0.04);
        EXPECT_LE(seconds, 1.5);
        EXPECT_GT(peak(sound), 8000);
    }
}

TEST(generated_sounds, every_music_tile_is_as_long_as_its_track_file_says)
{
    mm_file_system files;
    const char* tracks[] = {"audio/music/main_theme.xml", "audio/music/mood_low.xml", "audio/music/mood_mid.xml",
                            "audio/music/mood_high.xml"};
    // Decoded bytes per mood track, at index t - 1 because track 0, the main theme, stays out of
    // the comparison.
    uint64_t mood_lengths[3] = {};
    for (int t = 0; t < 4; ++t)
    {
        SCOPED_TRACE(tracks[t]);
        mm_queue<audio_tile_entry> tiles;
        ASSERT_TRUE(audio_tile_index_load(files, mm_string(tracks[t]), tiles));
        ASSERT_GE(tiles.size(), 2u);
        for (const audio_tile_entry& tile : tiles)
        {
            mm_ogg_vorbis_data sound;
            ASSERT_FALSE(sound.load(files, mm_file_path(mm_file_root_rom, tile.file_name))) << tile.file_name.c_str();
            // The track file states the decoded length in bytes, not the size of the compressed
            // file.
            EXPECT_EQ(tile.data_size, sound.samples.size) << tile.file_name.c_str();
            EXPECT_GT(peak(sound), 4000) << tile.file_name.c_str();
            if (t > 0)
                mood_lengths[t - 1] += tile.data_size;
        }
    }
    // The moods share one timeline.
    EXPECT_EQ(mood_lengths[0], mood_lengths[1]);
    EXPECT_EQ(mood_lengths[0], mood_lengths[2]);
}

std::string read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a missing built file differs from
    // a written one with content.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(generated_sounds, the_writer_makes_the_same_bytes_every_time)
{
    test_temp_folder folder;
    std::string errors;
    ASSERT_TRUE(test_run_tool(build_path::sound_writer, {folder.path()}, &errors)) << errors;
    const std::filesystem::path built = std::filesystem::path(std::getenv("TIDEHOLLOW_DATA")) / "rom";
    uint32_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    {
        if (!entry.is_regular_file())
            continue;
        // The path below the temporary folder finds the built twin: "a/b" there is compared with
        // "rom/a/b".
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), folder.path());
        EXPECT_EQ(read_bytes(entry.path()), read_bytes(built / relative)) << relative;
        ++compared;
    }
    // 498 sounds, four track files and their tiles.
    EXPECT_GT(compared, 502u);
}

TEST(generated_sounds, the_writer_wants_one_folder)
{
    std::string errors;
    EXPECT_FALSE(test_run_tool(build_path::sound_writer, {}, &errors));
    // The usage text shows that the argument count was the cause, not some other failure.
    EXPECT_NE(errors.find("usage"), std::string::npos) << errors;
}

} // namespace
