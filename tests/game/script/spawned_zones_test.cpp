/*
 * Places zone records straight into a bare scene, points the real script operators at it and reads
 * what Lua chunks make of them. The record test works without Lua and sends one zone through its
 * text and byte forms. The scene owns the zones, so the tests keep plain pointers and adjust a
 * zone before the script asks for it.
 */
#include "support/addon_script_host.h"
#include "support/record_forms.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/script/c_script_operators.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The world's spawned zones as the scripts see them: the record's saved form and world
// transform, and "getZones", "isInZone" and "isInTransformArea" over the real operators of a
// bare world.

namespace
{

// The scene takes ownership, and the returned pointer is good for as long as the scene keeps the
// zone. The box reaches 1 to each side of the position in the zone's own axes.
c_spawned_addon_component* add_zone(c_scene& scene, const char* name, const char* tags, const mm_vec3_f64& at)
{
    auto* zone = new c_spawned_addon_component;
    zone->display_name.assign_c_string(name);
    zone->tags.assign_c_string(tags);
    // The split is exact: "a, b" gives "a" and " b" with its space, and "x,,y" gives three tags
    // with an empty one between.
    zone->tags.split(",", zone->tag_list);
    math_mat4_f64_translation(zone->transform) = at;
    zone->zone_box = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
    scene.spawned_addon_components.push_back_owned(zone);
    return zone;
}

class spawned_zones : public testing::Test
{
protected:
    // Declared before the operators, which hold only a plain pointer to the scene, so the scene is
    // destroyed after them.
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    c_script_operators operators;

    void SetUp() override { operators.scene = scene.get(); }

    // The host starts with an empty chunk because the operators must be attached before any server
    // call. The chunk is expected to raise no error, so tests that want one build their own host.
    // The result has to be kept while its globals are read.
    std::unique_ptr<c_playlist_lua_script> run(const std::string& source)
    {
        auto script = test_addon_script("");
        script->api_context.operators = &operators;
        script->run(mm_string(source.c_str()));
        EXPECT_EQ(test_addon_last_error(*script), "");
        return script;
    }
};

} // namespace

TEST_F(spawned_zones, a_record_with_every_key_set_reads_back_through_both_forms_and_relinks)
{
    // A first spawn is added and ignored, so that the parent's id is 2 and a link to the first
    // record would be noticed.
    scene->vehicle_spawns.add(mm_mat4_f64{});
    c_vehicle_spawn_record* parent = scene->vehicle_spawns.add(mm_mat4_f64{});
    c_spawned_addon_component zone;
    zone.unique_id = 11;
    zone.component_type = 10;
    zone.vehicle_parent_id = parent->id;
    zone.display_name.assign_c_string("Dock");
    zone.tags.assign_c_string("a,b");
    zone.spawn_position_world = {1.5, 2.5, -3.5};
    // Element 12 is written under the key 30, row 3 and column 0 of the matrix.
    zone.parent_relative_transform.m[12] = 2.0f;
    math_mat4_f64_translation(zone.transform) = {100.0, 5.0, -40.0};
    zone.zone_type = 2;
    zone.zone_box = {{-1.0, -2.0, -3.0}, {4.0, 5.0, 6.5}};
    zone.zone_radius = 7.5f;
    zone.dynamic_object_id = 21;
    zone.global_vehicle_id = 22;
    zone.vehicle_button_name.assign_c_string("Horn");
    zone.vehicle_button_position = {1, -2, 3};
    zone.tag_list.push_back(mm_string("a"));
    zone.tag_list.push_back(mm_string("b"));
    zone.show_zone_on_map = true;

    const std::string xml = record_xml(zone, "zone");
    // The whole text is compared, so the order of the keys counts as well. Of a matrix only the
    // elements that differ from the identity are written, and tag_list is stored under a key that
    // does not resemble its name.
    EXPECT_EQ(xml, "<zone unique_id=\"11\" component_type=\"10\" vehicle_parent_id=\"2\" display_name=\"Dock\" "
                   "tags=\"a,b\" zone_type=\"2\" zone_radius=\"7.5\" dynamic_object_id=\"21\" global_vehicle_id=\"22\" "
                   "vehicle_button_name=\"Horn\" show_zone_on_map=\"true\">"
                   "<spawn_position_world x=\"1.5\" y=\"2.5\" z=\"-3.5\"/>"
                   "<parent_relative_transform 30=\"2\"/>"
                   "<transform 30=\"100\" 31=\"5\" 32=\"-40\"/>"
                   "<zone_box><min x=\"-1\" y=\"-2\" z=\"-3\"/><max x=\"4\" y=\"5\" z=\"6.5\"/></zone_box>"
                   "<vehicle_button_position x=\"1\" y=\"-2\" z=\"3\"/>"
                   "<cargo_zone_import_cargo_type_string><s value=\"a\"/><s value=\"b\"/>"
                   "</cargo_zone_import_cargo_type_string></zone>");

    // The record goes from text to record to bytes to record and back to text. A key lost in
    // either form shows up as a difference from the first text.
    c_spawned_addon_component from_xml;
    ASSERT_TRUE(read_record_xml(from_xml, xml, "zone"));
    c_spawned_addon_component from_bytes;
    ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(from_xml)));
    EXPECT_EQ(record_xml(from_bytes, "zone"), xml);

    // Only the parent's id is saved, not the pointer. The relink after loading finds the spawn
    // record again by its id.
    from_bytes.relink_after_load(scene->dynamic_objects, scene->vehicle_spawns);
    EXPECT_EQ(from_bytes.parent_vehicle, parent);
    // Read keys stand for themselves: a missing radius reads 0, not a new record's 10.
    c_spawned_addon_component bare;
    ASSERT_TRUE(read_record_xml(bare, "<zone/>", "zone"));
    EXPECT_EQ(bare.zone_radius, 0.0f);
}

