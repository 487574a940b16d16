/*
 * Exercises the volcano marker along the ways its fields travel: document and tile file, creation
 * in the tile editor, the property panel, and picking. A helper builds a marker with distinctive
 * values and a second one checks them, so the XML, the bytes and the tile file are held to the
 * same expectations. Markers belong to an owning list, and one is handed over to a tile to be
 * saved with it.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/document_text.h"
#include "support/record_forms.h"
#include "support/tile_file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A marker with every field away from its default.
c_scene_object_volcano_marker* volcano_marker_filled(mm_queue_owned<c_scene_object_volcano_marker>& list)
{
    // The numbers are exact in binary floating point, so a trip through text can be checked for
    // equality. The file name has capitals on purpose: creating, saving and loading must keep
    // them, and only an edit in the panel lowers them.
    volcano_marker_fields fields;
    fields.radius = 40.0f;
    fields.height = 120.0f;
    fields.heightmap_filename = mm_string("graphics/Volcano_Height.txtr");
    fields.heightmap_size = {400.0f, 60.0f, 380.0f};
    fields.eruption_radius = 0.5f;
    fields.particle_effect = 3;
    fields.particle_offset = {1.5f, 20.0f, -2.5f};
    fields.particle_radius = 6.0f;
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {120.0, 35.0, -80.0};
    // The list owns the new marker; the pointer is for the caller to look at and change while the
    // list lives.
    return scene_object_create_volcano_marker(list, at, 9, mm_string("volcano0"), fields);
}

void volcano_marker_expect_fields(const c_scene_object_volcano_marker& m)
{
    EXPECT_EQ(m.radius, 40.0f);
    EXPECT_EQ(m.height, 120.0f);
    EXPECT_EQ(text_of(m.heightmap_filename), "graphics/Volcano_Height.txtr");
    EXPECT_EQ(m.heightmap_size.x, 400.0f);
    EXPECT_EQ(m.heightmap_size.y, 60.0f);
    EXPECT_EQ(m.heightmap_size.z, 380.0f);
    EXPECT_EQ(m.eruption_radius, 0.5f) << "the marker keeps a radius the simulation cannot erupt with";
    EXPECT_EQ(m.particle_effect, 3u);
    EXPECT_EQ(m.particle_offset.y, 20.0f);
    EXPECT_EQ(m.particle_offset.z, -2.5f);
    EXPECT_EQ(m.particle_radius, 6.0f);
}

} // namespace

// Goes from the smallest form to the largest: a single record as XML, the same record as bytes,
// then the marker inside a whole tile file.
TEST(volcano_marker, every_key_round_trips_through_the_document_and_the_tile_file)
{
    mm_queue_owned<c_scene_object_volcano_marker> list;
    c_scene_object_volcano_marker* marker = volcano_marker_filled(list);

    const std::string xml = record_xml(*marker);
    for (const char* key : {"radius", "height", "heightmap_filename", "heightmap_size", "eruption_radius",
                            "particle_effect", "particle_offset", "particle_radius"})
        EXPECT_NE(xml.find(key), std::string::npos) << key;
    // Looks for the id together with its quotes, so that it matches the stored value and not a
    // longer name that contains it.
    EXPECT_LT(xml.find("\"volcano0\""), xml.find("radius")) << "the base keys come first";
    c_scene_object_volcano_marker from_xml;
    ASSERT_TRUE(read_record_xml(from_xml, xml));
    volcano_marker_expect_fields(from_xml);
    EXPECT_EQ(text_of(from_xml.id), "volcano0");

    c_scene_object_volcano_marker from_bytes;
    ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(*marker)));
    volcano_marker_expect_fields(from_bytes);

    c_scene_tile_definition tile;
    // Moves the marker out of the list and into the tile, which owns it from here on. It comes
    // last because the record forms above still use it from the list.
    tile.volcano_markers.push_back(list.take_at(0));
    c_scene_tile_definition read;
    ASSERT_TRUE(tile_file_read(tile_file_text(tile), read));
    ASSERT_EQ(read.volcano_markers.size(), 1u);
    volcano_marker_expect_fields(*read.volcano_markers.get(0));
    // Writing the tile that was read must give the same text again, which also covers what the
    // field checks do not look at.
    EXPECT_EQ(tile_file_text(read), tile_file_text(tile));
}

// The two numberings are separate. Ids count the markers from 0, while numeric ids go on from the
// tile's last one: 41 leads to 42 and 43, and the tile remembers 43 for the next object.
TEST(volcano_marker, the_tile_editor_numbers_new_markers_and_gives_them_the_new_values)
{
    c_scene_tile_definition tile;
    tile.last_numeric_id = 41;
    c_scene_object_volcano_marker* first = tile.add_volcano_marker({5.0, 6.0, 7.0});
    // Same position as the first, to show that only the numbering tells them apart.
    c_scene_object_volcano_marker* second = tile.add_volcano_marker({5.0, 6.0, 7.0});
    ASSERT_EQ(tile.volcano_markers.size(), 2u);
    EXPECT_EQ(text_of(first->id), "volcano0");
    EXPECT_EQ(text_of(second->id), "volcano1");
    EXPECT_EQ(first->numeric_id, 42u);
    EXPECT_EQ(second->numeric_id, 43u);
    EXPECT_EQ(tile.last_numeric_id, 43u);
    EXPECT_EQ(first->radius, 1.0f);
    EXPECT_EQ(first->height, 1.0f);
    EXPECT_EQ(first->eruption_radius, 1000.0f);
    EXPECT_EQ(first->particle_effect, 0u);
    EXPECT_EQ(first->heightmap_filename.length, 0u);
    EXPECT_DOUBLE_EQ(first->transform.m[14], 7.0);
    // The new marker can be found at once by its generated id, so the name must not clash within
    // the tile.
    EXPECT_EQ(tile.find_object(mm_string("volcano1"), 0), second);
}

// Rows 0 to 6 are the common ones and rows 7 to 14 follow the order of the marker's fields.
// Inserting a field in the middle shifts the indices used below.
TEST(volcano_marker, the_panel_binds_each_field_and_stores_the_file_name_lower_cased)
{
    mm_queue_owned<c_scene_object_volcano_marker> list;
    c_scene_object_volcano_marker* marker = volcano_marker_filled(list);
    c_properties_element_container rows;
    marker->populate_properties(rows);
    ASSERT_EQ(rows.rows.size(), 7u + 8u) << "the base rows, then one per field";

    // Both give null when the row at that index is of another type, so a wrong order shows as a
    // null pointer or a wrong address.
    auto f32_row = [&](uint32_t i) { return dynamic_cast<c_properties_element_f32*>(rows.rows.get(i)); };
    auto xyz_row = [&](uint32_t i) { return dynamic_cast<c_properties_element_xyz*>(rows.rows.get(i)); };
    ASSERT_NE(f32_row(7), nullptr);
    EXPECT_EQ(f32_row(7)->value, &marker->radius);
    EXPECT_EQ(f32_row(8)->value, &marker->height);
    auto* file = dynamic_cast<c_properties_element_string*>(rows.rows.get(9));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->value, &marker->heightmap_filename);
    ASSERT_NE(xyz_row(10), nullptr);
    // A row for three numbers is bound by the address of the first component.
    EXPECT_EQ(xyz_row(10)->value, &marker->heightmap_size.x);
    EXPECT_EQ(f32_row(11)->value, &marker->eruption_radius);
    auto* effect = dynamic_cast<c_properties_element_u32*>(rows.rows.get(12));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->value, &marker->particle_effect);
    EXPECT_EQ(xyz_row(13)->value, &marker->particle_offset.x);
    EXPECT_EQ(f32_row(14)->value, &marker->particle_radius);

    // Edits write straight into the fields.
    f32_row(11)->callback(f32_row(11)->user_data, 750.0f);
    EXPECT_EQ(marker->eruption_radius, 750.0f);
    xyz_row(13)->callback(xyz_row(13)->user_data, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(marker->particle_offset.z, 3.0f);
    effect->callback(effect->user_data, 0);
    EXPECT_EQ(marker->particle_effect, 0u);

    // The callback for the file name does more than store: it lowers the case first. The check on
    // the saved record shows that the lowered name is also what gets written.
    file->callback(file->user_data, mm_string("Graphics/HeightMap_2.TXTR"));
    EXPECT_EQ(text_of(marker->heightmap_filename), "graphics/heightmap_2.txtr");
    EXPECT_NE(record_xml(*marker).find("\"graphics/heightmap_2.txtr\""), std::string::npos);
}

TEST(volcano_marker, picks_hit_the_box_about_the_position_and_a_start_inside_hits_at_zero)
{
    mm_queue_owned<c_scene_object_volcano_marker> list;
    volcano_marker_fields fields;
    // Radius is half the box's width and height is its full height, both centred on the position.
    // A radius of 10 about x 100 gives 90 to 110, and a height of 20 about y 50 gives 40 to 60.
    fields.radius = 10.0f;
    fields.height = 20.0f;
    mm_mat4_f64 at;
    // A turn of 0.7 radians that picking has to ignore. Without it, a box that turned with the
    // marker would pass as well.
    math_mat4_f64_set_rotation_y(at, 0.7);
    math_mat4_f64_translation(at) = {100.0, 50.0, 0.0};
    c_scene_object_volcano_marker* marker =
        scene_object_create_volcano_marker(list, at, 1, mm_string("volcano0"), fields);

    struct pick_case
    {
        const char* what;
        mm_vec3_f64 origin;
        mm_vec3 direction;
        bool hit;
        float distance;
    };
    // The box spans x 90..110, y 40..60, z -10..10 on world axes, whatever the rotation.
    const pick_case cases[] = {
        {"from inside", {100.0, 50.0, 0.0}, {1.0f, 0.0f, 0.0f}, true, 0.0f},
        {"from the side", {50.0, 55.0, 5.0}, {1.0f, 0.0f, 0.0f}, true, 40.0f},
        {"a corner the rotation would have turned away", {50.0, 41.0, 9.5}, {1.0f, 0.0f, 0.0f}, true, 40.0f},
        {"passing above", {50.0, 61.0, 0.0}, {1.0f, 0.0f, 0.0f}, false, 0.0f},
        {"pointing away", {50.0, 50.0, 0.0}, {-1.0f, 0.0f, 0.0f}, false, 0.0f},
    };
    // A start at x 50 meets the face at x 90 after 40. The start at y 61 passes 1 above the top,
    // and the one inside reports 0 instead of the 10 it would take to leave.
    for (const pick_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mm_queue<scene_object_hit> hits;
        mm_ray ray;
        ray.origin = c.origin;
        ray.direction = c.direction;
        EXPECT_EQ(marker->pick(hits, ray), c.hit);
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        if (c.hit)
        {
            EXPECT_EQ(hits.get(0).object, marker);
            EXPECT_NEAR(hits.get(0).distance, c.distance, 1e-3f);
        }
    }
}
