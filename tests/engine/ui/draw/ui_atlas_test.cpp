/*
 * Checks how a sprite atlas is read from XML, written back and searched by name. Tests that load
 * put their XML in the fixture's data folder and read it through m_files by a path without the
 * leading "rom/". The writing test needs no files: it serialises into an archive in memory,
 * compares the printed text, then parses that text and reads it back with the same serialise
 * method.
 */
#include "engine/ui/draw/mm_ui_atlas.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ui_atlas = test_data_files;

std::string printed(const mm_xml_archive& archive)
{
    mm_string out;
    archive.print(out, false);
    return std::string(out.c_str(), out.length);
}

} // namespace

TEST_F(ui_atlas, load_reads_the_page_and_its_regions_in_file_order)
{
    put("rom/graphics/ui/atlas.xml",
        "<atlas name=\"graphics/ui/page.txtr\" width=\"512\" height=\"256\">"
        "<regions>"
        "<region name=\"button\" l=\"0.25\" r=\"0.5\" b=\"0.125\" t=\"0.75\"/>"
        "<other name=\"ignored\"/>"
        "<region/>"
        "</regions></atlas>");

    mm_ui_atlas atlas = mm_ui_atlas::construct();
    // The stale region and width show that load replaces what the atlas held; if it appended,
    // three regions would be counted below.
    atlas.regions.emplace_back()->name.assign_c_string("stale");
    atlas.width = 7;
    atlas.load(m_files, mm_string("graphics/ui/atlas.xml"));

    EXPECT_STREQ(atlas.name.c_str(), "graphics/ui/page.txtr");
    EXPECT_EQ(atlas.width, 512u);
    EXPECT_EQ(atlas.height, 256u);
    // The "other" element is skipped, while the region without attributes still counts and keeps
    // its defaults.
    ASSERT_EQ(atlas.regions.size(), 2u);
    const mm_ui_atlas_sprite& button = atlas.regions.get(0);
    EXPECT_STREQ(button.name.c_str(), "button");
    EXPECT_EQ(button.l, 0.25f);
    EXPECT_EQ(button.r, 0.5f);
    EXPECT_EQ(button.b, 0.125f);
    EXPECT_EQ(button.t, 0.75f);
    const mm_ui_atlas_sprite& blank = atlas.regions.get(1);
    EXPECT_STREQ(blank.name.c_str(), "");
    EXPECT_EQ(blank.l + blank.r + blank.b + blank.t, 0.0f);

    // A missing file, or a file without the "atlas" element, leaves only the reset.
    put("rom/graphics/ui/other.xml", "<sprites name=\"x\" width=\"8\"/>");
    // The first path starts from the atlas loaded above, so the old page must go. The second file
    // has a name and a width, but under the wrong root, so neither may be read.
    for (const char* path : {"graphics/ui/none.xml", "graphics/ui/other.xml"})
    {
        SCOPED_TRACE(path);
        atlas.load(m_files, mm_string(path));
        EXPECT_STREQ(atlas.name.c_str(), "");
        EXPECT_EQ(atlas.width, 1u);
        EXPECT_EQ(atlas.height, 1u);
        EXPECT_TRUE(atlas.regions.empty());
    }
}

TEST_F(ui_atlas, writing_keeps_the_region_list_even_when_empty_and_reads_back)
{
    mm_ui_atlas atlas = mm_ui_atlas::construct();
    {
        mm_xml_archive writer(true);
        mm_xml_node* root = writer.create_element("atlas");
        writer.append_node(root);
        atlas.serialise(writer, root);
        std::string text = printed(writer);
        // Values equal to their defaults (empty name, width 1, height 1) are not written.
        EXPECT_NE(text.find("<atlas><regions/></atlas>"), std::string::npos) << text;
    }

    atlas.name.assign_c_string("page.txtr");
    // The height stays 1, so it is missing from the text and the reader must get it from its
    // default.
    atlas.width = 64;
    mm_ui_atlas_sprite* sprite = atlas.regions.emplace_back();
    sprite->name.assign_c_string("a");
    sprite->r = 0.5f;
    mm_xml_archive writer(true);
    mm_xml_node* root = writer.create_element("atlas");
    writer.append_node(root);
    atlas.serialise(writer, root);
    std::string text = printed(writer);
    EXPECT_NE(text.find("<atlas name=\"page.txtr\" width=\"64\"><regions><region name=\"a\" r=\"0.5\"/></regions></atlas>"),
              std::string::npos)
        << text;

    mm_xml_archive reader(false);
    ASSERT_TRUE(reader.parse(mm_string(text.c_str())));
    mm_ui_atlas back = mm_ui_atlas::construct();
    back.serialise(reader, reader.first_node("atlas"));
    EXPECT_EQ(back.width, 64u);
    EXPECT_EQ(back.height, 1u);
    ASSERT_EQ(back.regions.size(), 1u);
    EXPECT_EQ(back.regions.get(0).r, 0.5f);
}

TEST_F(ui_atlas, find_sprite_answers_the_first_region_of_exactly_that_name)
{
    // The second "dot" differs only in l, so 0.5 proves that the first one won; "dots" guards
    // against matching by prefix.
    put("rom/a.xml", "<atlas><regions><region name=\"dot\" l=\"0.5\"/><region name=\"dots\"/>"
                     "<region name=\"dot\" l=\"0.75\"/></regions></atlas>");
    mm_ui_atlas atlas = mm_ui_atlas::construct();
    atlas.load(m_files, mm_string("a.xml"));
    const mm_ui_atlas_sprite* dot = atlas.find_sprite(mm_string("dot"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->l, 0.5f);
    EXPECT_EQ(atlas.find_sprite(mm_string("do")), nullptr);
    // Each region here has a name, so an empty name finds none.
    EXPECT_EQ(atlas.find_sprite(mm_string("")), nullptr);
}
