/*
 * Drives the server functions for objects, animals, creatures, equipment and characters from Lua,
 * and checks the records in scene->dynamic_objects, the events in each player's list and the
 * requests queued on the host. Most of the records are made straight in the scene, and their ids
 * are spliced into the script text; 999 and 4040 are ids that do not exist. An unknown id raises
 * no script error, so an empty result from run() also shows that the lines after a refusal were
 * reached. Parked records have no live instance, and several functions treat them differently from
 * live ones.
 */
#include "support/vehicle_group_fixtures.h"
#include "support/world_content_flag.h"
#include "support/world_script_api_rig.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <set>

namespace
{

using object_script_api = world_script_api_test;

// Storing a peer id is what makes the character a player's; the survivors added directly in these
// tests are given none. The record stays with the scene, and the pointer serves to read its id and
// check its flags.
dynamic_object_data* object_api_player(c_scene& scene, uint16_t peer_id)
{
    dynamic_object_data* record = scene.dynamic_objects.add_character(mm_mat4_f64(), 0, 1, 5, 0.0f, 0.0f);
    record->char_network_peer_id = peer_id;
    return record;
}

} // namespace

TEST_F(object_script_api, spawning_takes_the_kinds_the_tables_name_and_refuses_the_rest)
{
    const world_content_flag arid(world_content_arid);
    struct spawn_case
    {
        const char* call;
        const char* error;
    };
    // Creatures and equipment are tried on both sides of their upper limit: 102 passes and 103
    // fails, 78 passes and 79 fails. Animal types are no plain range from 0, as 2 is refused and 4
    // taken. The spawnCharacter case fails on its number of arguments alone.
    const spawn_case cases[] = {
        {"server.spawnAnimal(m, 2, 1)", "Invalid animal type"},
        {"server.spawnAnimal(m, 4, 1)", nullptr},
        {"server.spawnCreature(m, 102, 1)", nullptr},
        {"server.spawnCreature(m, 103, 1)", "Invalid creature type"},
        {"server.spawnEquipment(m, 79, 0, 0)", "Invalid equipment type"},
        {"server.spawnEquipment(m, 78, 3, 0.5)", nullptr},
        {"server.spawnObject(m, 60)", nullptr},
        {"server.spawnCharacter(m, 1, 2)", "Wrong number of args"},
    };
    for (const spawn_case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Taken before the call, so that a refusal can be shown to leave no half-made record
        // behind.
        const uint32_t before = scene->dynamic_objects.records.size();
        const std::string error = run(std::string("m = matrix.translation(1, 2, 3)\nid, ok = ") + c.call);
        if (c.error != nullptr)
        {
            // Searched for rather than compared whole, because the error text can carry the script
            // line as well.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(scene->dynamic_objects.records.size(), before);
            continue;
        }
        ASSERT_EQ(error, "");
        EXPECT_EQ(global("ok"), "true");
        const dynamic_object_data* made = scene->dynamic_objects.find(uint32_t(number("id")));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(math_mat4_f64_translation(made->transform).z, 3.0);
        // Being in the record list is not enough: a spawned record also needs its entry in the
        // spatial index.
        EXPECT_NE(made->spatial_entry, nullptr);
    }
    // Accepted cases add their records in table order, and only the object of type 60 comes after
    // the equipment, which puts the equipment second from the end. Another accepted case below it
    // would shift this index.
    const dynamic_object_data* equipment = scene->dynamic_objects.records.get(scene->dynamic_objects.records.size() - 2);
    EXPECT_EQ(equipment->type, dynamic_object_type_equipment);
    EXPECT_EQ(equipment->item_data.item, 78u);
    EXPECT_EQ(equipment->item_data.uses, 3);
    EXPECT_FLOAT_EQ(equipment->item_data.oxygen, 0.5f);

    // Without the arid content no creature exists: the call reports it.
    const world_content_flag plain(0);
    ASSERT_EQ(run("id, ok = server.spawnCreature(matrix.identity(), 5, 1)"), "");
    EXPECT_EQ(global("id"), "-1");
    EXPECT_EQ(global("ok"), "false");
}

