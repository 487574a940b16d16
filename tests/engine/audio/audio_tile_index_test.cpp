/*
 * Writes small XML indexes into a data folder and checks which entries the loader returns, what
 * missing attributes turn into, and which inputs make it report failure.
 */
#include "engine/audio/audio_tile_entry.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <string>

using audio_tile_index = test_data_files;

TEST_F(audio_tile_index, lists_the_pieces_in_playing_order)
{
    // The note element is skipped. A tile without a name still counts, with an empty name, and one
    // without a size gets 0.
    put("rom/audio/a.xml", "<audio_tile><tiles><tile file_name=\"one.ogg\" data_size=\"100\"/><note/>"
                           "<tile data_size=\"5\"/><tile file_name=\"three.ogg\"/></tiles></audio_tile>");
    put("rom/audio/empty.xml", "<audio_tile><tiles/></audio_tile>");
    put("rom/audio/other.xml", "<definition/>");
    put("rom/audio/cut.xml", "<audio_tile><tiles>");

    mm_queue<audio_tile_entry> entries;
    ASSERT_TRUE(audio_tile_index_load(m_files, mm_string("audio/a.xml"), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_STREQ(entries.get(0).file_name.c_str(), "one.ogg");
    EXPECT_EQ(entries.get(0).data_size, 100u);
    EXPECT_STREQ(entries.get(1).file_name.c_str(), "");
    EXPECT_EQ(entries.get(1).data_size, 5u);
    EXPECT_EQ(entries.get(2).data_size, 0u);

    struct case_t
    {
        const char* path;
        bool loaded;
    };
    // A foreign root element still loads, with no entries; a truncated or absent file fails.
    const case_t cases[] = {{"audio/empty.xml", true}, {"audio/other.xml", true}, {"audio/cut.xml", false},
                            {"audio/none.xml", false}};
    for (const case_t& c : cases)
    {
        mm_queue<audio_tile_entry> none;
        EXPECT_EQ(audio_tile_index_load(m_files, mm_string(c.path), none), c.loaded) << c.path;
        EXPECT_TRUE(none.empty()) << c.path;
    }
}
