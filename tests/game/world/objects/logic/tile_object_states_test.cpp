/*
 * Checks that the running state of a tile's objects survives a round trip through a byte stream.
 * One tile is filled, written out as XML and then put in mid-action; its state is saved and read
 * into a second tile loaded from that XML. Because the XML is taken before the action starts, a
 * changed value in the second tile can only come from the state stream. The stream is then cut at
 * each length short of the whole to check that a partial read fails in an orderly way.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A tile with one object of each kind that keeps running state, in mid-action.
void object_states_fill(c_scene_tile_definition& tile)
{
    // Default-built, so it stands for the identity; objects that are given no other transform sit
    // at the origin.
    const mm_mat4_f64 origin;
    scene_object_create_interactable(tile.interactables, 1, mm_string("counter"), origin, mm_vec3{1, 1, 1});
    auto* door = new c_scene_object_static_mesh();
    door->id = mm_string("door");
    tile.meshes.push_back_owned(door);
    auto* a = new c_scene_object_perch();
    a->id = mm_string("a");
    tile.perches.push_back_owned(a);
    auto* b = new c_scene_object_perch();
    b->id = mm_string("b");
    math_mat4_f64_translation(b->transform) = mm_vec3_f64{0.0, 8.0, 0.0};
    tile.perches.push_back_owned(b);
    c_scene_object_logic_two_pos* mover =
        scene_object_create_logic_two_pos(tile.door_logic_nodes, 2, mm_string("mover"), origin);
    // The ids are enough here: they go into the XML as text, and each tile resolves them for
    // itself when it is bound.
    mover->target_movable = mm_string("door");
    mover->target_a = mm_string("a");
    mover->target_b = mm_string("b");
    scene_object_create_logic_light(tile.light_logic_nodes, 3, mm_string("blink"), origin);
    c_scene_object_logic_rotation* fan =
        scene_object_create_logic_rotation(tile.rotation_logic_nodes, 4, mm_string("fan"), origin);
    fan->target = mm_string("door");
    scene_object_create_logic_multi_switch(tile.hangar_door_logic_nodes, 5, mm_string("hub"), origin);
    scene_object_create_logic_audio(tile.audio_logic_nodes, 6, mm_string("horn"), origin);
}

std::string object_states_tile_xml(c_scene_tile_definition& tile)
{
    mm_xml_archive archive(true);
    // The flag given to the archive sets the direction, so this same call writes here and reads in
    // object_states_load().
    archive.serialise_child(&archive, "definition", tile, false);
    mm_string out;
    archive.print(out, false);
    return std::string(out.c_str(), out.length);
}

void object_states_load(const std::string& xml, c_scene_tile_definition& tile)
{
    mm_xml_archive archive(false);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // failed parse leaves the helper but not the calling test.
    ASSERT_TRUE(archive.parse(mm_string(xml.c_str())));
    archive.serialise_child(&archive, "definition", tile, false);
    tile.bind_logic_targets(nullptr, nullptr, nullptr, nullptr);
}

} // namespace

TEST(tile_object_states, a_parked_tile_comes_back_with_every_counter_and_its_door_in_place)
{
    c_scene_tile_definition running;
    object_states_fill(running);
    const std::string xml = object_states_tile_xml(running);
    running.bind_logic_targets(nullptr, nullptr, nullptr, nullptr);
    running.interactables.get(0)->is_purchased = true;
    running.interactables.get(0)->is_enabled = false;
    // With 4 ticks and "b" at 8 m, the one update below brings the factor to 0.25 and the door to
    // 8 * 0.25 = 2 m. The length is set on this tile only.
    running.door_logic_nodes.get(0)->anim_duration = 4;
    running.door_logic_nodes.get(0)->trigger();
    running.light_logic_nodes.get(0)->flash_counter = 7;
    running.light_logic_nodes.get(0)->flicker_counter = 3;
    running.rotation_logic_nodes.get(0)->angles = {0.5f, 0.25f, 0.125f};
    running.hangar_door_logic_nodes.get(0)->delay_counter = 9;
    running.hangar_door_logic_nodes.get(0)->cooldown_counter = 11;
    running.hangar_door_logic_nodes.get(0)->pending = true;
    running.audio_logic_nodes.get(0)->play_counter = 13;
    running.update(nullptr, mm_vec2{});
    EXPECT_EQ(running.meshes.get(0)->get_position().y, 2.0) << "a quarter of the way at 1/4 per tick";

    mm_byte_buffer state;
    mm_stream out(&state, true, true);
    running.serialise_object_states(nullptr, out);
    ASSERT_FALSE(out.failed);
    // Cuts the buffer down to the bytes written; otherwise the remaining == 0 check would fail on
    // unused space, and the loop below would try cuts beyond the data.
    state.size = out.used();

    c_scene_tile_definition restored;
    object_states_load(xml, restored);
    // The door starts at rest in the new tile, so the 2 m found after the read must come from the
    // state.
    EXPECT_EQ(restored.meshes.get(0)->get_position().y, 0.0);
    mm_stream in(&state, false);
    restored.serialise_object_states(nullptr, in);
    EXPECT_FALSE(in.failed);
    EXPECT_EQ(in.remaining, 0u) << "every byte read back";
    EXPECT_TRUE(restored.interactables.get(0)->is_purchased);
    EXPECT_FALSE(restored.interactables.get(0)->is_enabled);
    EXPECT_EQ(restored.door_logic_nodes.get(0)->pos_factor, 0.25f);
    EXPECT_EQ(restored.door_logic_nodes.get(0)->pos_index, 1);
    EXPECT_EQ(restored.meshes.get(0)->get_position().y, 2.0) << "the pose is applied at once";
    EXPECT_EQ(restored.light_logic_nodes.get(0)->flash_counter, 7u);
    EXPECT_EQ(restored.light_logic_nodes.get(0)->flicker_counter, 3u) << "a light without its lamp holds its counters";
    EXPECT_EQ(restored.rotation_logic_nodes.get(0)->angles.y, 0.25f);
    // The update before saving took this from 9 to 8. The cooldown beside it stays at 11, as it
    // does not run during the delay, and the horn went from 13 to 12.
    EXPECT_EQ(restored.hangar_door_logic_nodes.get(0)->delay_counter, 8);
    EXPECT_EQ(restored.hangar_door_logic_nodes.get(0)->cooldown_counter, 11);
    EXPECT_TRUE(restored.hangar_door_logic_nodes.get(0)->pending);
    EXPECT_EQ(restored.audio_logic_nodes.get(0)->play_counter, 12u);

    // Cut at every byte: what could not be read keeps its value and nothing breaks.
    for (uint32_t cut = 0; cut < state.size; ++cut)
    {
        c_scene_tile_definition partial;
        object_states_load(xml, partial);
        mm_byte_buffer bytes;
        bytes.resize(cut);
        for (uint32_t i = 0; i < cut; ++i)
            bytes.data[i] = state.data[i];
        mm_stream cut_in(&bytes, false);
        partial.serialise_object_states(nullptr, cut_in);
        EXPECT_TRUE(cut_in.failed) << cut;
        // Holds even at size - 1, so the horn's counter is the last value in the stream and a
        // value read only in part is not stored.
        EXPECT_EQ(partial.audio_logic_nodes.get(0)->play_counter, 0u) << cut;
    }
}
