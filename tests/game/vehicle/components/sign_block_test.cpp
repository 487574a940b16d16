#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class sign_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "sign", "sign_na"});
    }

    // The value of the attribute in the component element's text.
    static std::string attribute(const std::string& xml, const std::string& key)
    {
        const std::size_t at = xml.find(" " + key + "=\"");
        if (at == std::string::npos)
            return "<none>";
        const std::size_t from = at + key.size() + 3;
        return xml.substr(from, xml.find('"', from) - from);
    }

    static std::string repeated(const std::vector<std::string>& items)
    {
        std::string text;
        for (uint32_t i = 0; i < c_scene_vehicle_component_sign::pixel_count; ++i)
            text += (i > 0 ? "," : "") + items[i % items.size()];
        return text;
    }

    static bool same(const mm_color8& a, const mm_color8& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

} // namespace

// A new sign's lists: a checkerboard of white ("x") and near black, and no glow ("0"), which
// reads back as opaque black.
TEST_F(sign_block, a_new_sign_writes_its_checkerboard_and_no_glow)
{
    auto sign = make_component<c_scene_vehicle_component_sign>(*definition("sign"));
    ASSERT_NE(sign, nullptr);
    const std::string xml = component_xml(*sign, test_design_flags);
    EXPECT_EQ(attribute(xml, "gc"), repeated({"x", "141414"}));
    EXPECT_EQ(attribute(xml, "gca"), repeated({"0"}));
    auto read = make_component<c_scene_vehicle_component_sign>(*definition("sign"));
    ASSERT_TRUE(read_component_xml(*read, xml, test_design_flags));
    for (const mm_color8& glow : read->additive_colors)
        EXPECT_TRUE(same(glow, {0, 0, 0, 255}));
    EXPECT_TRUE(same(read->colors[1], {20, 20, 20, 255}));
    EXPECT_TRUE(same(read->colors[2], {255, 255, 255, 255}));
}

// Colours and their list items both ways; a one-digit colour is written as black; a short
// list leaves the rest of the grid alone.
TEST_F(sign_block, colour_list_items_both_ways)
{
    struct
    {
        mm_color8 color;
        const char* item;
        mm_color8 read_back;
    } rows[] = {
        {{0, 18, 52, 255}, "1234", {0, 18, 52, 255}},
        {{0, 0, 0, 255}, "", {0, 0, 0, 255}},
        {{0, 0, 0, 10}, "0", {0, 0, 0, 255}},
        {{0, 0, 0, 0}, "0", {0, 0, 0, 255}},
        {{255, 255, 255, 255}, "x", {255, 255, 255, 255}},
        {{255, 255, 255, 0}, "FFFFFF", {255, 255, 255, 255}},
        {{1, 2, 3, 4}, "10203", {1, 2, 3, 255}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.item);
        mm_color8 grid[c_scene_vehicle_component_sign::pixel_count] = {};
        for (mm_color8& c : grid)
            c = row.color;
        const std::string text = sign_color_list_text(grid).c_str();
        EXPECT_EQ(text.substr(0, text.find(',')), row.item);
        mm_color8 read[c_scene_vehicle_component_sign::pixel_count] = {};
        sign_color_list_read(mm_string(text.c_str()), read);
        EXPECT_TRUE(same(read[80], row.read_back));
    }
    mm_color8 grid[c_scene_vehicle_component_sign::pixel_count];
    for (mm_color8& c : grid)
        c = {9, 9, 9, 9};
    sign_color_list_read(mm_string("x,,1234"), grid);
    EXPECT_TRUE(same(grid[0], {255, 255, 255, 255}));
    EXPECT_TRUE(same(grid[1], {0, 0, 0, 255}));
    EXPECT_TRUE(same(grid[2], {0, 18, 52, 255}));
    EXPECT_TRUE(same(grid[3], {9, 9, 9, 9}));
}

