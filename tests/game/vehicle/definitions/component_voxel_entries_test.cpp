/*
 * Pins the XML form of a definition's voxels and tooltip texts. An archive made with false parses
 * text and one made with true builds it, and the same serialise methods run in both directions.
 * The tests therefore check defaults on reading and the order of keys on writing.
 */
#include "game/vehicle/definitions/component_definition.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Serialises one voxel into a new "voxel" element of a writing archive and returns the printed
// text.
std::string voxel_entries_written(component_voxel_definition& voxel)
{
    mm_xml_archive archive(true);
    voxel.serialise(archive, archive.child_element(&archive, "voxel"));
    mm_string out;
    archive.print(out, false);
    return text_of(out);
}

} // namespace

TEST(component_voxel_entries, a_voxel_with_only_its_position_reads_every_other_key_at_its_default)
{
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string("<voxels><voxel><position x=\"1\" y=\"-2\" z=\"3\"/></voxel></voxels>")));
    mm_queue<component_voxel_definition> voxels;
    archive.serialise_queue(&archive, "voxels", "voxel", voxels);
    ASSERT_EQ(voxels.size(), 1u);
    const component_voxel_definition& voxel = voxels.get(0);
    // A negative coordinate must come through with its sign.
    EXPECT_EQ(voxel.position.y, -2);
    EXPECT_EQ(voxel.flags, 0u);
    EXPECT_EQ(voxel.physics_shape, 0u);
    EXPECT_EQ(voxel.buoy_pipes, 0u);
    // The default rotation is the identity: in a matrix of three by three, elements 0 and 4 lie on
    // the diagonal and 1 beside it.
    EXPECT_EQ(voxel.physics_shape_rotation.m[0], 1);
    EXPECT_EQ(voxel.physics_shape_rotation.m[4], 1);
    EXPECT_EQ(voxel.physics_shape_rotation.m[1], 0);
}

TEST(component_voxel_entries, written_keys_come_in_file_order)
{
    component_voxel_definition voxel;
    // These four fields are moved away from the defaults read in the test above. The rotation is
    // not, yet its element is still expected in the output.
    voxel.position = {1, 2, 3};
    voxel.flags = 1;
    voxel.physics_shape = 4;
    voxel.buoy_pipes = 8;
    const std::string written = voxel_entries_written(voxel);
    const size_t position = written.find("<position");
    const size_t flags = written.find("flags=");
    const size_t shape = written.find("physics_shape=");
    const size_t rotation = written.find("<physics_shape_rotation");
    const size_t pipes = written.find("buoy_pipes=");
    ASSERT_NE(position, std::string::npos);
    ASSERT_NE(rotation, std::string::npos);
    // Attributes print ahead of child elements, so the order shows among each.
    EXPECT_LT(flags, shape);
    // Together with the comparison before it this gives flags, physics_shape, buoy_pipes.
    EXPECT_LT(shape, pipes);
    // The position and rotation are child elements, so they can only be compared with each other.
    EXPECT_LT(position, rotation);

    component_tooltip_properties texts;
    texts.description = mm_string("Long.");
    texts.short_description = mm_string("Short.");
    mm_xml_archive archive(true);
    texts.serialise(archive, archive.child_element(&archive, "tooltip_properties"));
    mm_string out;
    archive.print(out, false);
    // Searching for both attributes as one string fixes their order and that nothing stands
    // between them.
    EXPECT_NE(text_of(out).find("description=\"Long.\" short_description=\"Short.\""), std::string::npos);
}

TEST(component_voxel_entries, a_definition_without_tooltip_properties_keeps_both_texts_empty)
{
    // The parsed definition has no tooltip_properties child, so reading has to cope with the
    // absent element and leave both texts as they were created.
    component_definition definition;
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string("<definition name=\"Block\"/>")));
    definition.serialise_xml(archive, archive.child_element(&archive, "definition"));
    EXPECT_TRUE(definition.tooltip_properties.description.empty());
    EXPECT_TRUE(definition.tooltip_properties.short_description.empty());
}
