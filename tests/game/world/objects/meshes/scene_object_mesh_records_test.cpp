/*
 * Checks that the four kinds of mesh object keep their fields when saved and loaded, along two
 * separate paths: a tile definition written through an XML archive, and single objects written
 * through documents in XML or binary. One filled tile supplies the data for the golden file
 * comparison and the round trips. Objects are compared by writing both to XML text, so a format is
 * judged by what survives it. The remaining tests pin slash handling and the additive factor's
 * default, which differs between the paths.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/document_text.h"
#include "support/golden_file.h"

#include "engine/foundation/serialise/mm_document.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string mesh_records_write_tile(c_scene_tile_definition& tile)
{
    // True makes the archive a writer that is printed at the end; the tests pass false when they
    // parse text and read from it.
    mm_xml_archive archive(true);
    archive.serialise_child(&archive, "definition", tile, false);
    mm_string out;
    archive.print(out, true);
    return text_of(out);
}

// Sets values that the later checks can recognise. Fractions such as 2.5 and 0.5 are exact in
// binary, so going through text need not round them.
void mesh_records_fill(c_scene_tile_definition& tile)
{
    auto* glow = new c_scene_object_static_mesh;
    glow->id = mm_string("glow");
    // The backslash is deliberate: the name has to come back as meshes/rock.mesh.
    glow->file_name = mm_string("meshes\\rock.mesh");
    glow->is_volcanic_additive = true;
    // Zero differs from the tile file's default of 1, so it has to be written; the second mesh
    // leaves the factor alone and must read back as 1.
    glow->additive_factor = 0.0f;
    tile.meshes.push_back_owned(glow);
    auto* plain = new c_scene_object_static_mesh;
    plain->id = mm_string("plain");
    plain->file_name = mm_string("meshes/hut.mesh");
    tile.meshes.push_back_owned(plain);
    auto* crate = new c_scene_object_physics_static;
    crate->id = mm_string("crate");
    crate->file_name = mm_string("collision/box.phys");
    crate->physics_material_type = c_scene_object_physics_static::material_lava;
    crate->is_kinematic = true;
    crate->transform.m[13] = 2.5;
    tile.physics_objects.push_back_owned(crate);
    auto* pier = new c_scene_object_physics_mesh_static;
    pier->id = mm_string("pier");
    pier->file_name = mm_string("collision/ramp.phys");
    pier->is_volcanic = true;
    tile.physics_meshes.push_back_owned(pier);
    auto* box = new c_scene_object_physics_dynamic;
    box->id = mm_string("box");
    box->size = {1.0f, 0.5f, 2.0f};
    box->mass = 40.0f;
    tile.physics_dynamics.push_back_owned(box);
}

// The object's keys written through `serialise` into an XML document.
template <class object_t>
std::string mesh_records_document_xml(object_t& object)
{
    // The second argument is 1 for a document that is written and 0 for one that is read.
    mm_document doc(mm_document_xml, 1);
    object.serialise(doc, doc.node(doc.archive, mm_string("object")));
    return xml_of(doc);
}

// The object written through `serialise` and read into a new object, in XML or binary.
template <class object_t>
void mesh_records_round_trip(object_t& from, object_t& to, int32_t format)
{
    mm_document out(format, 1);
    from.serialise(out, out.node(out.archive, mm_string("object")));
    mm_byte_buffer bytes;
    out.to_buffer(bytes);
    mm_document in(format, 0);
    ASSERT_TRUE(in.from_buffer(bytes));
    to.serialise(in, in.node(in.archive, mm_string("object")));
    // Asked after serialise, so that an error met while reading the object counts as well as one
    // from loading the bytes.
    EXPECT_FALSE(in.failed());
}

} // namespace

TEST(scene_object_mesh_records, a_tile_of_the_four_kinds_reads_and_writes_its_fixture_unchanged)
{
    c_scene_tile_definition made;
    mesh_records_fill(made);
    const std::string written = mesh_records_write_tile(made);
    const std::string golden = test_golden("tile_meshes.xml", written);
    ASSERT_EQ(written, golden);

    c_scene_tile_definition back;
    mm_xml_archive archive(false);
    // Reading starts from the golden text and not from the objects in memory, so a stored tile is
    // shown to load and then write out the same again.
    ASSERT_TRUE(archive.parse(mm_string(golden.c_str())));
    archive.serialise_child(&archive, "definition", back, false);
    EXPECT_EQ(mesh_records_write_tile(back), golden);
    EXPECT_STREQ(back.meshes.get(0)->file_name.c_str(), "meshes/rock.mesh");
    EXPECT_EQ(back.meshes.get(0)->additive_factor, 0.0f);
    EXPECT_EQ(back.meshes.get(1)->additive_factor, 1.0f);
}

TEST(scene_object_mesh_records, each_kind_round_trips_through_xml_and_binary_documents)
{
    c_scene_tile_definition made;
    mesh_records_fill(made);
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        // New target objects for each format, so values read from XML cannot hide a loss in
        // binary.
        c_scene_object_static_mesh mesh;
        mesh_records_round_trip(*made.meshes.get(0), mesh, format);
        EXPECT_EQ(mesh_records_document_xml(mesh), mesh_records_document_xml(*made.meshes.get(0))) << format;
        c_scene_object_physics_static crate;
        mesh_records_round_trip(*made.physics_objects.get(0), crate, format);
        EXPECT_EQ(mesh_records_document_xml(crate), mesh_records_document_xml(*made.physics_objects.get(0)));
        c_scene_object_physics_mesh_static pier;
        mesh_records_round_trip(*made.physics_meshes.get(0), pier, format);
        EXPECT_EQ(mesh_records_document_xml(pier), mesh_records_document_xml(*made.physics_meshes.get(0)));
        c_scene_object_physics_dynamic box;
        mesh_records_round_trip(*made.physics_dynamics.get(0), box, format);
        EXPECT_EQ(mesh_records_document_xml(box), mesh_records_document_xml(*made.physics_dynamics.get(0)));
        // Checked directly because a field missing from serialise would be absent from both XML
        // texts, and these would still match.
        EXPECT_EQ(box.mass, 40.0f);
        EXPECT_EQ(box.size.z, 2.0f);
    }
}

TEST(scene_object_mesh_records, a_mesh_name_is_written_with_forward_slashes_only)
{
    c_scene_object_static_mesh mesh;
    mesh.file_name = mm_string("a\\b.mesh");
    EXPECT_NE(mesh_records_document_xml(mesh).find("file_name=\"a/b.mesh\""), std::string::npos);
    // Writing also changes the object itself: after the save its own file_name holds the forward
    // slash.
    EXPECT_STREQ(mesh.file_name.c_str(), "a/b.mesh");
}

TEST(scene_object_mesh_records, the_additive_factor_default_is_0_in_documents_and_1_in_tile_files)
{
    struct factor_case
    {
        float factor;
        bool in_document;
        bool in_tile_file;
    };
    // A factor equal to the path's default is left out. So 1 appears in the document but not in
    // the tile file, and 0 the other way round.
    for (const factor_case& c : {factor_case{1.0f, true, false}, factor_case{0.0f, false, true}})
    {
        c_scene_object_static_mesh mesh;
        mesh.additive_factor = c.factor;
        EXPECT_EQ(mesh_records_document_xml(mesh).find("additive_factor") != std::string::npos, c.in_document);
        mm_xml_archive archive(true);
        mesh.serialise_xml(archive, archive.child_element(&archive, "mesh"));
        mm_string out;
        archive.print(out, false);
        EXPECT_EQ(text_of(out).find("additive_factor") != std::string::npos, c.in_tile_file);
    }

    // A missing key reads as each path's own default.
    c_scene_object_static_mesh from_document;
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<object file_name=\"x.mesh\"/>")));
    from_document.serialise(doc, doc.node(doc.archive, mm_string("object")));
    EXPECT_EQ(from_document.additive_factor, 0.0f);
    c_scene_object_static_mesh from_tile;
    // Starts at 0 so that the 1 expected below must come from the read and not from the
    // constructor.
    from_tile.additive_factor = 0.0f;
    mm_xml_archive tile(false);
    ASSERT_TRUE(tile.parse(mm_string("<mesh file_name=\"x.mesh\"/>")));
    from_tile.serialise_xml(tile, tile.child_element(&tile, "mesh"));
    EXPECT_EQ(from_tile.additive_factor, 1.0f);
}
