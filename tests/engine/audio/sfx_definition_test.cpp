/*
 * Checks the XML form of a sound effect definition in both directions. One helper turns a
 * definition into text and the other parses text into a definition, so the tests can compare
 * single fields on reading and the exact string on writing. The last check joins the two: what was
 * written is read back and written again.
 */
#include "engine/audio/c_sfx_definition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string written(c_sfx_definition& effect)
{
    mm_xml_archive archive(true);
    archive.serialise_child(&archive, "sfx_data", effect, false);
    mm_string text;
    archive.print(text, false);
    const std::string all(text.c_str(), text.length);
    // The archive puts an XML declaration first; cutting just past its "?>" leaves the root
    // element, so tests can compare whole strings.
    return all.substr(all.find("?>") + 2);
}

c_sfx_definition read(const char* xml)
{
    mm_xml_archive archive(false);
    // A parse failure is recorded but does not stop the helper, because ASSERT macros need a
    // function that returns void.
    EXPECT_TRUE(archive.parse(mm_string(xml)));
    c_sfx_definition effect;
    archive.serialise_child(&archive, "sfx_data", effect);
    return effect;
}

TEST(sfx_definition, keys_read_with_their_defaults_and_layers_in_order)
{
    // The second layer gives its fade speed as a child element instead of an attribute; both forms
    // must be read.
    c_sfx_definition effect = read("<sfx_data sfx_name=\"engine\" sfx_range_outer=\"40\" "
                                   "sfx_is_underwater_affected=\"yes\"><sfx_layers>"
                                   "<sfx_layer sfx_filename_loop=\"audio/a.ogg\" sfx_gain=\"0.5\"/>"
                                   "<sfx_layer sfx_filename_start=\"audio/b.ogg\">"
                                   "<sfx_pitch_fade_speed>3</sfx_pitch_fade_speed></sfx_layer>"
                                   "</sfx_layers></sfx_data>");
    EXPECT_STREQ(effect.name.c_str(), "engine");
    EXPECT_EQ(effect.range_inner, 1.0f);
    EXPECT_EQ(effect.range_outer, 40.0f);
    EXPECT_EQ(effect.priority, 0.5f);
    // The default is true, so "yes" does not just leave the field alone: it turns it off.
    EXPECT_FALSE(effect.underwater_affected) << "only \"true\" reads as true";
    ASSERT_EQ(effect.layers.size(), 2u);
    const c_sfx_layer& first = *effect.layers.at(0);
    EXPECT_STREQ(first.loop_sound.file_name.c_str(), "audio/a.ogg");
    EXPECT_TRUE(first.start_sound.file_name.empty());
    EXPECT_EQ(first.loop_sound.buffer.get(), nullptr) << "reading gives names only";
    EXPECT_EQ(first.gain, 0.5f);
    EXPECT_EQ(first.loop_start_time, 0.75f);
    EXPECT_EQ(first.loop_blend_duration, 10.0f);
    const c_sfx_layer& second = *effect.layers.at(1);
    EXPECT_STREQ(second.start_sound.file_name.c_str(), "audio/b.ogg");
    EXPECT_EQ(second.pitch_fade_speed, 3.0f);
    EXPECT_EQ(second.volume_fade_speed, 1.0f);

    EXPECT_EQ(read("<sfx_data/>").layers.size(), 0u);
}

TEST(sfx_definition, writing_leaves_out_defaults_but_keeps_the_layer_list)
{
    c_sfx_definition plain;
    EXPECT_EQ(written(plain), "<sfx_data><sfx_layers/></sfx_data>");

    c_sfx_definition effect;
    effect.name = mm_string("swap");
    // Written because it differs from the default of 0.5; the untouched ranges stay out of the
    // text.
    effect.priority = 0.25f;
    effect.underwater_affected = false;
    c_sfx_layer* layer = effect.layers.emplace_back();
    layer->end_sound.file_name = mm_string("audio/end.ogg");
    layer->loop_start_time = 0.5f;
    const std::string text = written(effect);
    EXPECT_EQ(text, "<sfx_data sfx_name=\"swap\" sfx_priority=\"0.25\" sfx_is_underwater_affected=\"false\">"
                    "<sfx_layers><sfx_layer sfx_filename_end=\"audio/end.ogg\" sfx_loop_start_time=\"0.5\"/>"
                    "</sfx_layers></sfx_data>");

    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string(text.c_str())));
    c_sfx_definition again;
    archive.serialise_child(&archive, "sfx_data", again);
    EXPECT_EQ(written(again), text);
}

} // namespace