// Older files hold one element per pixel; a missing one is white; a list text read after
// them wins.
TEST_F(sign_block, per_pixel_elements_read_and_missing_ones_are_white)
{
    auto sign = make_component<c_scene_vehicle_component_sign>(*definition("sign"));
    ASSERT_TRUE(read_component_xml(*sign, "<c><cc3 r=\"1\" g=\"2\" b=\"3\" a=\"4\"/><ca5 r=\"9\" g=\"8\" b=\"7\" a=\"6\"/></c>",
                                   test_design_flags));
    EXPECT_TRUE(same(sign->colors[3], {1, 2, 3, 4}));
    EXPECT_TRUE(same(sign->colors[0], {255, 255, 255, 255}));
    EXPECT_TRUE(same(sign->additive_colors[5], {9, 8, 7, 6}));
    EXPECT_TRUE(same(sign->additive_colors[4], {255, 255, 255, 255}));
    ASSERT_TRUE(read_component_xml(*sign, "<c gc=\"1234\"><cc0 r=\"1\" g=\"2\" b=\"3\" a=\"4\"/></c>", test_design_flags));
    EXPECT_TRUE(same(sign->colors[0], {0, 18, 52, 255}));
    // Without per-pixel elements (a child named like one but for its digit is none), every
    // pixel the list leaves out is white again, whatever the sign held before.
    sign->colors[3] = {9, 9, 9, 9};
    sign->additive_colors[5] = {9, 9, 9, 9};
    ASSERT_TRUE(read_component_xml(*sign, "<c gc=\"1234\"><cc/><ccx/><ca r=\"1\"/></c>", test_design_flags));
    EXPECT_TRUE(same(sign->colors[0], {0, 18, 52, 255}));
    EXPECT_TRUE(same(sign->colors[3], {255, 255, 255, 255}));
    EXPECT_TRUE(same(sign->additive_colors[5], {255, 255, 255, 255}));
}

// Both definitions through XML, binary and XML again; the plain sign has no glow list and
// no state; binary records cut anywhere fail.
TEST_F(sign_block, records_round_trip_and_plain_signs_keep_only_their_paint)
{
    for (const char* name : {"sign", "sign_na"})
    {
        SCOPED_TRACE(name);
        auto written = make_component<c_scene_vehicle_component_sign>(*definition(name));
        ASSERT_NE(written, nullptr);
        written->colors[7] = {0, 18, 52, 255};
        written->additive_colors[8] = {40, 200, 10, 255};
        written->value_bool = true;
        written->input_on_off.value = true;
        written->electric.emp = 2;
        const bool plain = std::string(name) == "sign_na";
        const std::string written_xml = component_xml(*written, test_all_flags);
        EXPECT_EQ(written_xml.find("gca=") == std::string::npos, plain) << written_xml;
        EXPECT_EQ(written_xml.find("input_electric") == std::string::npos, plain) << written_xml;
        // From the text as read: a new sign's "0" items read back opaque, which write as
        // empty items from then on.
        auto from_xml = make_component<c_scene_vehicle_component_sign>(*definition(name));
        ASSERT_TRUE(read_component_xml(*from_xml, written_xml, test_all_flags));
        const std::string xml = component_xml(*from_xml, test_all_flags);
        const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
        auto from_bytes = make_component<c_scene_vehicle_component_sign>(*definition(name));
        ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
        EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
        EXPECT_TRUE(same(from_bytes->colors[7], {0, 18, 52, 255}));
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        {
            auto cut_read = make_component<c_scene_vehicle_component_sign>(*definition(name));
            EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                              test_all_flags))
                << cut;
        }
    }
}

