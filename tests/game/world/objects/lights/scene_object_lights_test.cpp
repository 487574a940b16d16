/*
 * Checks omni, spot and tube lights on the CPU side: what a new light holds, what survives a trip
 * through tile XML, document XML and document bytes, the running state, the property rows and the
 * resources a spot asks for. Rows are driven as the editor would, through their callbacks, which
 * write straight into the light. Resource requests pass through two managers: attaching queues
 * them in the deferred one, and they reach the resource manager only when execute_all is called,
 * so counts are read after that call.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/lights/c_scene_object_lights.h"

#include "support/scene_object_files.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Base rows come first: name, parent id, position, rotation, purchase id and two seasons.
constexpr uint32_t lights_base_row_count = 7;

// Looks up a light's own row, counted from 0 after the base rows: kind_index 2 is row 9. The
// result is null when the row there is of another type, so a changed row order shows up as a null
// pointer.
template <class row_t>
row_t* lights_row(c_properties_element_container& rows, uint32_t kind_index)
{
    return dynamic_cast<row_t*>(rows.rows.get(lights_base_row_count + kind_index));
}

// Plain substring search, so the expected parts must match the written XML to the character,
// quotes and number format included.
bool lights_has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(scene_object_lights, a_new_omni_light_is_saved_white_with_its_halo_and_reads_back_on)
{
    mm_queue_owned<c_scene_object_light_omni> list;
    c_scene_object_light_omni* made =
        scene_object_create_light_omni(list, {3.0, 4.0, 5.0}, 7, mm_string("omni0"), 12.5f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.get(0), made);
    EXPECT_EQ(made->construction_position.y, 4.0);
    EXPECT_EQ(made->numeric_id, 7u);

    const std::string tile = scene_object_tile_xml(*made);
    const std::string document = scene_object_document_xml(*made);
    for (const std::string& xml : {tile, document})
    {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(lights_has(xml, "<color x=\"1\" y=\"1\" z=\"1\"/>"));
        EXPECT_TRUE(lights_has(xml, "radius=\"12.5\""));
        EXPECT_TRUE(lights_has(xml, "is_render_halo=\"true\""));
    }

    // The same light is read back by three separate paths into three fresh objects, so no path can
    // lean on what another has read.
    c_scene_object_light_omni from_tile, from_document, from_bytes;
    scene_object_read_tile_xml(from_tile, tile);
    scene_object_read_document_xml(from_document, document);
    ASSERT_TRUE(scene_object_read_document_bytes(from_bytes, scene_object_document_bytes(*made)));
    for (c_scene_object_light_omni* read : {&from_tile, &from_document, &from_bytes})
    {
        EXPECT_EQ(read->color.x, 1.0f);
        EXPECT_EQ(read->color.z, 1.0f);
        EXPECT_EQ(read->radius, 12.5f);
        EXPECT_TRUE(read->is_render_halo);
        EXPECT_TRUE(read->is_on);
        EXPECT_EQ(read->get_position().z, 5.0);
    }
}

TEST(scene_object_lights, a_tile_file_without_colour_gives_black_lights)
{
    c_scene_object_light_omni omni;
    c_scene_object_light_spot spot;
    c_scene_object_light_tube tube;
    // One object text carries the size keys of the three kinds, and each light picks out its own.
    // The casts give the list a single element type.
    for (c_scene_object* light : {static_cast<c_scene_object*>(&omni), static_cast<c_scene_object*>(&spot),
                                  static_cast<c_scene_object*>(&tube)})
        scene_object_read_tile_xml(*light, "<object id=\"dark\" radius=\"3\" range=\"3\" length=\"3\"/>");
    // A missing colour key does not fall back to the white that a newly created light gets.
    for (const mm_vec3& color : {omni.color, spot.color, tube.color})
    {
        EXPECT_EQ(color.x, 0.0f);
        EXPECT_EQ(color.y, 0.0f);
        EXPECT_EQ(color.z, 0.0f);
    }
    EXPECT_EQ(omni.radius, 3.0f);
    EXPECT_FALSE(omni.is_render_halo);
    EXPECT_TRUE(spot.texture.empty());
}

TEST(scene_object_lights, spot_and_tube_keys_survive_both_paths)
{
    mm_queue_owned<c_scene_object_light_spot> spots;
    mm_queue_owned<c_scene_object_light_tube> tubes;
    c_scene_object_light_spot* spot = scene_object_create_light_spot(spots, {}, 1, mm_string("spot0"), 20.0f);
    c_scene_object_light_tube* tube = scene_object_create_light_tube(tubes, {}, 2, mm_string("tube0"), 4.0f, 1.5f);
    // The create function also sets up the shadow camera: its far plane is the range of 20 and its
    // field of view equals the light's.
    EXPECT_EQ(spot->fov, 1.0f);
    EXPECT_EQ(spot->shadow_camera.near_plane, 0.1f);
    EXPECT_EQ(spot->shadow_camera.far_plane, 20.0f);
    EXPECT_EQ(spot->shadow_camera.field_of_view, 1.0f);
    // The blue of 2 is above 1 on purpose of the check below: colours are stored without being
    // clamped. The three values are exact in binary, so they can be compared with plain equality.
    spot->color = {0.5f, 0.25f, 2.0f};

    c_scene_object_light_spot spot_read, spot_bytes;
    scene_object_read_tile_xml(spot_read, scene_object_tile_xml(*spot));
    ASSERT_TRUE(scene_object_read_document_bytes(spot_bytes, scene_object_document_bytes(*spot)));
    for (c_scene_object_light_spot* read : {&spot_read, &spot_bytes})
    {
        EXPECT_EQ(read->range, 20.0f);
        EXPECT_EQ(read->fov, 1.0f);
        EXPECT_EQ(read->color.z, 2.0f);
        EXPECT_STREQ(read->texture.c_str(), "graphics/ies/ies_default.txtr");
    }

    c_scene_object_light_tube tube_read, tube_bytes;
    scene_object_read_document_xml(tube_read, scene_object_document_xml(*tube));
    ASSERT_TRUE(scene_object_read_document_bytes(tube_bytes, scene_object_document_bytes(*tube)));
    for (c_scene_object_light_tube* read : {&tube_read, &tube_bytes})
    {
        EXPECT_EQ(read->color.y, 1.0f);
        EXPECT_EQ(read->length, 4.0f);
        EXPECT_EQ(read->radius, 1.5f);
    }
}

TEST(scene_object_lights, running_state_is_one_on_byte_per_light)
{
    c_scene_object_light_omni omni;
    c_scene_object_light_spot spot;
    c_scene_object_light_tube tube;
    spot.is_on = false;
    // The state has no tags or lengths, so lights must be read in the order in which they were
    // written.
    const std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) {
        omni.serialise_state(nullptr, s);
        spot.serialise_state(nullptr, s);
        tube.serialise_state(nullptr, s);
    });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 1}));

    // Each byte is the opposite of the light's present state, so a read that changed nothing would
    // fail for all three.
    stream_reading reading(std::vector<uint8_t>{0, 1, 0});
    omni.serialise_state(nullptr, reading.stream);
    spot.serialise_state(nullptr, reading.stream);
    tube.serialise_state(nullptr, reading.stream);
    EXPECT_FALSE(omni.is_on);
    EXPECT_TRUE(spot.is_on);
    EXPECT_FALSE(tube.is_on);
}

TEST(scene_object_lights, the_fov_row_reads_degrees_and_keeps_a_usable_cone)
{
    struct fov_case
    {
        float degrees;
        float radians;
    };
    // 45 degrees is 0.785398 radians and passes through. 0 is raised to the floor of 0.1, and 180
    // degrees, 3.14159 radians, is cut to half of pi, 1.5707964.
    const fov_case cases[] = {{45.0f, 0.785398f}, {0.0f, 0.1f}, {180.0f, 1.5707964f}};
    for (const fov_case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        c_scene_object_light_spot spot;
        c_properties_element_container rows;
        spot.populate_properties(rows);
        auto* fov = lights_row<c_properties_element_f32>(rows, 2);
        ASSERT_NE(fov, nullptr);
        // The row points into the light itself and does not hold a copy, so the light has to
        // outlive its rows.
        EXPECT_EQ(fov->value, &spot.fov);
        fov->callback(fov->user_data, c.degrees);
        EXPECT_NEAR(spot.fov, c.radians, 1e-6f);
        // This row passes the angle on to the shadow camera at once, after limiting it.
        EXPECT_EQ(spot.shadow_camera.field_of_view, spot.fov);
    }
}

TEST(scene_object_lights, rows_store_what_is_typed)
{
    c_scene_object_light_omni omni;
    c_properties_element_container omni_rows;
    omni.populate_properties(omni_rows);
    // Checking the count first keeps the lookups below within the list: 7 base rows and 3 of the
    // light's own, 10 in all.
    ASSERT_EQ(omni_rows.rows.size(), lights_base_row_count + 3);
    lights_row<c_properties_element_xyz>(omni_rows, 0)->callback(&omni, 0.5f, 2.0f, 0.0f);
    lights_row<c_properties_element_f32>(omni_rows, 1)->callback(&omni, 9.0f);
    lights_row<c_properties_element_bool>(omni_rows, 2)->callback(&omni, true);
    EXPECT_EQ(omni.color.y, 2.0f);
    EXPECT_EQ(omni.radius, 9.0f);
    EXPECT_TRUE(omni.is_render_halo);

    // The spot's "radius" row is its range; camera and cone wait for the next attach.
    c_scene_object_light_spot spot;
    c_properties_element_container spot_rows;
    spot.populate_properties(spot_rows);
    ASSERT_EQ(spot_rows.rows.size(), lights_base_row_count + 4);
    auto* range = lights_row<c_properties_element_f32>(spot_rows, 1);
    EXPECT_EQ(range->value, &spot.range);
    range->callback(range->user_data, 30.0f);
    EXPECT_EQ(spot.range, 30.0f);
    // The spot was built directly and not by the create function, so its far plane is still 0 and
    // its cone still has a scale of 1. The typed range of 30 reaches neither.
    EXPECT_EQ(spot.shadow_camera.far_plane, 0.0f);
    EXPECT_EQ(spot.cone_scale.m[10], 1.0f);

    c_scene_object_light_tube tube;
    c_properties_element_container tube_rows;
    tube.populate_properties(tube_rows);
    ASSERT_EQ(tube_rows.rows.size(), lights_base_row_count + 3);
    lights_row<c_properties_element_f32>(tube_rows, 1)->callback(&tube, 6.0f);
    lights_row<c_properties_element_f32>(tube_rows, 2)->callback(&tube, 0.25f);
    EXPECT_EQ(tube.length, 6.0f);
    EXPECT_EQ(tube.radius, 0.25f);
}

// The spots in these tests are locals of the test body, so they are destroyed before both managers
// and can still give their handles back. No GPU is involved: requests are counted as pending.
class scene_object_light_resources : public testing::Test
{
protected:
    mm_resource_manager resources;
    c_resource_manager_deferred deferred;
};

TEST_F(scene_object_light_resources, attaching_a_spot_sets_its_cone_camera_target_and_texture)
{
    mm_queue_owned<c_scene_object_light_spot> spots;
    c_scene_object_light_spot* spot = scene_object_create_light_spot(spots, {}, 1, mm_string("spot0"), 20.0f);
    // Written straight to the field, past the property row, so the shadow camera is not told of
    // it.
    spot->fov = 0.5f;
    spot->attach_to_parent(nullptr, &deferred, nullptr);

    // The sides are scaled by tan(fov) x range: tan(0.5) x 20 = 0.5463 x 20 = 10.926. The length
    // along z is the range itself.
    EXPECT_NEAR(spot->cone_scale.m[0], 10.926f, 1e-3f);
    EXPECT_NEAR(spot->cone_scale.m[5], 10.926f, 1e-3f);
    EXPECT_EQ(spot->cone_scale.m[10], 20.0f);
    // Only the diagonal is set: the matrix scales and neither turns nor moves the cone.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14})
        EXPECT_EQ(spot->cone_scale.m[i], 0.0f) << i;
    EXPECT_EQ(spot->cone_scale.m[15], 1.0f);
    // Attaching takes the far plane from the range but leaves the camera's angle at the 1.0 given
    // on creation, though fov is now 0.5.
    EXPECT_EQ(spot->shadow_camera.field_of_view, 1.0f);
    EXPECT_EQ(spot->shadow_camera.far_plane, 20.0f);

    // A second attach asks for nothing new.
    spot->attach_to_parent(nullptr, &deferred, nullptr);
    // Both attaches are queued before anything is executed, so the counts of 1 cover a repeat made
    // while the first request is still waiting.
    deferred.execute_all(resources);
    ASSERT_EQ(resources.targets.pending.count, 1u);
    ASSERT_EQ(resources.textures.pending.count, 1u);
    mm_resource_target* target = static_cast<c_resource_object_target*>(spot->shadow_target.object)->target;
    EXPECT_EQ(target->width, 256u);
    EXPECT_EQ(target->height, 256u);
    EXPECT_EQ(target->color.format, 0u);
    EXPECT_EQ(target->depth.format, 2u);
    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(spot->texture_handle.object)->texture;
    EXPECT_STREQ(texture->source.path.c_str(), "graphics/ies/ies_default.txtr");
}

TEST_F(scene_object_light_resources, a_new_profile_replaces_the_texture_and_a_destroyed_spot_gives_all_back)
{
    mm_queue_owned<c_scene_object_light_spot> spots;
    c_scene_object_light_spot* spot = scene_object_create_light_spot(spots, {}, 1, mm_string("spot0"), 10.0f);
    c_properties_element_container rows;
    spot->populate_properties(rows);
    auto* ies = lights_row<c_properties_element_file>(rows, 3);
    ASSERT_NE(ies, nullptr);

    // Before attaching only the path changes.
    ies->callback(ies->user_data, mm_string("graphics/ies/ies_narrow.txtr"));
    // Without an attached resource manager there is nothing to ask for a texture, so the handle
    // stays empty and the queue too. The path is picked up by the attach below.
    EXPECT_TRUE(spot->texture_handle.empty());
    EXPECT_EQ(deferred.queued_count(), 0u);

    spot->attach_to_parent(nullptr, &deferred, nullptr);
    deferred.execute_all(resources);
    // On an attached spot the same callback also swaps the texture. The count stays at 1 and not 2
    // because the old profile is given back as the new one is requested.
    ies->callback(ies->user_data, mm_string("graphics/ies/ies_wide.txtr"));
    deferred.execute_all(resources);
    ASSERT_EQ(resources.textures.pending.count, 1u);
    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(spot->texture_handle.object)->texture;
    EXPECT_STREQ(texture->source.path.c_str(), "graphics/ies/ies_wide.txtr");

    // The list owns its spots, so this destroys the light, and neither spot nor the rows may be
    // used afterwards. The releases are queued, and the counts drop to 0 only once execute_all has
    // run.
    spots.clear();
    deferred.execute_all(resources);
    EXPECT_EQ(resources.textures.pending.count, 0u);
    EXPECT_EQ(resources.targets.pending.count, 0u);
}
