/*
 * Writes the live state of one instance to bytes and applies it to a copy of the same record, as
 * host state reaches a client. The copies live in a second store but share the host's scene, event
 * queue and radio list, so host and client bodies exist side by side. Transforms received this way
 * are queued, so events are applied before positions are compared. Fire state in XML and binary is
 * checked too, along with input that is cut short or has no live record to go to.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_live_state.h"

#include "support/document_text.h"
#include "support/dynamic_object_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The host's live state of a record, as the replication sends it.
std::vector<uint8_t> live_state_bytes_of(dynamic_object_world& world, dynamic_object_data& record)
{
    mm_document document(mm_document_binary, 1);
    // The record must already be live, since its instance is dereferenced here.
    EXPECT_TRUE(serialise_instance_live_state(world.scene, *record.instance, document, nullptr));
    return bytes_of(document);
}

// A client's copy of a host record, built from the record's bytes into a second store of
// the same scene.
struct live_state_client
{
    // Held by reference and used again in the destructor, so the world must be declared before the
    // client and outlive it.
    dynamic_object_world& world;
    dynamic_object_store store;

    explicit live_state_client(dynamic_object_world& host) : world(host) {}
    // The copies have bodies in the host's scene, so they must be removed while that scene still
    // exists. Destruction is queued as well, hence the events are applied before the store goes
    // away.
    ~live_state_client()
    {
        store.destroy_all(&world.queue, world.scene, &world.radios);
        world.scene.apply_queued_events();
    }

    // Sends the full record through bytes and builds the result under the same id. The ids do not
    // clash because the copy goes into this struct's own store.
    dynamic_object_data& copy_of(dynamic_object_data& record)
    {
        mm_document document(mm_document_binary, 1);
        record.serialise(document, nullptr);
        mm_byte_buffer bytes;
        document.to_buffer(bytes);
        dynamic_object_data* made = store.find_or_create_from_data(record.id, bytes);
        // The fatal ASSERT macros of gtest need a function returning void, so this one, which
        // returns a reference, uses EXPECT.
        EXPECT_NE(made, nullptr);
        store.make_live(made, world.context());
        world.scene.apply_queued_events();
        return *made;
    }
};

} // namespace

TEST(dynamic_object_live_state, the_host_state_moves_the_client_body_and_character)
{
    dynamic_object_world world;
    dynamic_object_data& crate = world.live(dynamic_object_type_none, {0.0, 50.0, 0.0});
    dynamic_object_data& survivor = world.live(dynamic_object_type_character, {10.0, 50.0, 0.0},
                                               [](dynamic_object_data& r) { r.char_type = 1; });
    live_state_client client(world);
    dynamic_object_data& crate_copy = client.copy_of(crate);
    dynamic_object_data& survivor_copy = client.copy_of(survivor);

    for (int i = 0; i < 20; ++i)
        world.tick();
    // Set after the copies were made, so the 42 and the 9 can reach the copy only through the live
    // state.
    survivor.pseudo_health = 42.0f;
    survivor.attach_state.vehicle_seat.vehicle_id = 9;
    const mm_vec3_f64 crate_at = math_mat4_f64_translation(crate.instance->object->body->get_transform());
    const mm_vec3_f64 capsule_at =
        math_mat4_f64_translation(survivor.instance->character->capsule->get_transform());
    // Confirms that the host crate has really fallen from y 50, so that the state sent differs
    // from the record's starting position.
    ASSERT_LT(crate_at.y, 49.9);

    client.store.apply_live_state(world.scene, crate.id, buffer_of(live_state_bytes_of(world, crate)));
    client.store.apply_live_state(world.scene, survivor.id, buffer_of(live_state_bytes_of(world, survivor)));
    world.scene.apply_queued_events();
    // Compared as doubles, so the position must not be narrowed to float on the way.
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(crate_copy.instance->object->body->get_transform()).y, crate_at.y);
    EXPECT_DOUBLE_EQ(
        math_mat4_f64_translation(survivor_copy.instance->character->capsule->get_transform()).y, capsule_at.y);
    EXPECT_FLOAT_EQ(survivor_copy.pseudo_health, 42.0f);
    EXPECT_EQ(survivor_copy.attach_state.vehicle_seat.vehicle_id, 9u);
}

TEST(dynamic_object_live_state, a_cold_fire_leaves_its_magnitude_out_of_xml_but_not_out_of_bytes)
{
    dynamic_object_world world;
    dynamic_object_data& fire = world.live(dynamic_object_type_fire, {}, [](dynamic_object_data& r) {
        // An unlit fire is built with magnitude 0, the value that the XML form omits.
        r.is_fire_lit = false;
        r.fire_size = 2.0f;
    });
    world_fire_source& burning = *fire.instance->fire->handle.get();
    ASSERT_EQ(burning.magnitude, 0.0f);

    mm_document xml(mm_document_xml, 1);
    serialise_fire_live_state(burning, xml, xml.node(xml.archive, mm_string("fire")));
    const std::string text = xml_of(xml);
    // The leading space matters: without it the search would also match the end of
    // explosion_magnitude, which must be present.
    EXPECT_EQ(text.find(" magnitude=\""), std::string::npos) << text;
    EXPECT_NE(text.find(" explosion_magnitude=\""), std::string::npos) << text;
    // The closing quote is left out so that any decimals after the 2 are accepted.
    EXPECT_NE(text.find("size=\"2"), std::string::npos) << text;

    const std::vector<uint8_t> bytes = live_state_bytes_of(world, fire);
    ASSERT_GE(bytes.size(), 8u);
    // Binary fields are read by position, so a zero cannot be left out. The magnitude comes first,
    // and 0.0f is four zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), std::vector<uint8_t>(4, 0));
}

TEST(dynamic_object_live_state, state_is_read_by_the_first_slot_and_ignored_when_it_cannot_apply)
{
    dynamic_object_world world;
    dynamic_object_data& crate = world.live(dynamic_object_type_none, {0.0, 20.0, 0.0});
    for (int i = 0; i < 10; ++i)
        world.tick();
    const std::vector<uint8_t> bytes = live_state_bytes_of(world, crate);
    const mm_vec3_f64 sent = math_mat4_f64_translation(crate.instance->object->body->get_transform());

    // An object and a fire together read an object state.
    live_state_client client(world);
    dynamic_object_data& both = client.copy_of(crate);
    dynamic_object_fire_params fire_params;
    // Adds a fire beside the object the copy already has, so that the instance has two possible
    // readers for the same bytes.
    both.instance->create_fire(&world.registry, &world.particles, fire_params);
    client.store.apply_live_state(world.scene, both.id, buffer_of(bytes));
    world.scene.apply_queued_events();
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(both.instance->object->body->get_transform()).y, sent.y);
    // The fire keeps its starting magnitude, which shows that the bytes went to the object alone.
    EXPECT_FLOAT_EQ(both.instance->fire->handle.get()->magnitude, world_fire_source::lit_magnitude_floor);

    // A buffer cut anywhere changes nothing.
    mm_mat4_f64 elsewhere;
    math_mat4_f64_translation(elsewhere) = {3.0, 1.0, 3.0};
    // Moves the body to x 3, away from the sent position near x 0, so that a partly applied state
    // would show in x.
    world.scene.set_transform(both.instance->object->body, elsewhere);
    world.scene.apply_queued_events();
    const mm_mat4_f64 moved = both.instance->object->body->get_transform();
    // Covers each shorter length, from an empty buffer up to one byte less than the whole. The
    // full length is excluded because it would apply.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        client.store.apply_live_state(world.scene, both.id,
                                      buffer_of(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
        world.scene.apply_queued_events();
        ASSERT_DOUBLE_EQ(math_mat4_f64_translation(both.instance->object->body->get_transform()).x,
                         math_mat4_f64_translation(moved).x)
            << cut;
    }

    // Unknown ids and parked records take nothing.
    client.store.apply_live_state(world.scene, 999, buffer_of(bytes));
    // Added but never made live, so it has no instance. Applying state must neither dereference
    // the null pointer nor build an instance.
    dynamic_object_data* parked = client.store.add_object(mm_mat4_f64{}, dynamic_object_type_none);
    client.store.apply_live_state(world.scene, parked->id, buffer_of(bytes));
    EXPECT_EQ(parked->instance, nullptr);
}