TEST_F(object_script_api, a_character_gets_the_outfit_asked_for_or_a_random_one_up_to_ten)
{
    // The seed makes the 200 draws repeat. With eleven outfits drawn evenly, the chance that one
    // of them is missing is far below one in a million, so another seed should serve as well.
    mm_srand(12345);
    ASSERT_EQ(run("m = matrix.identity()\n"
                  "for i = 1, 200 do server.spawnCharacter(m) end\n"
                  "civilian = server.spawnCharacter(m, 11)\n"
                  "beyond = server.spawnCharacter(m, 12)"),
              "");
    std::set<int32_t> drawn;
    // Relies on the scene starting without records: the first 200 are then the random ones, and
    // the two with a chosen outfit follow.
    for (uint32_t i = 0; i < 200; ++i)
    {
        const dynamic_object_data* record = scene->dynamic_objects.records.get(i);
        EXPECT_EQ(record->char_type, 1);
        drawn.insert(record->char_outfit);
    }
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 10);
    // Lowest 0, highest 10 and eleven different values together mean that each outfit from 0 to 10
    // came up. Outfit 11 is not drawn but can be asked for, while 12 falls back to 0.
    EXPECT_EQ(drawn.size(), 11u);
    EXPECT_EQ(scene->dynamic_objects.find(uint32_t(number("civilian")))->char_outfit, 11);
    EXPECT_EQ(scene->dynamic_objects.find(uint32_t(number("beyond")))->char_outfit, 0);
}

TEST_F(object_script_api, despawning_spares_a_players_character)
{
    const dynamic_object_data* player = object_api_player(*scene, 7);
    const dynamic_object_data* crate = scene->dynamic_objects.add_object(mm_mat4_f64(), e_dynamic_object_type(2));
    const dynamic_object_data* barrel = scene->dynamic_objects.add_object(mm_mat4_f64(), e_dynamic_object_type(6));
    // The second argument picks the way a record goes: true sets destroy_pending, false sets
    // is_discard. The checks below also make sure that the other flag stays off.
    ASSERT_EQ(run("a = server.despawnObject(" + std::to_string(player->id) + ", true)\n" +
                  "b = server.despawnObject(" + std::to_string(crate->id) + ", true)\n" +
                  "c = server.despawnObject(" + std::to_string(barrel->id) + ", false)\n" +
                  "d = server.despawnObject(999, true)"),
              "");
    // The player's character answers true although nothing is done to it, so the script cannot
    // tell from the result that it was spared. The one false comes from the unknown id.
    EXPECT_EQ(global("a") + global("b") + global("c") + global("d"), "truetruetruefalse");
    EXPECT_FALSE(player->destroy_pending || player->is_discard);
    EXPECT_TRUE(crate->destroy_pending);
    EXPECT_FALSE(crate->is_discard);
    EXPECT_TRUE(barrel->is_discard);
    EXPECT_FALSE(barrel->destroy_pending);
}

TEST_F(object_script_api, inventory_items_go_to_every_player_only_into_slots_of_their_class)
{
    const dynamic_object_data* survivor = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    const std::string id = std::to_string(survivor->id);
    struct item_case
    {
        const char* arguments;
        bool done;
    };
    // Item 6 (binoculars) is small equipment, 1 (diving) an outfit and 10 (extinguisher) large.
    const item_case cases[] = {
        {"10, 6, true", false}, {"3, 0, false", true}, {"0, 0, false", false}, {"11, 0, false", false},
        {"10, 1, true, 4, 2.5", true}, {"1, 10, true", true}, {"2, 10, true", false}, {"5, 6, false, 1", true},
    };
    std::vector<std::pair<uint32_t, uint32_t>> sent;
    for (const item_case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        ASSERT_EQ(run("r = server.setCharacterItem(" + id + ", " + c.arguments + ")"), "");
        EXPECT_EQ(global("r"), c.done ? "true" : "false");
    }
    for (const auto& list : received<c_server_to_client_event_set_inventory_item>())
    {
        // The four accepted cases arrive in table order, for slots 3, 10, 1 and 5; the four
        // refused ones send nothing.
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[0]->slot_index, 3u);
        EXPECT_EQ(list[0]->item.item, 0u);
        EXPECT_EQ(list[1]->slot_index, 10u);
        EXPECT_EQ(list[1]->item.item, 1u);
        EXPECT_TRUE(list[1]->item.is_active);
        EXPECT_EQ(list[1]->item.uses, 4);
        EXPECT_FLOAT_EQ(list[1]->item.oxygen, 2.5f);
        EXPECT_EQ(list[3]->character_id, survivor->id);
    }
    // No case above filled slot 4, so it shows what an empty slot gives: item 0 with true. A slot
    // out of range and an unknown character both give -1 with false.
    ASSERT_EQ(run("a, ok_a = server.getCharacterItem(" + id + ", 4)\n" + "b, ok_b = server.getCharacterItem(" + id +
                  ", 11)\n" + "c, ok_c = server.getCharacterItem(999, 4)"),
              "");
    EXPECT_EQ(global("a") + global("ok_a"), "0true");
    EXPECT_EQ(global("b") + global("ok_b"), "-1false");
    EXPECT_EQ(global("c") + global("ok_c"), "-1false");
}

