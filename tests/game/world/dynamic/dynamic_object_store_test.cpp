/*
 * Tests the record store without a physics world: how records get ids, are parked, saved, loaded,
 * received from a peer and removed. Adding a record raises the counter, keeps the record list in
 * id order and normally parks the record, which also enters it in a spatial index. Loading fills
 * the record list but parks nothing until register_all runs. Data from a save or a peer is taken
 * whole or not at all, so many tests compare the store before and after input that must be
 * refused.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/dynamic/dynamic_object_store.h"

#include "support/host_flag.h"
#include "support/record_forms.h"
#include "support/test_bytes.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

// Only the translation is set, and the rotation stays that of the default matrix. The test of
// transforms that are not finite relies on this when it expects element 0 to be 1.0.
mm_mat4_f64 dstore_at(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

std::vector<uint32_t> dstore_ids(const dynamic_object_store& store)
{
    std::vector<uint32_t> ids;
    for (const dynamic_object_data* record : store.records)
        ids.push_back(record->id);
    return ids;
}

// The records the spatial index holds round a point.
std::vector<uint32_t> dstore_parked_near(const dynamic_object_store& store, const mm_vec3_f64& p)
{
    mm_queue<mm_aabb_octree_item*> items;
    // The box reaches one unit each way and includes its faces: round x = 2 it spans 1 to 3 and
    // finds records at 1, 2 and 3. Ids come back in query order, unsorted.
    store.spatial_index.query_box(items, {{p.x - 1.0, p.y - 1.0, p.z - 1.0}, {p.x + 1.0, p.y + 1.0, p.z + 1.0}});
    std::vector<uint32_t> ids;
    for (mm_aabb_octree_item* item : items)
        ids.push_back(mm_aabb_octree<dynamic_object_store::spatial_payload>::payload_of(item)->record->id);
    return ids;
}

std::string dstore_xml(dynamic_object_store& store)
{
    return record_xml(store, "dynamics");
}

} // namespace

TEST(dynamic_object_store, ids_count_up_and_survive_both_saved_forms)
{
    dynamic_object_store store;
    for (uint32_t expected : {1u, 2u, 3u})
        EXPECT_EQ(store.add_object(dstore_at(expected, 0.0, 0.0), e_dynamic_object_type(6))->id, expected);
    EXPECT_EQ(store.parked_records.size(), 3u);
    EXPECT_EQ(dstore_parked_near(store, {2.0, 0.0, 0.0}), (std::vector<uint32_t>{1, 2, 3}));

    dynamic_object_store from_xml, from_bytes;
    ASSERT_TRUE(read_record_xml(from_xml, dstore_xml(store), "dynamics"));
    ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(store)));
    for (dynamic_object_store* loaded : {&from_xml, &from_bytes})
    {
        EXPECT_EQ(loaded->object_counter, 3u);
        EXPECT_EQ(dstore_ids(*loaded), (std::vector<uint32_t>{1, 2, 3}));
        // The next id follows the loaded counter, so a record added after a load cannot take the
        // id of a saved one.
        EXPECT_EQ(loaded->add_object(mm_mat4_f64{}, e_dynamic_object_type(6))->id, 4u);
    }
}

TEST(dynamic_object_store, xml_leaves_out_destroyed_records_and_icebergs_binary_keeps_them)
{
    dynamic_object_store store;
    store.add_object(mm_mat4_f64{}, e_dynamic_object_type(6));
    store.add_object(mm_mat4_f64{}, e_dynamic_object_type(6))->mark_destroy();
    store.add_object(mm_mat4_f64{}, dynamic_object_type_iceberg);

    dynamic_object_store from_xml, from_bytes;
    ASSERT_TRUE(read_record_xml(from_xml, dstore_xml(store), "dynamics"));
    ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(store)));
    EXPECT_EQ(dstore_ids(from_xml), (std::vector<uint32_t>{1}));
    // The counter is saved as it stood, although ids 2 and 3 were left out, so their ids are not
    // given out again.
    EXPECT_EQ(from_xml.object_counter, 3u);
    EXPECT_EQ(dstore_ids(from_bytes), (std::vector<uint32_t>{1, 2, 3}));
}

TEST(dynamic_object_store, records_out_of_order_in_a_save_are_sorted_and_the_counter_raised)
{
    dynamic_object_store store;
    // The saved counter of 2 is lower than the ids present. Loading has to raise it to the highest
    // id, 9, or later additions would run into 4, 6 and 9.
    ASSERT_TRUE(read_record_xml(store,
                                "<dynamics object_counter=\"2\"><pseudo_data><object id=\"9\"/><object id=\"4\"/>"
                                "<object id=\"6\"/></pseudo_data></dynamics>",
                                "dynamics"));
    EXPECT_EQ(dstore_ids(store), (std::vector<uint32_t>{4, 6, 9}));
    EXPECT_EQ(store.object_counter, 9u);
    for (uint32_t id : {4u, 6u, 9u})
        EXPECT_EQ(store.find_record(id)->id, id);
    EXPECT_EQ(store.add_object(mm_mat4_f64{}, e_dynamic_object_type(6))->id, 10u);

    // A save the program wrote reads back as it was.
    dynamic_object_store again;
    ASSERT_TRUE(read_record_xml(again, dstore_xml(store), "dynamics"));
    EXPECT_EQ(dstore_xml(again), dstore_xml(store));
}

TEST(dynamic_object_store, a_received_record_takes_its_place_by_id)
{
    host_flag host(true);
    dynamic_object_store store;
    // A new record takes the counter plus one, so setting 2 and then 7 yields ids 3 and 8 and
    // leaves a gap for the received id 5.
    store.object_counter = 2;
    store.add_object(mm_mat4_f64{}, e_dynamic_object_type(6));
    store.object_counter = 7;
    store.add_object(mm_mat4_f64{}, e_dynamic_object_type(6));

    dynamic_object_data sent(5, dstore_at(50.0, 0.0, 0.0), dynamic_object_type_character);
    sent.state = 4;
    const mm_byte_buffer bytes = buffer_of(record_bytes(sent));
    dynamic_object_data* received = store.find_or_create_from_data(5, bytes);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(dstore_ids(store), (std::vector<uint32_t>{3, 5, 8}));
    // The sender's state of 4 is not taken over. The record starts at 0 here and is parked, since
    // no live object exists for it in this store.
    EXPECT_EQ(received->state, 0u);
    EXPECT_EQ(dstore_parked_near(store, {50.0, 0.0, 0.0}), (std::vector<uint32_t>{5}));
    // Id 5 lies below the counter, which therefore stays at 8.
    EXPECT_EQ(store.object_counter, 8u);
    for (uint32_t id : {3u, 5u, 8u})
        EXPECT_EQ(store.find_record(id)->id, id);
    EXPECT_EQ(store.find_record(4), nullptr);
    // The same id again is the record already held.
    EXPECT_EQ(store.find_or_create_from_data(5, bytes), received);

    // Bytes describing another id are refused.
    EXPECT_EQ(store.find_or_create_from_data(6, bytes), nullptr);
    EXPECT_EQ(store.records.size(), 3u);
}

TEST(dynamic_object_store, cut_or_forged_bytes_leave_no_half_read_record)
{
    // Without the arid content add_creature returns null, and the save would hold three records
    // instead of four.
    world_content_flag arid(world_content_arid);
    dynamic_object_store store;
    store.add_character(mm_mat4_f64{}, 0, 2, 7, 0.5f, 0.0f)->network_name.assign_c_string("Ada");
    store.add_object(mm_mat4_f64{}, dynamic_object_type_c4);
    store.add_object(mm_mat4_f64{}, dynamic_object_type_drill_rod);
    store.add_creature(1.0f, mm_mat4_f64{}, 4);
    const std::vector<uint8_t> bytes = record_bytes(store);
    // Each proper prefix of the save is tried, from no bytes up to all but the last. The target
    // store already holds one record, so a failed read must also clear what was there before and
    // not just what it has read.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        dynamic_object_store cut;
        cut.add_object(mm_mat4_f64{}, e_dynamic_object_type(6));
        EXPECT_FALSE(read_record_bytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size)))) << size;
        EXPECT_TRUE(cut.records.empty()) << size;
        EXPECT_TRUE(cut.parked_records.empty()) << size;
    }

    // The first six bytes are replaced by a counter of 3 and a record count of 40000, while data
    // for only four records follows. The reader has to notice that the bytes run out and drop the
    // records it had already read.
    test_bytes forged;
    forged.u32(3).u16(40000);
    forged.bytes.append(std::string(bytes.begin() + 6, bytes.end()));
    dynamic_object_store counted;
    EXPECT_FALSE(read_record_bytes(counted, std::vector<uint8_t>(forged.bytes.begin(), forged.bytes.end())));
    EXPECT_TRUE(counted.records.empty());

    // A peer's record cut short is neither added nor applied.
    dynamic_object_data sent(9, mm_mat4_f64{}, dynamic_object_type_character);
    sent.pseudo_health = 10.0f;
    std::vector<uint8_t> record = record_bytes(sent);
    record.pop_back();
    EXPECT_EQ(store.find_or_create_from_data(9, buffer_of(record)), nullptr);
    EXPECT_EQ(store.records.size(), 4u);
    // Id 1 is already in the store, so the same cut is now tried on the path that updates an
    // existing record.
    sent.id = 1;
    record = record_bytes(sent);
    record.pop_back();
    store.apply_data(1, buffer_of(record));
    // The health is still the character's starting 100, so a short record must not be written
    // field by field into the held one as it is read.
    EXPECT_EQ(store.find_record(1)->pseudo_health, 100.0f);
    // The uncut bytes do change the health, which shows that the missing byte alone caused the
    // refusal above.
    record = record_bytes(sent);
    store.apply_data(1, buffer_of(record));
    EXPECT_EQ(store.find_record(1)->pseudo_health, 10.0f);
}

TEST(dynamic_object_store, a_host_record_whose_transform_is_not_finite_is_neither_added_nor_applied)
{
    dynamic_object_store store;
    store.add_object(dstore_at(1.0, 2.0, 3.0), e_dynamic_object_type(6));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A rotation element and a translation element.
    for (const uint32_t element : {0u, 13u})
        for (const double bad : {nan, inf, -inf})
        {
            SCOPED_TRACE(std::to_string(element) + " " + std::to_string(bad));
            dynamic_object_data sent(9, dstore_at(4.0, 5.0, 6.0), dynamic_object_type_character);
            sent.transform.m[element] = bad;
            EXPECT_EQ(store.find_or_create_from_data(9, buffer_of(record_bytes(sent))), nullptr);
            EXPECT_EQ(dstore_ids(store), (std::vector<uint32_t>{1}));
            sent.id = 1;
            store.apply_data(1, buffer_of(record_bytes(sent)));
            // Record 1 keeps its own values: 1.0 from the default rotation for element 0, and y =
            // 2.0 for element 13.
            EXPECT_EQ(store.find_record(1)->transform.m[element], element == 0 ? 1.0 : 2.0);
            // The sent record is a character, so an unchanged type shows that the refusal covers
            // the other fields as well as the transform.
            EXPECT_EQ(store.find_record(1)->type, e_dynamic_object_type(6));
        }
    // The same record with a finite transform is taken.
    dynamic_object_data sent(9, dstore_at(4.0, 5.0, 6.0), dynamic_object_type_character);
    ASSERT_NE(store.find_or_create_from_data(9, buffer_of(record_bytes(sent))), nullptr);
    sent.id = 1;
    store.apply_data(1, buffer_of(record_bytes(sent)));
    EXPECT_EQ(store.find_record(1)->transform.m[13], 5.0);
}

TEST(dynamic_object_store, animals_take_their_health_from_species_and_size)
{
    struct dstore_animal_case
    {
        int32_t kind;
        float scale;
        float health;
    };
    // Kind 0 appears twice because health does not grow in step with size: scale 10 gives 5000,
    // but scale 12 gives 30000.
    const dstore_animal_case cases[] = {
        {0, 12.0f, 30000.0f}, {0, 10.0f, 5000.0f}, {4, 1.0f, 40000.0f}, {1, 2.0f, 10000.0f}, {7, 3.0f, 1500.0f},
    };
    dynamic_object_store store;
    for (const dstore_animal_case& c : cases)
    {
        dynamic_object_data* animal = store.add_animal(c.scale, mm_mat4_f64{}, c.kind);
        EXPECT_EQ(animal->type, dynamic_object_type_animal);
        EXPECT_EQ(animal->pseudo_health, c.health) << c.kind;
        EXPECT_EQ(animal->pseudo_max_health, c.health);
        EXPECT_EQ(animal->pseudo_initial_health, c.health);
        EXPECT_EQ(animal->animal_type, c.kind);
        EXPECT_EQ(animal->animal_scale, c.scale);
    }
}

TEST(dynamic_object_store, creatures_need_the_arid_content_and_a_known_kind)
{
    dynamic_object_store store;
    {
        world_content_flag none(0);
        EXPECT_EQ(store.add_creature(1.0f, mm_mat4_f64{}, 1), nullptr);
        // A refused creature uses up no id. Peers and saves refer to records by id, and the bear
        // below still gets id 1.
        EXPECT_EQ(store.object_counter, 0u);
    }
    world_content_flag arid(world_content_arid);
    // The grizzly's strength is 3, the roadrunner's 0.1.
    dynamic_object_data* bear = store.add_creature(2.0f, mm_mat4_f64{}, 1);
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->id, 1u);
    // Health is strength times 100 times scale: 3 * 100 * 2 = 600.
    EXPECT_EQ(bear->pseudo_health, 600.0f);
    EXPECT_EQ(bear->creature_type, 1);
    EXPECT_EQ(bear->creature_scale, 2.0f);
    // The expected value is written as a float product because the comparison is exact and has to
    // round as the store's own float arithmetic does.
    EXPECT_EQ(store.add_creature(1.0f, mm_mat4_f64{}, 99)->pseudo_max_health, 0.1f * 100.0f);
    // One value below the range and one above it are refused, and neither moves the counter, which
    // stays at 2 for the two creatures that were added.
    for (int32_t kind : {-1, 103})
        EXPECT_EQ(store.add_creature(1.0f, mm_mat4_f64{}, kind), nullptr) << kind;
    EXPECT_EQ(store.object_counter, 2u);
}

TEST(dynamic_object_store, characters_draw_their_gender_and_face_along_the_transform)
{
    // A quarter turn about y: the transform's forward axis is +x.
    mm_mat4_f64 turned;
    turned.m[0] = 0.0;
    turned.m[2] = -1.0;
    turned.m[8] = 1.0;
    turned.m[10] = 0.0;
    dynamic_object_store store;
    // The gender comes from the global random generator, so it is seeded before each character:
    // seed 1 draws a male, seed 3 does not. Another draw placed ahead of this one in add_character
    // could change the result.
    mm_srand(1);
    dynamic_object_data* first = store.add_character(turned, 1, 3, 77, 0.5f, -0.25f);
    mm_srand(3);
    dynamic_object_data* second = store.add_character(mm_mat4_f64{}, 0, 0, 0, 0.0f, 0.0f);
    EXPECT_TRUE(first->visual_data.is_male);
    EXPECT_FALSE(second->visual_data.is_male);
    EXPECT_EQ(first->type, dynamic_object_type_character);
    EXPECT_EQ(first->char_type, 1);
    EXPECT_EQ(first->char_outfit, 3);
    EXPECT_EQ(first->char_color_seed, 77u);
    EXPECT_EQ(first->char_orientation.x, 0.5f);
    EXPECT_EQ(first->char_orientation.y, -0.25f);
    // The tail points against the forward axis, held in elements 8 to 10. Here that axis is (1, 0,
    // 0), so the offset is (-1, 0, 0); the default matrix faces +z and gives z = -1.
    EXPECT_EQ(first->char_tail_offset.x, -1.0f);
    EXPECT_EQ(first->char_tail_offset.z, 0.0f);
    EXPECT_EQ(second->char_tail_offset.z, -1.0f);
    EXPECT_EQ(store.parked_records.size(), 2u);
}

TEST(dynamic_object_store, after_loading_save_players_become_survivors_only_in_multiplayer)
{
    for (bool multiplayer : {false, true})
    {
        session_open_flag session(multiplayer);
        dynamic_object_store store;
        store.object_counter = 0;
        dynamic_object_store saved;
        saved.add_character(mm_mat4_f64{}, 0, 0, 0, 0.0f, 0.0f);
        saved.add_character(mm_mat4_f64{}, 2, 0, 0, 0.0f, 0.0f);
        saved.add_animal(1.0f, mm_mat4_f64{}, 0);
        ASSERT_TRUE(read_record_xml(store, dstore_xml(saved), "dynamics"));
        // Loading alone parks nothing. register_all has to follow it, and the change of player
        // characters happens in that step too.
        EXPECT_TRUE(store.parked_records.empty());
        store.register_all();
        EXPECT_EQ(store.parked_records.size(), 3u);
        // Character type 0 marks a saved player. It becomes 1 when a session is open and stays 0
        // otherwise, while type 2 is left alone in both cases.
        EXPECT_EQ(store.find_record(1)->char_type, multiplayer ? 1 : 0);
        EXPECT_EQ(store.find_record(2)->char_type, 2);
        // The animal's char_type is also 0, so the conversion must look at the record type first
        // and not just at this field.
        EXPECT_EQ(store.find_record(3)->char_type, 0);
    }
}

TEST(dynamic_object_store, removal_takes_a_record_out_of_every_list)
{
    dynamic_object_store store;
    store.add_object(dstore_at(5.0, 0.0, 0.0), e_dynamic_object_type(6));
    // This variant adds the record without parking it, which is why the query below finds two
    // records at a point where three were placed.
    dynamic_object_data* live = store.add_object_without_notify(dstore_at(5.0, 0.0, 0.0), e_dynamic_object_type(6));
    store.add_object(dstore_at(5.0, 0.0, 0.0), e_dynamic_object_type(6));
    // The record is made to look live by hand, with the live state and a place in the live list
    // but no instance.
    live->state = 4;
    store.live_records.push_back(live);
    EXPECT_EQ(dstore_parked_near(store, {5.0, 0.0, 0.0}).size(), 2u);

    // Null queue, scene and radios are enough here because none of these records has an instance
    // to tear down.
    store.remove_object(nullptr, nullptr, nullptr, 1);
    store.remove_object(nullptr, nullptr, nullptr, 2);
    // No record has id 42, and the call must leave the lists as they are.
    store.remove_object(nullptr, nullptr, nullptr, 42);
    EXPECT_EQ(dstore_ids(store), (std::vector<uint32_t>{3}));
    EXPECT_TRUE(store.live_records.empty());
    EXPECT_EQ(store.parked_records.size(), 1u);
    EXPECT_EQ(dstore_parked_near(store, {5.0, 0.0, 0.0}), (std::vector<uint32_t>{3}));
    EXPECT_EQ(store.find_record(1), nullptr);

    // Unregistering a record that is not parked does nothing.
    dynamic_object_data* last = store.find_record(3);
    // The first call takes the record out of the parked list and the index and clears its entry
    // pointer. The second finds it no longer parked and must change nothing.
    store.unregister_object(last);
    store.unregister_object(last);
    EXPECT_TRUE(store.parked_records.empty());
    EXPECT_EQ(last->spatial_entry, nullptr);
}
