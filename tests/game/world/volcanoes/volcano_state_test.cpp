/*
 * Checks how a volcano state is made from a marker, written and read in both document formats, and
 * supplied with its heightmap and noise bytes. Small textures are built in memory and put into the
 * test's data folder, so heights can be worked out by hand. States come from
 * volcano_manager::add_from_marker or from a document; a state read from a document has only its
 * file name until reload_resources fetches the texels. Texture requests and releases are followed
 * through the resource manager's queue count.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_texture_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/data_folder.h"
#include "support/document_text.h"
#include "support/record_forms.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A one-level grey ".txtr" of edge `width` holding `texels` row by row.
std::string volcano_grey_txtr(uint16_t width, const std::vector<uint8_t>& texels)
{
    // The byte order here is the file layout the texture reader expects, so a change of the format
    // has to be repeated here. The edge is written twice, for width and height, and the data size
    // comes from the vector as given: the caller passes width x width texels, 4 for an edge of 2.
    test_bytes b;
    b.tag("TXTR").u32(mm_texture_file_version).u32(mm_texture_kind_r8).u8(0).u16(width).u16(width).u16(1);
    b.u32(uint32_t(texels.size())).raw(texels.data(), texels.size());
    return b.bytes;
}

// A marker kept for the test's life (markers are not copied).
c_scene_object_volcano_marker& volcano_state_marker(double x, double y, double z, float eruption_radius)
{
    // Being static, the list owns the markers until the program ends, so a returned reference
    // stays good across tests and later calls.
    static mm_queue_owned<c_scene_object_volcano_marker> kept;
    auto* made = new c_scene_object_volcano_marker();
    kept.push_back_owned(made);
    c_scene_object_volcano_marker& marker = *made;
    math_mat4_f64_translation(marker.transform) = {x, y, z};
    marker.radius = 30.0f;
    marker.eruption_radius = eruption_radius;
    // x and z are the ground the heightmap covers in metres, y is the height of a texel of 255.
    // The values in this marker differ from field to field, so swapped fields would show in the
    // round trip.
    marker.heightmap_size = {200.0f, 40.0f, 200.0f};
    marker.particle_effect = 2;
    marker.particle_offset = {0.0f, 15.0f, 4.0f};
    marker.particle_radius = 3.0f;
    return marker;
}

// The manager written into a document of the format under "volcano_manager" and read back.
void volcano_state_round_trip(int32_t format, volcano_manager& from, volcano_manager& into)
{
    // The second argument picks the direction: 1 writes, 0 reads. The same serialise method does
    // both, so one wrong field order would agree with itself; the exact values are checked by the
    // caller.
    mm_document out(format, 1);
    out.serialise_child_with(out.node(out.archive, mm_string("world")), "volcano_manager", false,
                             [&](mm_document& d, mm_xml_node* n) { from.serialise(d, n); });
    mm_byte_buffer bytes;
    out.to_buffer(bytes);
    mm_document in(format, 0);
    // A failed ASSERT leaves only this helper, not the calling test. The caller therefore checks
    // the number of states before it touches one.
    ASSERT_TRUE(in.from_buffer(bytes));
    in.serialise_child_with(in.node(in.archive, mm_string("world")), "volcano_manager", false,
                            [&](mm_document& d, mm_xml_node* n) { into.serialise(d, n); });
    EXPECT_FALSE(in.failed());
}

class volcano_state_test : public test_data_files
{
protected:
    volcano_manager volcanoes;
};

} // namespace

TEST_F(volcano_state_test, a_tiles_first_marker_makes_its_only_volcano)
{
    c_scene_object_volcano_marker& first = volcano_state_marker(120.0, 35.0, -80.0, 800.0f);
    c_scene_object_volcano_marker& second = volcano_state_marker(0.0, 0.0, 0.0, 100.0f);
    // Passing no resource manager is allowed: the state is made and its file bytes are read, but
    // no texture is requested.
    volcano_state& made = volcanoes.add_from_marker(m_files, nullptr, 2, -3, first);
    volcano_state& again = volcanoes.add_from_marker(m_files, nullptr, 2, -3, second);
    EXPECT_EQ(&made, &again);
    ASSERT_EQ(volcanoes.states.size(), 1u);
    // A tile is 1000 m wide and the marker's place is relative to it: 2 x 1000 + 120 = 2120, and
    // -3 x 1000 - 80 = -3080. The height is taken over unchanged.
    EXPECT_DOUBLE_EQ(made.position.x, 2120.0);
    EXPECT_DOUBLE_EQ(made.position.y, 35.0);
    EXPECT_DOUBLE_EQ(made.position.z, -3080.0);
    EXPECT_EQ(made.eruption_radius, 800.0f);
    EXPECT_EQ(made.radius, 30.0f);
    EXPECT_TRUE(made.is_eruption_capable);
    EXPECT_EQ(made.particle_effect, 2u);
    EXPECT_EQ(made.particle_offset.y, 15.0f);
    EXPECT_FALSE(made.is_eruption_triggered);
    EXPECT_TRUE(made.emitters_dirty);

    volcanoes.add_from_marker(m_files, nullptr, 3, -3, volcano_state_marker(0.0, 0.0, 0.0, 0.5f));
    ASSERT_EQ(volcanoes.states.size(), 2u);
    EXPECT_FALSE(volcanoes.find(3, -3)->is_eruption_capable) << "a radius below 1 cannot erupt";
    // Still the same address after the list has grown, so callers may keep a reference to a state
    // while others are added.
    EXPECT_EQ(volcanoes.find(2, -3), &made);
    // The same numbers in the other order are another tile.
    EXPECT_EQ(volcanoes.find(-3, 2), nullptr);
}

TEST_F(volcano_state_test, the_saved_section_round_trips_in_xml_and_binary)
{
    volcano_state& a = volcanoes.add_from_marker(m_files, nullptr, -1, 4, volcano_state_marker(10.5, 2.0, 3.0, 640.0f));
    a.heightmap_filename = mm_string("graphics/Lava.txtr");
    a.is_erupting = true;
    a.eruption_anim_prev = 0.25f;
    // 0.3 has no exact binary form, and it is compared exactly after reading, so the XML text has
    // to carry enough digits to restore the same float.
    a.eruption_anim_next = 0.3f;
    a.volcanic_heat = 0.125f;
    a.rumble_volume = 0.75f;
    volcanoes.add_from_marker(m_files, nullptr, 7, 7, volcano_state_marker(0.0, 0.0, 0.0, 0.5f));

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        SCOPED_TRACE(format);
        volcano_manager read;
        volcano_state_round_trip(format, volcanoes, read);
        ASSERT_EQ(read.states.size(), 2u);
        const volcano_state& r = read.states.get(0);
        EXPECT_EQ(r.tile_pos.x, -1);
        EXPECT_EQ(r.tile_pos.y, 4);
        // -1 x 1000 + 10.5 = -989.5: the world position is saved, not the marker's offset in the
        // tile.
        EXPECT_DOUBLE_EQ(r.position.x, -989.5);
        EXPECT_DOUBLE_EQ(r.position.z, 4003.0);
        EXPECT_EQ(r.radius, 30.0f);
        EXPECT_TRUE(r.is_erupting);
        EXPECT_FALSE(r.is_eruption_triggered);
        EXPECT_EQ(r.eruption_anim_prev, 0.25f);
        EXPECT_EQ(r.eruption_anim_next, 0.3f);
        EXPECT_EQ(r.volcanic_heat, 0.125f);
        EXPECT_EQ(r.rumble_volume, 0.75f);
        EXPECT_EQ(text_of(r.heightmap_filename), "graphics/Lava.txtr");
        EXPECT_EQ(r.heightmap_size.y, 40.0f);
        EXPECT_EQ(r.eruption_radius, 640.0f);
        EXPECT_TRUE(r.is_eruption_capable);
        EXPECT_EQ(r.particle_effect, 2u);
        EXPECT_EQ(r.particle_offset.z, 4.0f);
        EXPECT_EQ(r.particle_radius, 3.0f);
        EXPECT_FALSE(read.states.get(1).is_eruption_capable);
        EXPECT_EQ(read.states.get(1).eruption_radius, 0.5f);
    }

    volcano_state smallest;
    // Ties the constant to the bytes serialise writes for a default state. A field added to the
    // record must raise min_binary_size with it, or the reader would judge list counts by the
    // wrong size.
    EXPECT_EQ(record_bytes(smallest).size(), volcano_state::min_binary_size) << "the list reader's count check";

    c_scene scene;
    scene.volcanoes.add_from_marker(m_files, nullptr, 1, 1, volcano_state_marker(0.0, 0.0, 0.0, 900.0f));
    mm_document document(mm_document_xml, 1);
    serialise_scene(document, document.archive, "scene", scene);
    const std::string xml = xml_of(document);
    // Pins the element names and their nesting, "volcanos" spelling included; the handwritten
    // documents of the next test depend on them too.
    EXPECT_NE(xml.find("<volcano_manager><volcanos><volcano"), std::string::npos) << xml;
}

TEST_F(volcano_state_test, a_state_claiming_to_be_capable_without_a_radius_is_read_as_unable)
{
    // Written by hand: a capable flag over a missing or tiny radius.
    for (const char* xml : {"<world><volcano_manager><volcanos><volcano is_eruption_capable=\"true\"/>"
                            "</volcanos></volcano_manager></world>",
                            "<world><volcano_manager><volcanos><volcano eruption_radius=\"0.5\" "
                            "is_eruption_capable=\"1\" is_eruption_triggered=\"1\"/></volcanos></volcano_manager>"
                            "</world>"})
    {
        SCOPED_TRACE(xml);
        mm_document document(mm_document_xml, 0);
        ASSERT_TRUE(document.from_string(mm_string(xml)));
        volcano_manager read;
        document.serialise_child_with(document.node(document.archive, mm_string("world")), "volcano_manager", false,
                                      [&](mm_document& d, mm_xml_node* n) { read.serialise(d, n); });
        ASSERT_EQ(read.states.size(), 1u);
        volcano_state& state = read.states.get(0);
        // The flag in the document is not believed: it has to agree with the radius, which must be
        // at least 1.
        EXPECT_FALSE(state.is_eruption_capable);

        // Ticking it neither divides by the radius nor erupts.
        volcano_update_args args;
        // A triggered volcano erupts on its 1001st tick, so 1100 ticks would show an eruption if
        // the flag had been kept. The default arguments carry no pool, particles, heat sources or
        // peers, and update has to cope with that.
        for (int i = 0; i < 1100; ++i)
            read.update(args);
        EXPECT_FALSE(state.is_erupting);
        EXPECT_EQ(state.eruption_anim_next, 0.0f);
        // The same 0.2 is found after 1500 ticks in the tick tests, so it is a level the heat
        // rests at and not a point on a slope.
        EXPECT_EQ(state.volcanic_heat, 0.2f);
    }
}

TEST_F(volcano_state_test, heightmaps_read_their_first_channel_and_refuse_names_outside_the_data)
{
    put("rom/graphics/lava.txtr", volcano_grey_txtr(2, {0, 255, 51, 102}));
    // A decoy one folder above rom, where both names with ".." lead. Had one of them been
    // followed, the bytes would be four nines instead of none.
    put("lava.txtr", volcano_grey_txtr(2, {9, 9, 9, 9}));
    c_resource_manager_deferred resources;

    volcano_state& refused =
        volcanoes.add_from_marker(m_files, &resources, 0, 0, volcano_state_marker(0, 0, 0, 900.0f));
    for (const char* name : {"../lava.txtr", "graphics/../../lava.txtr", "/etc/passwd"})
    {
        SCOPED_TRACE(name);
        refused.heightmap_filename = mm_string(name);
        refused.load_resources(m_files, &resources);
        EXPECT_TRUE(refused.heightmap_bytes.empty());
        EXPECT_EQ(refused.heightmap_height(0.0, 0.0), 0.0f);
    }
    EXPECT_TRUE(refused.heightmap_texture.empty()) << "no texture is requested for a refused name";
    EXPECT_TRUE(refused.noise_row.empty()) << "this data folder has no noise texture";
    refused.heightmap_filename = mm_string("graphics/missing.txtr");
    refused.load_resources(m_files, &resources);
    EXPECT_TRUE(refused.heightmap_bytes.empty());
    resources.destroy_object(refused.heightmap_texture);

    refused.heightmap_filename = mm_string("graphics/lava.txtr");
    refused.load_resources(m_files, &resources);
    // The name is relative to rom, and the bytes are the texels row by row, without the file's
    // header.
    EXPECT_EQ(refused.heightmap_bytes, (std::vector<uint8_t>{0, 255, 51, 102}));
    EXPECT_FALSE(refused.heightmap_texture.empty());
    // A later missing file leaves the bytes read before.
    refused.heightmap_filename = mm_string("graphics/missing.txtr");
    refused.load_resources(m_files, &resources);
    EXPECT_EQ(refused.heightmap_bytes.size(), 4u);
    refused.release_resources();
    EXPECT_TRUE(refused.heightmap_texture.empty());

    // A list read over old states lets go of their textures.
    const uint32_t queued = resources.queued_count();
    {
        volcano_manager replaced;
        volcano_state& old = *replaced.states.emplace_back();
        old.heightmap_filename = mm_string("graphics/lava.txtr");
        old.load_resources(m_files, &resources);
        // Two zero bytes read as a list without states. Reading replaces what the manager held, so
        // the old state is destroyed and its texture goes back to the queue.
        mm_document empty(mm_document_binary, 0);
        mm_byte_buffer no_states;
        no_states.resize(2);
        no_states.data[0] = no_states.data[1] = 0;
        ASSERT_TRUE(empty.from_buffer(no_states));
        replaced.serialise(empty, nullptr);
        EXPECT_TRUE(replaced.states.empty());
    }
    EXPECT_EQ(resources.queued_count(), queued + 2u) << "the request and its release";
}

TEST_F(volcano_state_test, heights_blend_four_texels_clamp_at_the_edges_and_wrap_to_the_first)
{
    // 2 x 2 texels over 200 m x 200 m about tile (1, 0)'s origin, scaled to 40 m.
    put("rom/graphics/lava.txtr", volcano_grey_txtr(2, {0, 255, 51, 102}));
    c_scene_object_volcano_marker& marker = volcano_state_marker(0, 0, 0, 900.0f);
    // Set before add_from_marker, which loads the heightmap while making the state.
    marker.heightmap_filename = mm_string("graphics/lava.txtr");
    volcano_state& state = volcanoes.add_from_marker(m_files, nullptr, 1, 0, marker);
    ASSERT_EQ(state.heightmap_width, 2u);

    struct height_case
    {
        double x;
        double z;
        float height;
    };
    // A texel of 255 stands for the full 40 m, so 127.5 gives 20 m and 102 gives 16 m.
    const float s = 40.0f / 255.0f;
    // The map reaches from 900 to 1100 in x and from -100 to 100 in z, with 100 m per texel. The
    // column is (x - 900) / 100: 950 gives 0.5, the mean of 0 and 255; 1050 gives 1.5, which
    // blends texel 1 with the wrapped texel 0. Positions outside are clamped first, so 1500 reads
    // the last column and does not wrap.
    const height_case cases[] = {
        {900.0, -100.0, 0.0f},                                  // first texel's corner
        {950.0, -100.0, 127.5f * s},                            // halfway along the first row
        {1000.0, -100.0, 255.0f * s},                           // the second texel, blending on into the first (wrap)
        {1050.0, -100.0, 127.5f * s},                           // ... halfway back to texel 0
        {1100.0, -100.0, 255.0f * s},                           // the far edge: the last column itself
        {700.0, -300.0, 0.0f},                                  // beyond the near corner: clamped
        {1500.0, 500.0, 102.0f * s},                            // beyond the far corner: the last texel
        {950.0, -50.0, (0.0f + 255.0f + 51.0f + 102.0f) / 4.0f * s}, // the middle of four texels
    };
    for (const height_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_NEAR(state.heightmap_height(c.x, c.z), c.height, 1e-3f);
    }

    volcano_state empty;
    // A state without texels is flat; the lookup must return before it uses a width of zero.
    EXPECT_EQ(empty.heightmap_height(0.0, 0.0), 0.0f);

    // A list read from a save finds its heightmaps again.
    volcano_manager loaded;
    volcano_state& read = *loaded.states.emplace_back();
    read.heightmap_filename = mm_string("graphics/lava.txtr");
    // Only the file name was set on this state, as after reading a save, so the bytes can come
    // from nowhere but this call.
    loaded.reload_resources(m_files, nullptr);
    EXPECT_EQ(read.heightmap_bytes, state.heightmap_bytes);
}

TEST(volcano_noise, the_built_noise_gives_the_lava_front_a_varied_row)
{
    // A default file system in place of the test's data folder, since that folder holds no noise
    // texture and would leave the row empty.
    mm_file_system files;
    volcano_state state;
    state.load_resources(files, nullptr);
    ASSERT_EQ(state.noise_row.size(), 256u) << "the first row of the 256 x 256 texture";
    // The bounds start crossed over, so the first value sets both. The row is known not to be
    // empty from the check above.
    uint8_t low = 255;
    uint8_t high = 0;
    for (uint8_t value : state.noise_row)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GT(high - low, 100) << "a front that varies round the crater";
}