TEST_F(object_script_api, a_parked_record_moves_alone_and_nobody_is_told)
{
    dynamic_object_data* crate = scene->dynamic_objects.add_object(mm_mat4_f64(), e_dynamic_object_type(2));
    // Any value but 0 would do, since the move itself has to bring the countdown to 0.
    scene->sleep_counters.sleep_pass_countdown = 30;
    ASSERT_EQ(run("r = server.setObjectPos(" + std::to_string(crate->id) +
                  ", matrix.multiply(matrix.translation(5, 6, 7), matrix.rotationY(1)))\n"
                  "missing = server.setObjectPos(999, matrix.identity())\n"
                  "m, found = server.getObjectPos(" +
                  std::to_string(crate->id) +
                  ")\n"
                  "x, y, z = matrix.position(m)\n"
                  "simulating, known = server.getObjectSimulating(" +
                  std::to_string(crate->id) + ")"),
              "");
    EXPECT_EQ(global("r") + global("missing") + global("found"), "truefalsetrue");
    // 5 + 6 + 7: the rotation in the matrix does not disturb the position.
    EXPECT_EQ(number("x") + number("y") + number("z"), 18.0);
    // The first value is whether the object is simulating, the second whether it was found, so a
    // parked object gives false and true.
    EXPECT_EQ(global("simulating") + global("known"), "falsetrue");
    // The host's next replication sleeps what was moved away from the players at once.
    EXPECT_EQ(scene->sleep_counters.sleep_pass_countdown, 0u);
    ASSERT_NE(crate->spatial_entry, nullptr);
    // The move must leave the record parked and listed there once, not entered a second time.
    EXPECT_EQ(scene->dynamic_objects.parked_records.size(), 1u);
    EXPECT_EQ(counts<c_server_to_client_event_teleport_dynamic_object>(), (std::vector<size_t>{0, 0}));

    // A live record is moved on the other peers too, never on the host's own.
    crate->state = 4;
    ASSERT_EQ(run("server.setObjectPos(" + std::to_string(crate->id) + ", matrix.translation(1, 2, 3))"), "");
    EXPECT_EQ(counts<c_server_to_client_event_teleport_dynamic_object>(), (std::vector<size_t>{0, 1}));
    // The record was made live by its state alone and has no instance, so it goes back to parked
    // before the scene is torn down.
    crate->state = 0;
}

TEST_F(object_script_api, killing_a_players_character_tells_every_script_before_the_call_returns)
{
    const dynamic_object_data* player = object_api_player(*scene, session.remote->peer_id);
    const dynamic_object_data* survivor = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    // died_peer is read on the line right after the kill. It can hold the peer's id there only if
    // the death callback ran inside killCharacter and not on a later tick.
    ASSERT_EQ(run("server.killCharacter(" + std::to_string(player->id) + ")\n" + "seen = died_peer\n" +
                  "server.killCharacter(" + std::to_string(survivor->id) + ")\n" + "server.killCharacter(999)\n" +
                  "server.reviveCharacter(" + std::to_string(player->id) + ")"),
              "");
    EXPECT_EQ(number("seen"), double(session.remote->peer_id));
    // One call for three kills: the survivor belongs to no peer and 999 to no character, so
    // neither counts as a player's death.
    EXPECT_EQ(operators.calls, (std::vector<std::string>{"onPlayerDie " + std::to_string(session.remote->peer_id)}));
    for (const auto& list : received<c_server_to_client_event_kill_character>())
    {
        // The kill is sent for the unknown id as well, so the events match the three calls one by
        // one.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0]->character_id, player->id);
        EXPECT_EQ(list[2]->character_id, 999u);
    }
    for (const auto& list : received<c_server_to_client_event_recover_character>())
    {
        ASSERT_EQ(list.size(), 1u);
        // The script passes no amount; the 10 comes from reviveCharacter itself.
        EXPECT_FLOAT_EQ(list[0]->amount, 10.0f);
    }
}