TEST_F(spawned_zones, get_zones_takes_every_zone_exact_tags_or_what_a_filter_answers_true_for)
{
    add_zone(*scene, "one", "a,b", {});
    add_zone(*scene, "two", "a", {});
    add_zone(*scene, "three", "a, b", {});
    // Tags must match exactly, so 'b' does not find zone three, whose tag is ' b'. A filter has to
    // answer true itself: 1 is not enough. An error raised inside a filter leaves out that one
    // zone and does not reach the calling script. An argument that is neither text nor function
    // gives nil.
    auto script = run("local function names(t)\n"
                      "  if t == nil then return 'nil' end\n"
                      "  local s = '' for _, z in ipairs(t) do s = s .. z.name .. ';' end return s\n"
                      "end\n"
                      "all = names(server.getZones())\n"
                      "empty = names(server.getZones(''))\n"
                      "both = names(server.getZones('a,b'))\n"
                      "b = names(server.getZones('b'))\n"
                      "one = names(server.getZones(function(tags) return 1 end))\n"
                      "raising = names(server.getZones(function(tags)\n"
                      "  if tags[2] == ' b' then error('no') end return true end))\n"
                      "other = names(server.getZones({}))\n");
    const char* const cases[][2] = {
        {"all", "one;two;three;"}, {"empty", "one;two;three;"}, {"both", "one;"},   {"b", "one;"},
        {"one", ""},               {"raising", "one;two;"},     {"other", "nil"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(test_addon_global(*script, name), expected) << name;

    auto too_many = test_addon_script("");
    too_many->api_context.operators = &operators;
    too_many->run(mm_string("server.getZones('a', 'b')"));
    EXPECT_EQ(test_addon_last_error(*too_many), " 1: Wrong number of args");
}

TEST_F(spawned_zones, a_zone_table_holds_the_zone_in_the_script_form)
{
    // The empty tag in the middle must survive, so the script counts 3 tags.
    c_spawned_addon_component* zone = add_zone(*scene, "dock", "x,,y", {3.0, 4.0, 5.0});
    zone->component_type = 10;
    zone->zone_box = {{-1.0, -2.0, -3.0}, {1.0, 2.0, 4.0}};
    zone->zone_radius = 2.5f;
    zone->zone_type = 1;
    zone->parent_relative_transform.m[13] = 6.0f;
    c_spawned_addon_component* button = add_zone(*scene, "button", "", {});
    button->component_type = 7;
    // The size is the maximum minus the minimum: 1 - -1 = 2, 2 - -2 = 4 and 4 - -3 = 7. Lua counts
    // from 1, so parent_relative_transform[14] is m[13] set above. A zone without a parent reports
    // id 0, and the zone of component type 7 has no size at all.
    auto script = run("local z = server.getZones()[1]\n"
                      "text = string.format('%s %g %g %g %g %g %g %d %d %g %s %d %q %q %q', z.name,\n"
                      "  z.transform[13], z.transform[14], z.transform[15], z.size.x, z.size.y, z.size.z,\n"
                      "  z.type, z.parent_vehicle_id, z.parent_relative_transform[14], z.tags_full, #z.tags,\n"
                      "  z.tags[1], z.tags[2], z.tags[3])\n"
                      "radius = z.radius\n"
                      "button_size = tostring(server.getZones()[2].size)\n");
    EXPECT_EQ(test_addon_global(*script, "text"), "dock 3 4 5 2 4 7 1 0 6 x,,y 3 \"x\" \"\" \"y\"");
    EXPECT_EQ(test_addon_global(*script, "radius"), "2.5");
    EXPECT_EQ(test_addon_global(*script, "button_size"), "nil");
}

TEST_F(spawned_zones, is_in_zone_tests_every_zone_of_the_name_faces_included)
{
    add_zone(*scene, "box", "", {10.0, 0.0, 0.0});
    // A second zone of the name, long on its own x and turned a quarter about y: it holds
    // (20, 0, 4) only through its turn.
    c_spawned_addon_component* turned = add_zone(*scene, "box", "", {});
    math_mat4_f64_set_rotation_y(turned->transform, 1.5707963267948966);
    math_mat4_f64_translation(turned->transform) = {20.0, 0.0, 0.0};
    turned->zone_box = {{-5.0, -1.0, -1.0}, {5.0, 1.0, 1.0}};
    // The point (11, 1, -1) is a corner of the first box and counts as inside, while 11.001 is
    // out. After the quarter turn the long side runs along z, so (20, 0, 4) is inside and (24, 0,
    // 0) is not; it also shows that a miss in the first zone does not end the search. The second
    // result says whether the name exists, and 'Box' does not match 'box'.
    auto script = run("local function at(x, y, z)\n"
                      "  local inside, found = server.isInZone(matrix.translation(x, y, z), 'box')\n"
                      "  return tostring(inside) .. ' ' .. tostring(found)\n"
                      "end\n"
                      "face = at(11, 1, -1)\n"
                      "past = at(11.001, 0, 0)\n"
                      "turned = at(20, 0, 4)\n"
                      "turned_out = at(24, 0, 0)\n"
                      "local inside, found = server.isInZone(matrix.translation(10, 0, 0), 'Box')\n"
                      "unknown = tostring(inside) .. ' ' .. tostring(found)\n");
    const char* const cases[][2] = {
        {"face", "true true"},        {"past", "false true"},     {"turned", "true true"},
        {"turned_out", "false true"}, {"unknown", "false false"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(test_addon_global(*script, name), expected) << name;
}

TEST_F(spawned_zones, is_in_transform_area_holds_the_box_of_the_sizes_around_the_area)
{
    // The sizes are full edges, centred on the area and measured along its turned axes. The offset
    // (0.5, -1, 1.5) lies within the halves 0.5, 1 and 1.505, with x and y right on the faces.
    // With 0.9 the half is 0.45 and the point is out. Sizes of zero still hold the centre itself.
    auto script = run("local m = matrix.multiply(matrix.translation(5, 6, 7), matrix.rotationY(0.7))\n"
                      "same = server.isInTransformArea(m, m, 0, 0, 0)\n"
                      "local near = matrix.multiply(m, matrix.translation(0.5, -1, 1.5))\n"
                      "edge = server.isInTransformArea(near, m, 1, 2, 3.01)\n"
                      "out = server.isInTransformArea(near, m, 0.9, 2, 3.01)\n");
    EXPECT_EQ(test_addon_global(*script, "same"), "true");
    EXPECT_EQ(test_addon_global(*script, "edge"), "true");
    EXPECT_EQ(test_addon_global(*script, "out"), "false");
}

TEST_F(spawned_zones, a_zone_follows_its_parent_and_keeps_its_last_place_once_the_parent_goes)
{
    c_vehicle_spawn_record* parent = scene->vehicle_spawns.add(mm_mat4_f64{});
    math_mat4_f64_translation(parent->transform) = {50.0, 0.0, 0.0};
    c_spawned_addon_component* zone = add_zone(*scene, "deck", "", {});
    zone->component_type = 0;
    zone->vehicle_parent_id = parent->id;
    zone->parent_vehicle = parent;
    zone->parent_relative_transform.m[13] = 2.0f;

    EXPECT_EQ(math_mat4_f64_translation(zone->get_world_transform()).x, 50.0);
    math_mat4_f64_translation(parent->transform) = {60.0, 0.0, 0.0};
    // This read matters beyond its check: the place worked out from the parent is kept in the zone
    // and is what remains once the parent has gone.
    EXPECT_EQ(math_mat4_f64_translation(zone->get_world_transform()).x, 60.0);
    EXPECT_EQ(math_mat4_f64_translation(zone->get_world_transform()).y, 2.0);

    parent->mark_despawn();
    // Moved only after the despawn. A zone that still followed its parent would report 70 instead
    // of 60.
    math_mat4_f64_translation(parent->transform) = {70.0, 0.0, 0.0};
    auto script = run("local z = server.getZones()[1]\n"
                      "place = z.transform[13] .. ' ' .. z.transform[14]\n"
                      "parent = z.parent_vehicle_id\n");
    // Reading the zones after the despawn also drops the link, so the script sees parent id 0 and
    // the pointer is null.
    EXPECT_EQ(test_addon_global(*script, "place"), "60.0 2.0");
    EXPECT_EQ(test_addon_global(*script, "parent"), "0");
    EXPECT_EQ(zone->parent_vehicle, nullptr);
}

TEST_F(spawned_zones, a_filter_that_never_returns_is_stopped_with_the_calling_script)
{
    // With two zones, a stop that ended only the filter's own call would go on to the second zone
    // and then set "after".
    add_zone(*scene, "one", "", {});
    add_zone(*scene, "two", "", {});
    auto script = run("function onCustomCommand()\n"
                      "  server.getZones(function() while true do end end)\n"
                      "  after = true\n"
                      "end\n");
    // The error is also expected on stderr; it is captured only to keep the test output quiet, and
    // the check uses the script's own log.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script->call_callback(mm_string("onCustomCommand"), {}));
    testing::internal::GetCapturedStderr();
    // Unlike an ordinary error in a filter, which just leaves out a zone, running out of time has
    // to end the calling callback too.
    EXPECT_NE(test_addon_last_error(*script).find("time limit exceeded"), std::string::npos)
        << test_addon_last_error(*script);
    EXPECT_EQ(test_addon_global(*script, "after"), "nil");
}