// The glow mesh: 81 quads on the top face, colours 32 darker; drawn as one additive record at
// three times the supply while on, or at 3 when previewed lit.
TEST_F(sign_block, the_glow_mesh_and_its_draw)
{
    auto* sign = spawn<c_scene_vehicle_component_sign>("sign", 1.0f, [](c_scene_vehicle_component_sign& s) {
        s.additive_colors[10] = {40, 200, 10, 255};
        s.additive_colors[11] = {20, 20, 20, 255};
    });
    ASSERT_NE(sign, nullptr);
    const mm_geometry_data<28> geometry = sign->make_glow_geometry();
    ASSERT_EQ(geometry.vertex_count, 324u);
    ASSERT_EQ(geometry.index_count, 486u);
    const auto* vertices = reinterpret_cast<const mm_vf_pos_clr_normal*>(geometry.vertices.data);
    const auto* indices = reinterpret_cast<const uint16_t*>(geometry.indices.data);
    EXPECT_EQ(vertices[10 * 4].color, math_color8_to_u32({8, 168, 0, 255}));
    EXPECT_EQ(vertices[11 * 4 + 3].color, math_color8_to_u32({0, 0, 0, 255}));
    // Pixel 10 is column 1, row 1.
    EXPECT_FLOAT_EQ(vertices[10 * 4].x, 1.0f / 36.0f - 0.125f);
    EXPECT_FLOAT_EQ(vertices[10 * 4 + 1].z, 2.0f / 36.0f - 0.125f);
    EXPECT_FLOAT_EQ(vertices[10 * 4].y, 0.125f);
    const uint16_t quad_7[6] = {29, 28, 31, 31, 30, 29};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(indices[7 * 6 + k], quad_7[k]);

    const auto draw = [&](bool lit) {
        c_mesh_render_list list;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = lit;
        mm_mat4_f64 world;
        math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
        sign->draw(list, world, world, false, draw_args);
        return list;
    };
    ASSERT_FALSE(sign->glow_mesh.empty());
    EXPECT_TRUE(draw(false).meshes.empty());
    ASSERT_EQ(draw(true).meshes.size(), 1u);
    sign->input_on_off.value = true;
    tick();
    EXPECT_TRUE(sign->value_bool);
    const c_mesh_render_list on = draw(false);
    ASSERT_EQ(on.meshes.size(), 1u);
    const mesh_draw_record& record = on.meshes.get(0);
    EXPECT_EQ(record.material_class, uint32_t(mesh_draw_record::material_additive));
    EXPECT_EQ(record.index_count, 486u);
    EXPECT_EQ(record.colors[0], 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(record.intensity, 3.0f);
    // The glow's box is the face's cube around the block on every side, or it is culled early.
    const mm_vec3_f64 low = record.world_bounds.min;
    const mm_vec3_f64 high = record.world_bounds.max;
    EXPECT_DOUBLE_EQ(low.x, 1.0 - 0.125);
    EXPECT_DOUBLE_EQ(low.y, 2.0 - 0.125);
    EXPECT_DOUBLE_EQ(low.z, 3.0 - 0.125);
    EXPECT_DOUBLE_EQ(high.x, 1.0 + 0.125);
    EXPECT_DOUBLE_EQ(high.y, 2.0 + 0.125);
    EXPECT_DOUBLE_EQ(high.z, 3.0 + 0.125);

    // No supply: still on, but the glow has no strength; any damage switches it off.
    sign->electric.island_charge = 0.0f;
    EXPECT_EQ(draw(false).meshes.get(0).intensity, 0.0f);
    sign->set_damage(1);
    tick();
    EXPECT_FALSE(sign->value_bool);
}

// The body makes the glow mesh anew whenever it uploads its geometry, so paint shows.
TEST_F(sign_block, the_body_remakes_the_glow_mesh_with_its_geometry)
{
    auto* sign = spawn<c_scene_vehicle_component_sign>("sign");
    ASSERT_NE(sign, nullptr);
    const c_resource_object_base* first = sign->glow_mesh.object;
    ASSERT_NE(first, nullptr);
    mm_queue_owned<body_mesh_built_chunk> surface;
    mm_queue_owned<body_mesh_built_chunk> damage;
    body->build_render_geometry(surface, damage, 0);
    body->upload_render_geometry(resources, surface, damage);
    EXPECT_NE(sign->glow_mesh.object, nullptr);
    EXPECT_NE(sign->glow_mesh.object, first);
}

// A named sign shows its name alone; an unnamed one shows nothing below detail 2, and from
// there its name and port lines.
TEST_F(sign_block, hover_text)
{
    auto sign = make_component<c_scene_vehicle_component_sign>(*definition("sign"));
    mm_string name;
    sign->get_display_name(name);
    mm_string text("old");
    sign->get_tooltip(text, {}, 1);
    EXPECT_TRUE(text.empty());
    sign->get_tooltip(text, {}, 2);
    mm_string lines;
    sign->get_slot_tooltip(lines);
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(std::string(text.c_str()), std::string(name.c_str()) + lines.c_str());
    sign->custom_name = mm_string("Exit");
    sign->get_tooltip(text, {}, 2);
    EXPECT_STREQ(text.c_str(), "Exit");
}