TEST_F(object_script_api, data_tables_tooltips_and_character_data)
{
    dynamic_object_data* player = object_api_player(*scene, 7);
    dynamic_object_data* survivor = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    const std::string p = std::to_string(player->id);
    const std::string s = std::to_string(survivor->id);
    // The survivor takes its name, which reads back through getCharacterData. The player's
    // character refuses one, here through the creature form of the call, and its network_name
    // stays empty.
    ASSERT_EQ(run("named = server.setCharacterTooltip(" + s + ", 'Ann')\n" + "player_named = server.setCreatureTooltip(" +
                  p + ", 'Bob')\n" + "name = server.getCharacterData(" + s + ").name\n" +
                  "none = server.getObjectData(999)\n" + "server.setCharacterData(" + s + ", 40, false, true)"),
              "");
    EXPECT_EQ(global("named") + global("player_named") + global("name") + global("none"), "truefalseAnnnil");
    EXPECT_EQ(player->network_name.length, 0u);
    for (const auto& list : received<c_server_to_client_event_set_character_data>())
    {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FLOAT_EQ(list[0]->hit_points, 40.0f);
        EXPECT_FALSE(list[0]->is_interactable);
        EXPECT_TRUE(list[0]->is_ai);
    }
    ASSERT_EQ(run("server.clearRadiation()\nvehicle, in_vehicle = server.getCharacterVehicle(" + s + ")"), "");
    // A character outside a vehicle gives 0 with false, so the second value has to be checked
    // before the first is used as an id.
    EXPECT_EQ(global("vehicle") + global("in_vehicle"), "0false");
    EXPECT_EQ(counts<c_server_to_client_event_clear_radiation>(), (std::vector<size_t>{1, 1}));
}

TEST_F(object_script_api, ai_targets_exclude_each_other_and_an_unknown_object_answers_nothing)
{
    const dynamic_object_data* survivor = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    const std::string id = std::to_string(survivor->id);
    // 4294967295, the largest unsigned 32-bit number, marks a target that is not set. Character 12
    // is set first and vehicle 5 after it, and the character then reads as unset again: the later
    // target clears the earlier. Vehicle 5 is accepted although this test makes no vehicle.
    ASSERT_EQ(run("t = server.getAITarget(" + id + ")\n" +
                  "fresh = string.format('%d %d %g %g %g', t.character, t.vehicle, t.x, t.y, t.z)\n" +
                  "server.setAITargetCharacter(" + id + ", 12)\n" + "r = server.setAITargetVehicle(" + id + ", 5)\n" +
                  "t = server.getAITarget(" + id + ")\n" + "after = string.format('%d %d', t.character, t.vehicle)\n" +
                  "server.setAIState(" + id + ", 7)\n" + "server.setAITarget(" + id +
                  ", matrix.translation(1, 2, 3))\n" + "answers = table.pack(server.setAITarget(999, matrix.identity())).n\n" +
                  "unknown = server.getAITarget(999)\n" + "server.setAIState(999, 3)"),
              "");
    EXPECT_EQ(global("fresh"), "4294967295 4294967295 0 0 0");
    EXPECT_EQ(global("r"), "true");
    EXPECT_EQ(global("after"), "4294967295 5");
    EXPECT_EQ(survivor->ai_state, 7);
    EXPECT_EQ(survivor->ai_target_position.y, 2.0);
    // table.pack counts the values returned, so 0 means the call gave none at all. A plain
    // assignment would read nil both for that and for a returned nil.
    EXPECT_EQ(global("answers"), "0");
    EXPECT_EQ(global("unknown"), "nil");
}

