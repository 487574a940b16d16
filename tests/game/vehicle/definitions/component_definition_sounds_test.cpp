/*
 * Checks that the sound names in a definition end up as buffers of one shared bank, and that its
 * named effects can be found, written out and cleared again. The tests load the same XML text
 * through the fixture and compare the result with the bank the fixture keeps. Effects are looked
 * up one at a time on the definition, then several at once through the free function, and the two
 * ways must agree on the very same objects.
 */
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_sound_lookup.h"

#include "support/definition_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using component_definition_sounds = test_definition_files;

// The text names six sounds but only five files: engine.ogg is both the definition's own loop and
// the loop of the first "primary" layer, which lets a test see that one buffer serves both. "swap"
// stands before "primary" so that the order of fetching can only be the order of the text.
const char* const with_sounds =
    "<definition audio_filename_loop=\"audio/engine.ogg\" audio_filename_start_b=\"audio/b.ogg\">"
    "<sfx_datas>"
    "<sfx_data sfx_name=\"swap\" sfx_range_outer=\"20\"><sfx_layers>"
    "<sfx_layer sfx_filename_start=\"audio/swap.ogg\"/></sfx_layers></sfx_data>"
    "<sfx_data sfx_name=\"primary\"><sfx_layers>"
    "<sfx_layer sfx_filename_end=\"audio/end.ogg\" sfx_filename_loop=\"audio/engine.ogg\"/>"
    "<sfx_layer sfx_filename_start=\"audio/start.ogg\"/></sfx_layers></sfx_data>"
    "</sfx_datas></definition>";

// The bank's buffer of a name: what a fetched sound must share.
const void* bank_buffer(const c_audio_sound_bank& bank, const char* name)
{
    // The first entry of that exact name wins; a name the bank does not list gives null.
    for (const c_audio_sound& sound : bank.loaded_sounds)
        if (sound.file_name.equals_c_string(name))
            return sound.buffer.get();
    return nullptr;
}

TEST_F(component_definition_sounds, every_named_sound_is_fetched_in_order_in_every_variant)
{
    // Variant 0 is unmirrored and 6 has two mirror bits set (2 and 4). Both passes expect the same
    // five names, so a second load must not leave duplicates in the bank.
    for (uint8_t flags : {0, 6})
    {
        SCOPED_TRACE(int(flags));
        std::unique_ptr<component_definition> d = load(with_sounds, flags);
        // Missing files are the bank's business: it lists them with a buffer that plays nothing.
        std::vector<std::string> requested;
        for (const c_audio_sound& sound : sounds.loaded_sounds)
            requested.emplace_back(sound.file_name.c_str());
        // The definition's own sounds come first, then the effects layer by layer. The second
        // mention of engine.ogg adds no entry.
        EXPECT_EQ(requested, (std::vector<std::string>{"audio/engine.ogg", "audio/b.ogg", "audio/swap.ogg",
                                                       "audio/end.ogg", "audio/start.ogg"}));

        EXPECT_STREQ(d->audio_loop.file_name.c_str(), "audio/engine.ogg");
        EXPECT_NE(d->audio_loop.buffer.get(), nullptr);
        EXPECT_EQ(d->audio_loop.buffer.get(), bank_buffer(sounds, "audio/engine.ogg"));
        EXPECT_EQ(d->audio_start_b.buffer.get(), bank_buffer(sounds, "audio/b.ogg"));
        EXPECT_EQ(d->audio_start.buffer.get(), nullptr) << "an empty name fetches nothing";
        EXPECT_TRUE(d->audio_start.file_name.empty());

        const c_sfx_definition* primary = d->find_sfx_definition(mm_string("primary"));
        // The assertions stop the test before a null effect or a missing layer is dereferenced
        // below.
        ASSERT_NE(primary, nullptr);
        ASSERT_EQ(primary->layers.size(), 2u);
        const c_sfx_layer& layer = *primary->layers.at(0);
        EXPECT_EQ(layer.loop_sound.buffer.get(), d->audio_loop.buffer.get()) << "one buffer per file";
        EXPECT_EQ(layer.end_sound.buffer.get(), bank_buffer(sounds, "audio/end.ogg"));
        EXPECT_EQ(layer.start_sound.buffer.get(), nullptr);
        EXPECT_EQ(d->find_sfx_definition(mm_string("swap"))->range_outer, 20.0f);
        // Names match whole and by case: neither another capital nor a mere beginning of "swap"
        // finds it.
        EXPECT_EQ(d->find_sfx_definition(mm_string("Swap")), nullptr);
        EXPECT_EQ(d->find_sfx_definition(mm_string("swa")), nullptr);
    }
}

// Blocks loop their sounds only when the lookup finds any: a definition naming some of the
// sounds must still report them, each in its own place, and the missing ones as null.
TEST_F(component_definition_sounds, a_lookup_of_several_sounds_finds_each_in_its_place)
{
    std::unique_ptr<component_definition> d = load(with_sounds);
    const char* const names[] = {"missing", "primary", "swap", "Swap"};
    const c_sfx_definition* found[4] = {};
    // One hit is enough for true. Here slots 1 and 2 are found while 0 and 3, the unknown name and
    // the wrong capital, come back null.
    EXPECT_TRUE(find_component_sounds(d.get(), names, 4, found));
    EXPECT_EQ(found[0], nullptr);
    EXPECT_EQ(found[1], d->find_sfx_definition(mm_string("primary")));
    EXPECT_NE(found[1], nullptr);
    EXPECT_EQ(found[2], d->find_sfx_definition(mm_string("swap")));
    EXPECT_NE(found[2], nullptr);
    EXPECT_EQ(found[3], nullptr);

    const char* const none_named[] = {"missing", "other"};
    // The slots start with real pointers from the lookup above, so a null afterwards proves that
    // the call wrote it.
    const c_sfx_definition* stale[2] = {found[1], found[2]};
    EXPECT_FALSE(find_component_sounds(d.get(), none_named, 2, stale));
    EXPECT_EQ(stale[0], nullptr) << "every slot is written, not only the found ones";
    EXPECT_EQ(stale[1], nullptr);

    const c_sfx_definition* without[2] = {found[1], found[2]};
    // Starting at names + 1 asks for "primary" and "swap", which the loaded definition does have,
    // so the false result comes from the null definition alone.
    EXPECT_FALSE(find_component_sounds(nullptr, names + 1, 2, without));
    EXPECT_EQ(without[0], nullptr);
    EXPECT_EQ(without[1], nullptr);
}

TEST_F(component_definition_sounds, sound_effects_are_written_back_and_reset_away)
{
    std::unique_ptr<component_definition> d = load(with_sounds);
    const std::string text = definition_xml(*d);
    // Unset values are left out: the "swap" layer is written with its start name only, without
    // empty loop or end names.
    EXPECT_NE(text.find("<sfx_datas><sfx_data sfx_name=\"swap\" sfx_range_outer=\"20\"><sfx_layers>"
                        "<sfx_layer sfx_filename_start=\"audio/swap.ogg\"/></sfx_layers></sfx_data>"),
              std::string::npos)
        << text;
    // Reading the written text and writing it again must give the same text, so the effects
    // survive a full round trip.
    EXPECT_EQ(definition_xml(*load("<?xml version=\"1.0\"?>" + text, 0, "again")), text);

    // A reset drops the effects and also both halves of a sound, its name and its hold on the
    // buffer.
    d->reset();
    EXPECT_TRUE(d->sfx_definitions.empty());
    EXPECT_EQ(d->audio_loop.buffer.get(), nullptr);
    EXPECT_TRUE(d->audio_loop.file_name.empty());
}

} // namespace