TEST_F(object_script_api, seating_asks_the_host_only_for_a_seat_free_for_that_character)
{
    test_vehicle_parts parts;
    const component_definition& seat_kind = parts.define(vehicle_component_type_seat, {{0, 0, 0}});
    // Record, entry, group, body and seat are built in this order because each is reached through
    // the one before. The seat is placed at voxel (2, 1, 0) and named before index_components()
    // runs, so the index is made from the finished body.
    c_vehicle_spawn_record* spawned = scene->vehicle_spawns.add(mm_mat4_f64());
    spawned->entry = scene->vehicles.create_entry(spawned->id, mm_mat4_f64(), mm_string(""), {}, false, 0, false, false,
                                                  mm_string(""), true, false);
    c_scene_vehicle_body* body = spawned->entry->group->add_body(1);
    auto* seat = parts.place<c_scene_vehicle_component_seat>(*body, seat_kind, {2, 1, 0});
    ASSERT_NE(seat, nullptr);
    seat->custom_name.assign_c_string("Pilot");
    spawned->entry->group->index_components();
    dynamic_object_data* sitter = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    dynamic_object_data* other = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    // Stays without an instance, while the other two get one holding a character, as live records
    // have.
    const dynamic_object_data* parked = scene->dynamic_objects.add_character(mm_mat4_f64(), 1, 0, 0, 0.0f, 0.0f);
    for (dynamic_object_data* live : {sitter, other})
    {
        live->instance = new dynamic_object_instance();
        live->instance->character = new c_scene_object_character();
    }
    const std::string vehicle = std::to_string(spawned->id);
    // The voxel is a single string such as "2, 1, 0" and lands in the script as three separate
    // arguments.
    const auto seat_at = [&](const dynamic_object_data* who, const char* voxel) {
        return "server.setSeated(" + std::to_string(who->id) + ", " + vehicle + ", " + voxel + ")\n";
    };
    c_client_to_server_request_queue& requests = session.host_api.outgoing_requests;
    // Starts from an empty queue, so that the counts below belong to the seating calls alone.
    requests.requests.clear();

    // Four calls that must queue nothing and raise no error: the seat is held by another
    // character, the parked record has no character to seat, there is no seat at (9, 9, 9) and
    // there is no vehicle 4040.
    seat->seated_character = other->instance->character;
    ASSERT_EQ(run(seat_at(sitter, "2, 1, 0") + seat_at(parked, "2, 1, 0") + seat_at(sitter, "9, 9, 9") +
                  "server.setSeated(" + std::to_string(sitter->id) + ", 4040, 2, 1, 0)"),
              "");
    EXPECT_EQ(requests.requests.size(), 0u);

    // A seat is free for a character when it is empty or when that same character already sits in
    // it, so both rounds queue a request. The cast gives the two entries one type, without which
    // the braced list would not compile.
    for (c_scene_object_character* holder : {sitter->instance->character, static_cast<c_scene_object_character*>(nullptr)})
    {
        seat->seated_character = holder;
        ASSERT_EQ(run(seat_at(sitter, "2, 1, 0")), "");
    }
    // A seat can also be given by its custom name. 'Pilot' matches and queues the third request;
    // 'Gunner' matches no seat and queues none.
    ASSERT_EQ(run("server.setCharacterSeated(" + std::to_string(sitter->id) + ", " + vehicle + ", 'Pilot')\n" +
                  "server.setSeated(" + std::to_string(sitter->id) + ", " + vehicle + ", 'Gunner')"),
              "");
    ASSERT_EQ(requests.requests.size(), 3u);
    // Entry 1 was queued with the seat empty. Entry 0 had the sitter already in it, and entry 2
    // was asked for by name.
    const auto* request = dynamic_cast<c_client_to_server_request_attach_character_to_seat*>(requests.requests.get(1));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->character_id, sitter->id);
    EXPECT_EQ(request->vehicle_id, spawned->id);
    // Body indices count from 0, and this vehicle has a single body.
    EXPECT_EQ(request->body_index, 0u);
    EXPECT_EQ(request->voxel_position.x, 2);
    EXPECT_EQ(request->voxel_position.y, 1);
    requests.requests.clear();
    seat->seated_character = nullptr;
}
