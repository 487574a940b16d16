/*
 * Sends forged and honest client requests through the host's admission checks and compares the
 * verdict and the log with what is expected. Tables pair a sender with a function that builds the
 * request; the fixture dresses the remote peer as that sender, moves the network tick on, admits
 * the request and looks for one refusal line or none. Separate tests cover state that spans
 * several requests, such as slots, budgets, held answers and log limits. The world and its records
 * are made once and shared, so a test that alters them has to put them back, while the checks
 * object and the log are new for each test.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/items/c_item_data.h"
#include "game/data/character_appearance.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/session/host/c_host_request_checks.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include "support/kept_log.h"
#include "support/session_seated_world.h"
#include "support/session_world.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

// The host's checks of client requests on the start island with the test boat: two players
// (the host's own and a remote one), a survivor the host runs, a creature, loot, an item and
// two drill rods lying by the boat. Each rule refuses a forged request, with one log line,
// and admits an honest one.

namespace
{

// Some expectations below spell this number out in the log text, as in "from peer 7", so changing
// it means changing those strings too.
constexpr uint16_t checks_remote_id = 7;
constexpr uint64_t checks_remote_steam = 0x0110000100000777ull;
// Ticks between table rows: every log window, object budget and slot record starts afresh.
constexpr uint32_t checks_row_ticks = 60;
// Where the remote player stands: on the boat's deck, by its seat.
constexpr double checks_far = 300.0;

// Who sends a row's request.
enum checks_sender
{
    // Joined, standing on the deck, with neither the admin nor the authorised flag.
    checks_player,
    // Has the admin flag but not the authorised one, so a row with this sender shows what the
    // admin flag alone allows.
    checks_admin,
    // Has the authorised flag but not the admin one.
    checks_authorised,
    // Far from the boat and everything by it.
    checks_far_player,
    // Connected, not yet joined.
    checks_joining,
    // The host's own loopback peer.
    checks_host,
};

// Declared ahead because the rows' functions take the world by reference, while the world itself
// is defined after them.
struct checks_world;

struct checks_row
{
    // Shown as the trace of a failing expectation, which is the quickest way to tell which row
    // broke.
    const char* what;
    checks_sender sender;
    // Called when the row runs, not when the table is built. Ids and settings are therefore read
    // after the fixture has prepared them.
    std::function<std::unique_ptr<c_client_to_server_request>(const checks_world&)> make;
    // Empty: admitted. Otherwise the rule named in the refusal's log line.
    const char* refused_for;
};

// The world of the table: the session's world with records made once by the boat.
struct checks_world
{
    test_session_world& session = test_session_world::shared();
    c_network_peer* remote = nullptr;
    dynamic_object_data* remote_record = nullptr;
    dynamic_object_data* host_record = nullptr;
    dynamic_object_data* survivor = nullptr;
    dynamic_object_data* creature = nullptr;
    dynamic_object_data* loot = nullptr;
    dynamic_object_data* dropped_item = nullptr;
    dynamic_object_data* rod_a = nullptr;
    dynamic_object_data* rod_b = nullptr;
    mm_vec3_f64 deck;

    // Leaves the record pointers null when the session never woke. The fixture asserts that the
    // session is awake before it touches them, so that assertion has to stay ahead of their use.
    checks_world()
    {
        if (!session.awake)
            return;
        c_scene& world = session.world();
        mm_network_api& api = *session.journey->session;
        host_record = static_cast<dynamic_object_data*>(session.journey->player_peer->character);
        deck = session.boat_point(journey_boat_layout::seat_at);
        deck.y += 1.0;

        // The remote player has no real connection: its state and its place in joined_peers are
        // set by hand, as far as the checks need them.
        remote = api.add_peer(checks_remote_id, checks_remote_steam);
        remote->name = mm_string("pilot");
        remote->state = network_peer_state_joined;
        api.joined_peers.push_back(remote);
        remote_record = world.dynamic_objects.add_character(at(0.0), 0, 0, 0, 0.0f, 0.0f);
        // Peer and record must name each other: the record carries the peer's id and the peer
        // points at the record. The rows for the remote player's own character depend on this
        // pairing.
        remote_record->char_network_peer_id = checks_remote_id;
        remote->character = remote_record;
        // All slots are emptied first so that the contents are known: a flashlight in slot 2,
        // binoculars in slot 3 and nothing elsewhere. Many rows use slot 5 as the empty one, so
        // giving it an item here would break them.
        for (c_inventory_item& slot : remote_record->inventory_data.slots)
            slot = c_inventory_item();
        remote_record->inventory_data.slots[2] = c_inventory_item(c_item_data::item_equipment_flashlight);
        remote_record->inventory_data.slots[3] = c_inventory_item(c_item_data::item_equipment_binoculars);

        survivor = world.dynamic_objects.add_character(at(1.0), 1, 0, 0, 0.0f, 0.0f);
        {
            // The flag object lives as long as this block, so it covers the making of the creature
            // and nothing made after it.
            world_content_flag arid(world_content_arid);
            creature = world.dynamic_objects.add_creature(1.0f, at(2.0), 1);
        }
        // The records stand one metre apart along x, from 0 to 6 m. All are well inside the 50 m
        // reach of a player on the deck, so a refusal of an honest distance cannot come from their
        // places.
        loot = world.dynamic_objects.add_object(at(3.0), dynamic_object_type_loot);
        dropped_item = world.dynamic_objects.add_object(at(4.0), dynamic_object_type_equipment);
        rod_a = world.dynamic_objects.add_object(at(5.0), dynamic_object_type_drill_rod);
        rod_b = world.dynamic_objects.add_object(at(6.0), dynamic_object_type_drill_rod);
        // The weld rows must name exactly these counts, 3 and 4, to be admitted. The unweld bounds
        // also split this rod's three segments, so a change here has to be carried into both.
        rod_a->drill_segments = 3;
        rod_b->drill_segments = 4;

        // A flagged tile far out at sea with one fast-travel point.
        if (world.map_tiles.find(travel_cell, travel_cell) == nullptr)
        {
            // Handed over by pointer and not deleted here. The lookup above keeps a second tile
            // from being added to the same cell.
            auto* tile = new map_tile_record;
            tile->cell_x = travel_cell;
            tile->cell_z = travel_cell;
            tile->flag = 1;
            tile->points.push_back(travel_point());
            world.map_tiles.add(tile);
        }
    }

    static constexpr int32_t travel_cell = 100;
    // The trips are measured from this point: 0.999 m beside it is still the location, while 1.001
    // m is not.
    static mm_vec3_f64 travel_point() { return {100000.0, 12.0, 100040.0}; }

    // A transform on the deck, `step` metres along x.
    mm_mat4_f64 at(double step) const
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = {deck.x + step, deck.y, deck.z};
        return transform;
    }

    // The same place as `at` gives, as a bare point. The remote player stands on `deck`, so
    // `metres` is also its distance from the sender: ahead(60.0) is 60 m away and out of reach.
    mm_vec3_f64 ahead(double metres) const { return {deck.x + metres, deck.y, deck.z}; }

    uint32_t boat_id() const { return session.journey->boat_id; }
};

// Builds a default request, lets `fill` set what the row cares about and returns it as the base
// type. Fields that `fill` leaves alone keep their defaults. The request type has to be named by
// the caller, since it cannot be deduced from a generic lambda.
template <typename request_t>
std::unique_ptr<c_client_to_server_request> checks_made(std::function<void(request_t&)> fill)
{
    auto request = std::make_unique<request_t>();
    fill(*request);
    return request;
}

// All four parts of the address are parameters, so a row can spoil one and keep the others right:
// another's character, a vehicle id nobody has, body 1 of a boat with one body, the engine's
// voxel, or voxel 300, which lies past the 255 a block may reach.
std::unique_ptr<c_client_to_server_request> checks_seat(uint32_t character, uint32_t vehicle, uint32_t body,
                                                        const mm_vec3_s32& voxel)
{
    return checks_made<c_client_to_server_request_attach_character_to_seat>([&](auto& seat) {
        seat.character_id = character;
        seat.vehicle_id = vehicle;
        seat.body_index = body;
        seat.voxel_position = voxel;
    });
}

// Tells the host what a slot now holds. The rows show the rule: a flashlight may be reported as
// the flashlight it is, but not as a rifle or a rope, while an empty slot may be given a rope. The
// item is built from its type alone, so its other properties are defaults.
std::unique_ptr<c_client_to_server_request> checks_sync(uint32_t slot, uint32_t type)
{
    return checks_made<c_client_to_server_request_sync_item_slot>([&](auto& sync) {
        sync.slot_index = slot;
        sync.item = c_inventory_item(type);
    });
}

// Names the remote player's own character and a place half a metre from it, so neither ownership
// nor reach can be what refuses the request. What is left to judge is whether the slot holds the
// named item.
std::unique_ptr<c_client_to_server_request> checks_discard(const checks_world& w, uint32_t slot, uint32_t type)
{
    return checks_made<c_client_to_server_request_discard_inventory_item>([&](auto& discard) {
        discard.slot_index = slot;
        discard.item = c_inventory_item(type);
        discard.character_id = w.remote_record->id;
        discard.transform = w.at(0.5);
    });
}

// Aimed by distance alone: the velocity is a plain finite one, so the number rule has nothing to
// object to and the reach rule decides.
std::unique_ptr<c_client_to_server_request> checks_grenade(const checks_world& w, double metres)
{
    return checks_made<c_client_to_server_request_spawn_grenade>([&](auto& grenade) {
        grenade.position = w.ahead(metres);
        grenade.velocity = {0.0f, 1.0f, 0.0f};
    });
}

// The `reset` argument travels in the field is_release. Pressed without it is a press and needs
// reach; not pressed is letting go; pressed together with it is a reset. The rows admit the last
// two from 300 m away.
std::unique_ptr<c_client_to_server_request> checks_button(const checks_world& w, bool pressed, bool reset)
{
    return checks_made<c_client_to_server_request_use_vehicle_button>([&](auto& button) {
        button.vehicle_id = w.boat_id();
        button.voxel_position = journey_boat_layout::seat_at;
        button.is_pressed = pressed;
        button.is_release = reset;
    });
}

// Also used by the tests of held answers, where the same question is asked repeatedly within a few
// ticks.
std::unique_ptr<c_client_to_server_request> checks_vehicle_state(uint32_t vehicle)
{
    return checks_made<c_client_to_server_request_get_vehicle_state>([&](auto& state) { state.vehicle_id = vehicle; });
}

// Stands for "none" in a bomb request's vehicle, body and object fields. With all three set to it,
// the bomb's transform is taken as a place in the world.
constexpr uint32_t checks_no_id = 0xffffffffu;

// A transform `metres` along x from wherever it is taken.
mm_mat4_f64 checks_offset(double metres)
{
    // The deck is not added here, unlike in `at`: checks_offset(1.0) is the point {1, 1, 1} and
    // checks_offset(0.0) is {0, 1, 1}, in the frame of whatever the bomb is fixed to.
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = {metres, 1.0, 1.0};
    return transform;
}

// Takes the three ids separately because they decide how the transform is read. Naming the boat
// without a body, for instance, still leaves it a world transform, so that row passes w.at(1.0)
// and not an offset.
std::unique_ptr<c_client_to_server_request> checks_bomb(const mm_mat4_f64& transform, uint32_t vehicle, uint32_t body,
                                                        uint32_t object)
{
    return checks_made<c_client_to_server_request_place_bomb>([&](auto& bomb) {
        bomb.transform = transform;
        bomb.vehicle_id = vehicle;
        bomb.body_id = body;
        bomb.object_id = object;
    });
}

// A float, since most checked fields are floats. Widening it to double, as the bounds and the
// teleport row do, keeps it NaN.
const float checks_nan = std::numeric_limits<float>::quiet_NaN();

// Rows are grouped by the rule they test, and mostly paired so that the refused and the admitted
// request differ in one thing. Admitting a request does not carry it out, so an admitted drop or
// pickup leaves the record as it was for the rows after it.
std::vector<checks_row> checks_rows()
{
    using namespace journey_boat_layout;
    return {
        // Joined.
        {"a peer still joining", checks_joining,
         [](const checks_world&) { return checks_made<c_client_to_server_request_play_emote_index>([](auto&) {}); },
         "not joined"},
        {"a joined peer", checks_player,
         [](const checks_world&) { return checks_made<c_client_to_server_request_play_emote_index>([](auto&) {}); },
         nullptr},
        // Numbers.
        {"axis 8", checks_player,
         [](const checks_world&) {
             // The first index past the end. The bounds table takes the same limit from
             // c_input_state::axis_count, so both tables pass together just as long as that count
             // is 8; a change of the count has to reach these two rows.
             return checks_made<c_client_to_server_request_set_input_axis>([](auto& axis) { axis.axis_index = 8; });
         },
         "number"},
        {"axis 7", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_input_axis>([](auto& axis) { axis.axis_index = 7; });
         },
         nullptr},
        {"negative damage", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_damage_player>([](auto& hurt) { hurt.damage = -1.0f; });
         },
         "number"},
        {"damage", checks_player,
         [](const checks_world&) {
             // Damage has no ceiling except that it must be finite: the bounds table admits the
             // largest float and refuses infinity.
             return checks_made<c_client_to_server_request_damage_player>([](auto& hurt) { hurt.damage = 5.0f; });
         },
         nullptr},
        {"a teleport to NaN", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_teleport>([&](auto& teleport) {
                 teleport.destination = w.ahead(1000.0);
                 // One component is spoilt and the other two stay finite, so a check that looked
                 // at x alone would let this through.
                 teleport.destination.y = double(checks_nan);
             });
         },
         "number"},
        {"a teleport anywhere", checks_player,
         [](const checks_world& w) {
             // 1000 m is far past the reach that limits grenades and bombs, yet it is admitted: a
             // teleport is held to finite numbers and not to a distance.
             return checks_made<c_client_to_server_request_teleport>(
                 [&](auto& teleport) { teleport.destination = w.ahead(1000.0); });
         },
         nullptr},
        {"a reload of 121 ticks", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_reload_handheld_equipment>([&](auto& reload) {
                 reload.character_id = w.remote_record->id;
                 // One tick past the longest reload admitted, which is 120; the bounds table tries
                 // both ends.
                 reload.reload_ticks = 121;
             });
         },
         "number"},
        {"a reload of 80 ticks", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_reload_handheld_equipment>([&](auto& reload) {
                 reload.character_id = w.remote_record->id;
                 reload.reload_ticks = 80;
             });
         },
         nullptr},
        {"an appearance over 64 KiB", checks_player,
         [](const checks_world&) {
             // 65537 bytes, one more than allowed. The bounds table sends exactly 65536 bytes that
             // begin with a real appearance.
             return checks_made<c_client_to_server_request_leave_wardrobe>(
                 [](auto& wardrobe) { wardrobe.outfit.resize(64 * 1024 + 1); });
         },
         "number"},
        {"an appearance", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_leave_wardrobe>([](auto& wardrobe) {
                 // The bytes have to be a whole serialised appearance, because the content is
                 // judged as well as the size. A default appearance written out as a binary
                 // document meets that.
                 mm_document document(mm_document_binary, 1);
                 character_appearance look;
                 look.serialise(document, nullptr);
                 document.to_buffer(wardrobe.outfit);
             });
         },
         nullptr},
        {"an appearance cut short", checks_player,
         [](const checks_world&) {
             // 100 bytes are far below the size limit, so the refusal comes from the content: they
             // do not make up a whole appearance.
             return checks_made<c_client_to_server_request_leave_wardrobe>(
                 [](auto& wardrobe) { wardrobe.outfit.resize(100); });
         },
         "number"},
        {"emote 8", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_play_emote_index>([](auto& emote) { emote.emote_index = 8; });
         },
         nullptr},
        {"emote 9", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_play_emote_index>([](auto& emote) { emote.emote_index = 9; });
         },
         "number"},
        {"a repair of 3", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_repair_vehicle>([&](auto& repair) {
                 repair.vehicle_id = w.boat_id();
                 // A valid block and a place on the deck, next to the sender, leave the value as
                 // the one thing that differs between this row and the next.
                 repair.voxel_position = seat_at;
                 repair.repair_position = w.deck;
                 repair.value = 3;
             });
         },
         "number"},
        {"a repair of 2", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_repair_vehicle>([&](auto& repair) {
                 repair.vehicle_id = w.boat_id();
                 repair.voxel_position = seat_at;
                 repair.repair_position = w.deck;
                 repair.value = 2;
             });
         },
         nullptr},
        {"a revival of 150", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_recover_character>([&](auto& recover) {
                 recover.character_id = w.survivor->id;
                 // The amount may run from 0 to 100, so 150 is past the end. The next row sends
                 // the same request with 50.
                 recover.health_factor_amount = 150.0f;
             });
         },
         "number"},
        {"a revival of 50", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_recover_character>([&](auto& recover) {
                 recover.character_id = w.survivor->id;
                 recover.health_factor_amount = 50.0f;
             });
         },
         nullptr},
        {"creature kind 103", checks_admin,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_spawn_creature>([&](auto& spawn) {
                 spawn.transform = w.at(10.0);
                 // One past the last kind. The bounds table derives the same limit from
                 // creature_type_count, so the two tables agree just as long as that count is 103.
                 spawn.creature_kind = 103;
                 spawn.scale = 1.0f;
             });
         },
         "number"},
        {"creature kind 102", checks_admin,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_spawn_creature>([&](auto& spawn) {
                 spawn.transform = w.at(10.0);
                 spawn.creature_kind = 102;
                 spawn.scale = 1.0f;
             });
         },
         nullptr},
        {"rain 1.5", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_weather_parameters>([](auto& weather) {
                 weather.rain = 1.5f;
             });
         },
         "number"},
        {"rain 0.5", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_weather_parameters>([](auto& weather) {
                 weather.rain = 0.5f;
             });
         },
         nullptr},
        {"a whole day as time of day", checks_admin,
         [](const checks_world&) {
             // The end of the day is excluded: 1.0 is refused while the float just below it is
             // admitted in the bounds table. The shares such as rain differ here, since they
             // include 1.0.
             return checks_made<c_client_to_server_request_set_time_of_day_percent>(
                 [](auto& time) { time.day_fraction = 1.0f; });
         },
         "number"},
        {"noon", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_time_of_day_percent>(
                 [](auto& time) { time.day_fraction = 0.5f; });
         },
         nullptr},
        {"wind from 4 rad", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_wind_direction>(
                 [](auto& wind) { wind.direction = 4.0f; });
         },
         "number"},
        {"wind from pi", checks_admin,
         [](const checks_world&) {
             // This is pi rounded to float, about 3.1415927, which is slightly more than the true
             // value. The limit has to be the float pi as well: compared with the more exact
             // double, this honest value would be refused.
             return checks_made<c_client_to_server_request_set_wind_direction>(
                 [](auto& wind) { wind.direction = 3.14159274f; });
         },
         nullptr},
        {"a day of no minutes", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_daylight_hours>([](auto& hours) {
                 hours.sunrise = 0.25f;
                 hours.sunset = 0.75f;
                 // Zero minutes is refused although both shares are in range; the length must be
                 // from 1 to 120.
                 hours.day_length = 0;
             });
         },
         "number"},
        {"a day of an hour", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_daylight_hours>([](auto& hours) {
                 hours.sunrise = 0.25f;
                 hours.sunset = 0.75f;
                 hours.day_length = 60;
             });
         },
         nullptr},
        // Own character.
        {"the survivor taken out of a seat", checks_player,
         [](const checks_world& w) {
             // The survivor is run by the host and not by the sender. The same request is admitted
             // two rows on, where the host's own peer sends it.
             return checks_made<c_client_to_server_request_detach_character_from_seat>(
                 [&](auto& detach) { detach.character_id = w.survivor->id; });
         },
         "own character"},
        {"oneself taken out of a seat", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_detach_character_from_seat>(
                 [&](auto& detach) { detach.character_id = w.remote_record->id; });
         },
         nullptr},
        {"the host's survivor taken out of a seat by the host", checks_host,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_detach_character_from_seat>(
                 [&](auto& detach) { detach.character_id = w.survivor->id; });
         },
         nullptr},
        {"the survivor seated", checks_player,
         [](const checks_world& w) { return checks_seat(w.survivor->id, w.boat_id(), 0, seat_at); }, "own character"},
        {"oneself seated", checks_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id(), 0, seat_at); }, nullptr},
        {"the survivor following another", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_character_follow_character>([&](auto& follow) {
                 // The first id is the character acting for the sender, so that is the one
                 // ownership is judged by. The expected rule is ownership even though the second
                 // id names the same survivor.
                 follow.first_character_id = w.survivor->id;
                 follow.second_character_id = w.survivor->id;
             });
         },
         "own character"},
        // Slots and items.
        {"slot 11", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_active_inventory_slot>(
                 [](auto& active) { active.slot_index = 11; });
         },
         "item"},
        {"slot 3", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_set_active_inventory_slot>(
                 [](auto& active) { active.slot_index = 3; });
         },
         nullptr},
        {"a flashlight turned into a rifle", checks_player,
         [](const checks_world&) { return checks_sync(2, c_item_data::item_equipment_rifle); }, "item"},
        {"a flashlight kept", checks_player,
         [](const checks_world&) { return checks_sync(2, c_item_data::item_equipment_flashlight); }, nullptr},
        {"a flashlight turned into a rope", checks_player,
         [](const checks_world&) { return checks_sync(2, c_item_data::item_equipment_rope); }, "item"},
        {"a rope in an empty slot", checks_player,
         [](const checks_world&) { return checks_sync(5, c_item_data::item_equipment_rope); }, nullptr},
        {"an item type past the table", checks_player, [](const checks_world&) { return checks_sync(5, 200); },
         "item"},
        {"a flashlight dropped from the binoculars' slot", checks_player,
         [](const checks_world& w) { return checks_discard(w, 3, c_item_data::item_equipment_flashlight); }, "item"},
        {"the binoculars dropped", checks_player,
         [](const checks_world& w) { return checks_discard(w, 3, c_item_data::item_equipment_binoculars); }, nullptr},
        // Targets.
        {"the seat's request on the engine", checks_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id(), 0, engine_at); }, "target"},
        {"a seat of a vehicle nobody has", checks_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id() + 999, 0, seat_at); },
         "target"},
        {"a seat on a body past the count", checks_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id(), 1, seat_at); }, "target"},
        {"a seat at voxel 300", checks_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id(), 0, {300, 1, 14}); },
         "target"},
        {"a vehicle inventory used at the seat", checks_player,
         [](const checks_world& w) {
             // The vehicle and the slot are fine, but the voxel holds a seat and not an inventory.
             // This row and those after it aim other kinds of request at the seat to show that the
             // block's type is checked, not just that a block is there.
             return checks_made<c_client_to_server_request_use_vehicle_inventory>([&](auto& use) {
                 use.vehicle_id = w.boat_id();
                 use.voxel_position = seat_at;
                 use.slot_index = 5;
             });
         },
         "target"},
        {"a keypad value on the seat", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_set_vehicle_button_float_input>([&](auto& keypad) {
                 keypad.vehicle_id = w.boat_id();
                 keypad.voxel_position = seat_at;
                 // A valid number, so the request gets past the number rule and fails on the kind
                 // of block it names.
                 keypad.value = 1.0f;
             });
         },
         "target"},
        {"a ladder taken at the seat", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_attach_to_ladder>([&](auto& ladder) {
                 ladder.character_id = w.remote_record->id;
                 ladder.vehicle_id = w.boat_id();
                 ladder.voxel_position = seat_at;
                 ladder.ladder_object_id = -1;
             });
         },
         "target"},
        {"a manual door opened at the seat", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_set_manual_door>([&](auto& door) {
                 door.vehicle_id = w.boat_id();
                 door.voxel_position = seat_at;
             });
         },
         "target"},
        {"a rod storage spawned at the seat", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_spawn_drill_rod_storage>([&](auto& storage) {
                 storage.vehicle_id = w.boat_id();
                 // The field carries the body's unique id.
                 const c_vehicle_local_container_entry* boat = w.session.world().vehicles.find_entry(w.boat_id());
                 // The body is named correctly, so the voxel, which holds a seat, is the wrong
                 // part. Other requests, such as the one for a seat, put the body's position in
                 // the list in a field of the same name.
                 storage.body_index = boat->group->bodies.get(0)->unique_id;
                 storage.voxel_position = seat_at;
             });
         },
         "target"},
        {"the host's player carried while well", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_attach_character_to_character>([&](auto& carry) {
                 carry.carrier_id = w.remote_record->id;
                 // A healthy player may not be carried. A later test sets this character's health
                 // to zero and sees the same kind of request admitted.
                 carry.carried_id = w.host_record->id;
             });
         },
         "target"},
        {"the survivor carried", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_attach_character_to_character>([&](auto& carry) {
                 carry.carrier_id = w.remote_record->id;
                 carry.carried_id = w.survivor->id;
             });
         },
         nullptr},
        {"the host's player told to follow", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_character_follow_character>([&](auto& follow) {
                 follow.first_character_id = w.remote_record->id;
                 // The follower must be one the host runs, not another player. The acting
                 // character is the sender's own, so ownership passes and the target decides.
                 follow.second_character_id = w.host_record->id;
             });
         },
         "target"},
        {"the survivor told to follow", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_character_follow_character>([&](auto& follow) {
                 follow.first_character_id = w.remote_record->id;
                 follow.second_character_id = w.survivor->id;
             });
         },
         nullptr},
        {"the survivor petted", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_pet_creature>([&](auto& pet) {
                 pet.character_id = w.remote_record->id;
                 // The id is a real record, but a character and not a creature. The rows for loot
                 // and for the picked-up item make the same point: an id that exists is not
                 // enough, the object must be of the right type.
                 pet.creature_id = w.survivor->id;
             });
         },
         "target"},
        {"the creature petted", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_pet_creature>([&](auto& pet) {
                 pet.character_id = w.remote_record->id;
                 pet.creature_id = w.creature->id;
             });
         },
         nullptr},
        {"rods welded with made-up lengths", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_weld_drill_rods>([&](auto& weld) {
                 weld.first_rod_id = w.rod_a->id;
                 weld.second_rod_id = w.rod_b->id;
                 // The counts are compared with what the two rods really hold, 3 and 4. Taken at
                 // their word, these two would make a rod of 400 segments out of 7.
                 weld.first_segment_count = 200;
                 weld.second_segment_count = 200;
             });
         },
         "target"},
        {"rods welded", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_weld_drill_rods>([&](auto& weld) {
                 weld.first_rod_id = w.rod_a->id;
                 weld.second_rod_id = w.rod_b->id;
                 weld.first_segment_count = 3;
                 weld.second_segment_count = 4;
             });
         },
         nullptr},
        {"the survivor opened as loot", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_collect_loot>(
                 [&](auto& loot) { loot.object_id = w.survivor->id; });
         },
         "target"},
        {"loot opened", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_collect_loot>(
                 [&](auto& loot) { loot.object_id = w.loot->id; });
         },
         nullptr},
        {"an item picked up that is not one", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_collect_dynamic_item>([&](auto& collect) {
                 collect.slot_index = 5;
                 collect.object_id = w.rod_a->id;
                 // The selected slot and item match the record, the flashlight in slot 2, and slot
                 // 5 is empty. The object is thus the single thing wrong, since it is a drill rod.
                 collect.selected_slot_index = 2;
                 collect.selected_item = c_inventory_item(c_item_data::item_equipment_flashlight);
             });
         },
         "target"},
        {"an item picked up", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_collect_dynamic_item>([&](auto& collect) {
                 collect.slot_index = 5;
                 collect.object_id = w.dropped_item->id;
                 collect.selected_slot_index = 2;
                 collect.selected_item = c_inventory_item(c_item_data::item_equipment_flashlight);
             });
         },
         nullptr},
        {"the state of a vehicle nobody has", checks_player,
         [](const checks_world& w) { return checks_vehicle_state(w.boat_id() + 999); }, "target"},
        {"the boat's state", checks_player, [](const checks_world& w) { return checks_vehicle_state(w.boat_id()); },
         nullptr},
        // Reach.
        {"a seat from afar", checks_far_player,
         [](const checks_world& w) { return checks_seat(w.remote_record->id, w.boat_id(), 0, seat_at); }, "reach"},
        {"a handle let go of from afar", checks_far_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_attach_to_handle>([](auto& handle) {
                 // All bits set in both ids means no handle. There is no block to measure a
                 // distance to, so letting go is admitted even from 300 m away.
                 handle.vehicle_id = 0xffffffffu;
                 handle.body_index = 0xffffffffu;
             });
         },
         nullptr},
        // A press acts where the block is; letting go or a reset is heard from anywhere.
        {"the seat pressed from afar", checks_far_player,
         [](const checks_world& w) { return checks_button(w, true, false); }, "reach"},
        {"the seat let go of from afar", checks_far_player,
         [](const checks_world& w) { return checks_button(w, false, false); }, nullptr},
        {"the seat reset from afar", checks_far_player,
         [](const checks_world& w) { return checks_button(w, true, true); }, nullptr},
        {"a grenade 60 m away", checks_player, [](const checks_world& w) { return checks_grenade(w, 60.0); }, "reach"},
        {"a grenade at hand", checks_player, [](const checks_world& w) { return checks_grenade(w, 2.0); }, nullptr},
        {"a grenade 40 m out and 40 m up", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_spawn_grenade>([&](auto& grenade) {
                 // Each offset is under 50 m, but the straight-line distance is the square root of
                 // 40² + 40², about 56.6 m. A check that compared the axes one by one would admit
                 // this.
                 grenade.position = w.ahead(40.0);
                 grenade.position.y += 40.0;
             });
         },
         "reach"},
        {"a glowstick 60 m away", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_launch_glowstick>(
                 [&](auto& glowstick) { glowstick.position = w.ahead(60.0); });
         },
         "reach"},
        {"coal 60 m away", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_spawn_coal>([&](auto& coal) { coal.position = w.ahead(60.0); });
         },
         "reach"},
        {"a damage ray from 60 m away", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_damage_raycast>([&](auto& ray) {
                 // The start of the ray is what puts it out of reach. The length is 1 m and the
                 // damage an ordinary number, so neither of them is to blame.
                 ray.ray_start = w.ahead(60.0);
                 ray.ray_end = w.ahead(61.0);
                 ray.damage = 10.0f;
             });
         },
         "reach"},
        // A bomb's transform is taken in the frame of the vehicle (with a body) or the object
        // it is fixed to, else in the world's.
        {"a free bomb 60 m away", checks_player,
         [](const checks_world& w) { return checks_bomb(w.at(60.0), checks_no_id, checks_no_id, checks_no_id); },
         "reach"},
        {"a free bomb that names the boat but no body", checks_player,
         [](const checks_world& w) { return checks_bomb(w.at(1.0), w.boat_id(), checks_no_id, checks_no_id); }, nullptr},
        {"a bomb on the boat", checks_player,
         [](const checks_world& w) {
             // The transform is an offset of about 1.7 m in the body's own frame. The body is
             // named by its unique id here, not by its place in the list.
             return checks_bomb(checks_offset(1.0), w.boat_id(), w.session.journey->boat_body()->unique_id,
                                checks_no_id);
         },
         nullptr},
        {"a bomb on a vehicle nobody has", checks_player,
         [](const checks_world& w) { return checks_bomb(checks_offset(1.0), w.boat_id() + 999, 0, checks_no_id); },
         "reach"},
        {"a bomb on the loot", checks_player,
         [](const checks_world& w) {
             // The offset is taken from the loot's own place, which is 3 m from the sender, so the
             // bomb ends up within reach.
             return checks_bomb(checks_offset(0.0), checks_no_id, checks_no_id, w.loot->id);
         },
         nullptr},
        {"a bomb on an object nobody has", checks_player,
         [](const checks_world&) { return checks_bomb(checks_offset(0.0), checks_no_id, checks_no_id, 0x7fffffffu); },
         "reach"},
        {"another peer's shot", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_spawn_projectile>([](auto& shot) {
                 shot.muzzle_position = {0.0, 1.5, 0.5};
                 // The sender is peer 7, so a shot in the name of peer 0 is refused however close
                 // the muzzle is. The log names this rule "reach" too.
                 shot.shooter_peer_id = 0;
             });
         },
         "reach"},
        {"a shot from 60 m off", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_spawn_projectile>([](auto& shot) {
                 // The muzzle position is relative to the shooter, so these are 60 m from it
                 // wherever it stands. The peer id is the sender's own here, which leaves the
                 // distance as the cause.
                 shot.muzzle_position = {60.0, 1.5, 0.5};
                 shot.shooter_peer_id = checks_remote_id;
             });
         },
         "reach"},
        {"a shot from the edge of reach", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_spawn_projectile>([](auto& shot) {
                 // Exactly 50 m is still admitted, so the limit belongs to the allowed range; the
                 // bounds table refuses 50.001 m.
                 shot.muzzle_position = {50.0, 0.0, 0.0};
                 shot.velocity = {0.0f, 0.0f, 600.0f};
                 shot.shooter_peer_id = checks_remote_id;
             });
         },
         nullptr},
        {"a shot", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_spawn_projectile>([](auto& shot) {
                 shot.muzzle_position = {0.0, 1.5, 0.5};
                 shot.velocity = {0.0f, 0.0f, 600.0f};
                 shot.shooter_peer_id = checks_remote_id;
             });
         },
         nullptr},
        // Rights.
        {"a vehicle recalled unauthorised", checks_player,
         [](const checks_world& w) {
             // A plain player lacks the right. The next row sends an identical request with the
             // authorised flag set on the peer, so the flag alone makes the difference.
             return checks_made<c_client_to_server_request_teleport_vehicle>(
                 [&](auto& recall) { recall.vehicle_id = w.boat_id(); });
         },
         "rights"},
        {"a vehicle recalled", checks_authorised,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_teleport_vehicle>(
                 [&](auto& recall) { recall.vehicle_id = w.boat_id(); });
         },
         nullptr},
        {"a workbench used unauthorised", checks_player,
         [](const checks_world&) { return checks_made<c_client_to_server_request_use_workbench>([](auto&) {}); },
         "rights"},
        {"a workbench used", checks_authorised,
         [](const checks_world&) { return checks_made<c_client_to_server_request_use_workbench>([](auto&) {}); },
         nullptr},
        {"every island bought by a player", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_purchase_islands_all>([](auto&) {});
         },
         "rights"},
        {"every island bought by an admin", checks_admin,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_purchase_islands_all>([](auto&) {});
         },
         nullptr},
        {"the host lock lifted by a player", checks_player,
         [](const checks_world&) {
             // Sends the opposite of the lock now in force. The setting is read when the row runs,
             // after the fixture has switched the lock on, so the request asks to switch it off.
             return checks_made<c_client_to_server_request_sync_creative_menu_settings>(
                 [](auto& menu) { menu.settings.host_lock = !game_settings_get_game_mode_settings().host_lock; });
         },
         "rights"},
        {"the creative menu sent by a player", checks_player,
         [](const checks_world&) {
             // Repeats the lock as it stands. A plain player may send the menu as long as this
             // setting stays unchanged.
             return checks_made<c_client_to_server_request_sync_creative_menu_settings>(
                 [](auto& menu) { menu.settings.host_lock = game_settings_get_game_mode_settings().host_lock; });
         },
         nullptr},
        {"the time set by a player", checks_player,
         [](const checks_world&) { return checks_made<c_client_to_server_request_set_time_of_day>([](auto&) {}); },
         "rights"},
        {"the time set by an admin", checks_admin,
         [](const checks_world&) { return checks_made<c_client_to_server_request_set_time_of_day>([](auto&) {}); },
         nullptr},
        {"a ban by a player", checks_player,
         [](const checks_world&) { return checks_made<c_client_to_server_request_ban_steam_id>([](auto&) {}); },
         "rights"},
        {"a ban by an admin", checks_admin,
         [](const checks_world&) { return checks_made<c_client_to_server_request_ban_steam_id>([](auto&) {}); },
         nullptr},
        {"a trip to a free point", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_fast_travel>([&](auto& trip) {
                 trip.destination = w.ahead(2000.0);
                 // This flag marks the trip as one to a free point, which needs rights. The same
                 // destination without the flag is judged as a map trip further down and refused
                 // for its target.
                 trip.place_on_ground = true;
             });
         },
         "rights"},
        {"a trip to a fast-travel location", checks_player,
         [](const checks_world&) {
             // This destination is a fast-travel point of the flagged tile the world adds, so a
             // plain player may go there, and the sender's distance from it plays no part.
             return checks_made<c_client_to_server_request_fast_travel>(
                 [&](auto& trip) { trip.destination = checks_world::travel_point(); });
         },
         nullptr},
        // The map's requests name what the map offers.
        {"a trip beside a fast-travel location", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_fast_travel>([&](auto& trip) {
                 trip.destination = checks_world::travel_point();
                 // 1.5 m off is too far to count as the location; the margin is about 1 m.
                 trip.destination.x += 1.5;
             });
         },
         "target"},
        {"a trip to the open sea", checks_player,
         [](const checks_world& w) {
             return checks_made<c_client_to_server_request_fast_travel>(
                 [&](auto& trip) { trip.destination = w.ahead(2000.0); });
         },
         "target"},
        {"a vehicle the map does not list recalled", checks_authorised,
         [](const checks_world&) {
             // The sender is authorised, so the rights rule is satisfied and the id that no listed
             // vehicle has is what gets refused.
             return checks_made<c_client_to_server_request_teleport_vehicle>(
                 [&](auto& recall) { recall.vehicle_id = 0x7fffffffu; });
         },
         "target"},
        {"a map vehicle pressed", checks_player,
         [](const checks_world& w) {
             // The boat counts as listed because the fixture gives its spawn record a workbench
             // name; without that name this row would not test what it says.
             return checks_made<c_client_to_server_request_map_vehicle_pressed>(
                 [&](auto& press) { press.vehicle_id = w.boat_id(); });
         },
         nullptr},
        {"a vehicle the map does not list pressed", checks_player,
         [](const checks_world&) {
             return checks_made<c_client_to_server_request_map_vehicle_pressed>(
                 [&](auto& press) { press.vehicle_id = 0x7fffffffu; });
         },
         "target"},
    };
}

// A number of a request that a check holds to a range: the values just inside each end and
// those just outside (NaN among them where the number is real).
struct checks_bound
{
    const char* what;
    checks_sender sender;
    // The request with the bounded number set to the value.
    std::function<std::unique_ptr<c_client_to_server_request>(const checks_world&, double)> make;
    // Values are doubles so that one list type serves every field. The request builder narrows
    // them to the field's own type, float or an integer of 8 or 32 bits, all of which a double
    // holds exactly.
    std::vector<double> inside;
    std::vector<double> outside;
    // The rule named when a value outside is refused.
    const char* rule;
    // Empty: a value inside is admitted. Otherwise the later rule that still refuses it (the
    // world holds no block the request could act on), which shows the bound let it pass.
    const char* inside_refused_for = nullptr;
};

// The next float towards infinity, which is the smallest step past a limit that a float field can
// carry. For 1.0 that is about 1.00000012. The result widens to double exactly, so the cast back
// to float in a row gives the same value.
double checks_above(float value)
{
    return double(std::nextafter(value, std::numeric_limits<float>::infinity()));
}

// The next float downwards. For 0.0 it is the tiniest negative number, about -1.4e-45, so a check
// that tolerated small negative values would be caught.
double checks_below(float value)
{
    return double(std::nextafter(value, -std::numeric_limits<float>::infinity()));
}

// A share of one (rain, fog, wind, sunrise, sunset): 0 to 1, both ends in.
const std::vector<double> checks_unit_inside = {0.0, 1.0};
// NaN belongs here because every ordered comparison with it is false: a check written as "below 0
// or above 1" would let it through.
const std::vector<double> checks_unit_outside = {checks_below(0.0f), checks_above(1.0f), checks_nan};

// Like `checks_made`, but the function also receives the world and the value under test. The
// returned function keeps its own copy of `fill`, because it is called long after the lambda
// passed in has gone.
template <typename request_t>
std::function<std::unique_ptr<c_client_to_server_request>(const checks_world&, double)> checks_with(
    std::function<void(request_t&, const checks_world&, double)> fill)
{
    return [fill](const checks_world& w, double value) {
        auto request = std::make_unique<request_t>();
        fill(*request, w, value);
        return std::unique_ptr<c_client_to_server_request>(std::move(request));
    };
}

// The rows vary one number and keep the others at 0.25, 0.75 and 60. A sunrise of 1.0 with a
// sunset of 0.75 is admitted, so no order between the two is required. Among the refused lengths
// is 4e9 minutes: it fits 32 unsigned bits but read as signed would be -294967296, which an upper
// limit alone would not stop.
std::unique_ptr<c_client_to_server_request> checks_daylight(float sunrise, float sunset, uint32_t minutes)
{
    return checks_made<c_client_to_server_request_set_daylight_hours>([&](auto& hours) {
        hours.sunrise = sunrise;
        hours.sunset = sunset;
        hours.day_length = minutes;
    });
}

std::vector<checks_bound> checks_bounds()
{
    using namespace journey_boat_layout;
    // Picks the field by number: 0 is rain, 1 is fog, anything else is wind. The number is
    // captured by value, since the inner function outlives this call. The two fields not chosen
    // keep their defaults.
    const auto weather = [](int field) {
        return checks_with<c_client_to_server_request_set_weather_parameters>([field](auto& weather, auto&, double v) {
            (field == 0 ? weather.rain : field == 1 ? weather.fog : weather.wind) = float(v);
        });
    };
    return {
        // Numbers.
        {"a repair's value", checks_player,
         checks_with<c_client_to_server_request_repair_vehicle>([](auto& repair, const checks_world& w, double v) {
             repair.vehicle_id = w.boat_id();
             repair.voxel_position = seat_at;
             repair.repair_position = w.deck;
             repair.value = uint32_t(v);
         }),
         {0.0, 2.0}, {3.0}, "number"},
        {"a keypad's value index", checks_player,
         checks_with<c_client_to_server_request_set_vehicle_button_float_input>(
             [](auto& keypad, const checks_world& w, double v) {
                 keypad.vehicle_id = w.boat_id();
                 keypad.voxel_position = seat_at;
                 keypad.value = 1.0f;
                 // The keypad request is aimed at a seat, so no value can make it succeed. An
                 // index of 1 passes the number rule and is refused later for its target; an index
                 // of 2 is refused by the number rule itself. The rule named in the log tells the
                 // two apart.
                 keypad.value_index = uint32_t(v);
             }),
         {0.0, 1.0}, {2.0}, "number", "target"},
        {"an appearance's bytes", checks_player,
         checks_with<c_client_to_server_request_leave_wardrobe>([](auto& wardrobe, auto&, double v) {
             // A whole appearance, padded: what follows it is not read.
             mm_document document(mm_document_binary, 1);
             character_appearance look;
             look.serialise(document, nullptr);
             document.to_buffer(wardrobe.outfit);
             // Resizing after writing sets the total length while the real appearance stays at the
             // front. At 65536 bytes it is admitted, and one byte more is refused for size.
             wardrobe.outfit.resize(uint32_t(v));
         }),
         {64.0 * 1024.0}, {64.0 * 1024.0 + 1.0}, "number"},
        {"an animal's kind", checks_admin,
         checks_with<c_client_to_server_request_debug_spawn_animal>([](auto& spawn, const checks_world& w, double v) {
             spawn.transform = w.at(10.0);
             spawn.scale = 1.0f;
             spawn.animal_kind = uint32_t(v);
         }),
         {0.0, 4.0}, {5.0}, "number"},
        {"an animal's scale", checks_admin,
         checks_with<c_client_to_server_request_debug_spawn_animal>([](auto& spawn, const checks_world& w, double v) {
             spawn.transform = w.at(10.0);
             // No upper or lower limit is tested here, just that an ordinary scale passes and NaN
             // does not.
             spawn.scale = float(v);
         }),
         {1.0}, {checks_nan}, "number"},
        {"a creature's kind", checks_admin,
         checks_with<c_client_to_server_request_spawn_creature>([](auto& spawn, const checks_world& w, double v) {
             spawn.transform = w.at(10.0);
             spawn.scale = 1.0f;
             // The ends come from creature_type_count, so this row follows the enumeration when
             // kinds are added.
             spawn.creature_kind = uint32_t(v);
         }),
         {0.0, double(creature_type_count - 1)}, {double(creature_type_count)}, "number"},
        {"a fish's type", checks_admin,
         checks_with<c_client_to_server_request_spawn_fish>([](auto& fish, const checks_world& w, double v) {
             fish.position = w.ahead(10.0);
             fish.fish_type = uint32_t(v);
         }),
         {0.0, double(fish_type_count - 1)}, {double(fish_type_count)}, "number"},
        {"rain", checks_admin, weather(0), checks_unit_inside, checks_unit_outside, "number"},
        {"fog", checks_admin, weather(1), checks_unit_inside, checks_unit_outside, "number"},
        {"wind", checks_admin, weather(2), checks_unit_inside, checks_unit_outside, "number"},
        {"the time of day", checks_admin,
         checks_with<c_client_to_server_request_set_time_of_day_percent>(
             [](auto& time, auto&, double v) { time.day_fraction = float(v); }),
         {0.0, checks_below(1.0f)}, {checks_below(0.0f), 1.0, checks_nan}, "number"},
        {"a revival's amount", checks_player,
         checks_with<c_client_to_server_request_recover_character>([](auto& recover, const checks_world& w, double v) {
             recover.character_id = w.survivor->id;
             // Both ends are included: 0 and 100 pass, while the nearest floats beyond them do
             // not.
             recover.health_factor_amount = float(v);
         }),
         {0.0, 100.0}, {checks_below(0.0f), checks_above(100.0f), checks_nan}, "number"},
        {"the wind's direction", checks_admin,
         checks_with<c_client_to_server_request_set_wind_direction>(
             [](auto& wind, auto&, double v) { wind.direction = float(v); }),
         {-double(std::numbers::pi_v<float>), double(std::numbers::pi_v<float>)},
         {checks_below(-std::numbers::pi_v<float>), checks_above(std::numbers::pi_v<float>), checks_nan}, "number"},
        {"the sunrise", checks_admin,
         [](const checks_world&, double v) { return checks_daylight(float(v), 0.75f, 60); }, checks_unit_inside,
         checks_unit_outside, "number"},
        {"the sunset", checks_admin,
         [](const checks_world&, double v) { return checks_daylight(0.25f, float(v), 60); }, checks_unit_inside,
         checks_unit_outside, "number"},
        {"a day's minutes", checks_admin,
         [](const checks_world&, double v) { return checks_daylight(0.25f, 0.75f, uint32_t(v)); }, {1.0, 120.0},
         {0.0, 121.0, 4e9}, "number"},
        {"a player's damage", checks_player,
         checks_with<c_client_to_server_request_damage_player>(
             [](auto& hurt, auto&, double v) { hurt.damage = float(v); }),
         {0.0, double(std::numeric_limits<float>::max())},
         {checks_below(0.0f), double(std::numeric_limits<float>::infinity()), checks_nan}, "number"},
        {"coal's resource kind", checks_player,
         checks_with<c_client_to_server_request_spawn_coal>([](auto& coal, const checks_world& w, double v) {
             // Kept 2 m from the sender so that the reach rule stays out of it and the resource
             // kind, 0 to 11, is what decides.
             coal.position = w.ahead(2.0);
             coal.resource_kind = uint32_t(v);
         }),
         {0.0, 11.0}, {12.0}, "number"},
        {"a reload's ticks", checks_player,
         checks_with<c_client_to_server_request_reload_handheld_equipment>(
             [](auto& reload, const checks_world& w, double v) {
                 reload.character_id = w.remote_record->id;
                 reload.reload_ticks = uint32_t(v);
             }),
         {0.0, 120.0}, {121.0}, "number"},
        {"an input axis's index", checks_player,
         checks_with<c_client_to_server_request_set_input_axis>(
             [](auto& axis, auto&, double v) { axis.axis_index = uint8_t(v); }),
         {0.0, double(c_input_state::axis_count - 1)}, {double(c_input_state::axis_count)}, "number"},
        {"an input axis's value", checks_player,
         checks_with<c_client_to_server_request_set_input_axis>(
             [](auto& axis, auto&, double v) { axis.axis_value = float(v); }),
         {-1.0, 1.0}, {checks_nan, double(std::numeric_limits<float>::infinity())}, "number"},
        {"an emote's index", checks_player,
         checks_with<c_client_to_server_request_play_emote_index>(
             [](auto& emote, auto&, double v) { emote.emote_index = uint32_t(v); }),
         {0.0, 8.0}, {9.0}, "number"},
        // Slots and item types.
        {"the active slot", checks_player,
         checks_with<c_client_to_server_request_set_active_inventory_slot>(
             [](auto& active, auto&, double v) { active.slot_index = uint32_t(v); }),
         {0.0, double(c_character_inventory::slot_count - 1)}, {double(c_character_inventory::slot_count)}, "item"},
        {"a slot emptied", checks_player,
         [](const checks_world&, double v) { return checks_sync(uint32_t(v), c_item_data::item_none); },
         {0.0, double(c_character_inventory::slot_count - 1)}, {double(c_character_inventory::slot_count)}, "item"},
        {"an empty slot dropped", checks_player,
         [](const checks_world& w, double v) { return checks_discard(w, uint32_t(v), c_item_data::item_none); },
         {0.0, double(c_character_inventory::slot_count - 1)}, {double(c_character_inventory::slot_count)}, "item"},
        {"an item type's sound", checks_player,
         checks_with<c_client_to_server_request_play_equipment_sfx>(
             [](auto& sound, auto&, double v) { sound.item_type = uint32_t(v); }),
         {0.0, double(c_item_data::item_count - 1)}, {double(c_item_data::item_count)}, "item"},
        // Counts and indices of targets.
        {"a seat's body index", checks_player,
         [](const checks_world& w, double v) { return checks_seat(w.remote_record->id, w.boat_id(), uint32_t(v), seat_at); },
         {0.0}, {1.0}, "target"},
        {"a rod's kept segments of three", checks_player,
         checks_with<c_client_to_server_request_unweld_drill_rods>([](auto& unweld, const checks_world& w, double v) {
             unweld.rod_id = w.rod_a->id;
             unweld.kept_segment_count = uint8_t(v);
             // Kept and split parts always add up to the rod's three segments. Keeping 1 splits
             // off 2 and is admitted, and so is the reverse. Keeping 0 or 3 leaves one part empty
             // and is refused, although the sum is still right.
             unweld.split_segment_count = uint8_t(3 - uint32_t(v));
         }),
         {1.0, 2.0}, {0.0, 3.0}, "target"},
        {"a trip's distance from a fast-travel location", checks_player,
         checks_with<c_client_to_server_request_fast_travel>([](auto& trip, auto&, double v) {
             trip.destination = checks_world::travel_point();
             // Moves the destination along x alone, so the value is the distance itself. The next
             // row does the same along z, on both sides of the point.
             trip.destination.x += v;
         }),
         {0.0, 0.999}, {1.001}, "target"},
        {"a trip's distance across the location", checks_player,
         checks_with<c_client_to_server_request_fast_travel>([](auto& trip, auto&, double v) {
             trip.destination = checks_world::travel_point();
             trip.destination.z += v;
         }),
         {-0.999, 0.999}, {-1.001, 1.001}, "target"},
        // Reach.
        {"a grenade's distance", checks_player,
         [](const checks_world& w, double v) { return checks_grenade(w, v); }, {0.0, 49.99}, {50.01},
         "reach"},
        {"a muzzle's distance from the shooter", checks_player,
         checks_with<c_client_to_server_request_spawn_projectile>([](auto& shot, auto&, double v) {
             // The muzzle is given relative to the shooter, so a value of 50.0 reaches the check
             // exactly. The grenade row adds its distance to the deck's x, where the sum may be
             // rounded, and it tries 49.99 and 50.01.
             shot.muzzle_position = {0.0, 0.0, v};
             shot.velocity = {0.0f, 0.0f, 600.0f};
             shot.shooter_peer_id = checks_remote_id;
         }),
         {0.0, 50.0}, {50.001}, "reach"},
    };
}

// A request of the kind that acts with the character its `field` names.
template <typename request_t>
std::function<std::unique_ptr<c_client_to_server_request>(uint32_t)> checks_acting(uint32_t request_t::*field)
{
    // The member pointer supplies both the request type and the field, so callers need no template
    // argument. Everything else in the request keeps its default; whatever other rules those
    // defaults might break, the refusal expected is the one for ownership.
    return [field](uint32_t id) {
        auto request = std::make_unique<request_t>();
        (*request).*field = id;
        return std::unique_ptr<c_client_to_server_request>(std::move(request));
    };
}

// The part of a log line that tells who was refused and why, for example "refused request 12 from
// peer 7 (number)" for a kind of 12. It names the remote peer, so it does not fit a refusal of the
// host's own. Vehicle spawns are logged as "refused message" and are matched by text of their own.
std::string checks_refusal(uint32_t kind, const char* rule)
{
    return "refused request " + std::to_string(kind) + " from peer " + std::to_string(checks_remote_id) + " (" +
           rule + ")";
}

// A request of each kind that carries real numbers, with one of them NaN. The numbers are
// checked first, so nothing else of the request needs to be sound.
struct checks_nan_row
{
    const char* what;
    // Takes no world, unlike the other tables: these requests need no valid ids or places, because
    // they should fall at the first rule.
    std::function<std::unique_ptr<c_client_to_server_request>()> make;
};

// Pairs a label with a builder that runs `fill` on a fresh request at each call.
template <typename request_t>
checks_nan_row checks_nan_in(const char* what, std::function<void(request_t&)> fill)
{
    return {what, [fill] { return checks_made<request_t>(fill); }};
}

// One row spoils one number of a kind, chosen from different shapes of data: a plain field, an
// element of an array, a component of a vector, an entry of a matrix, or a number inside an
// inventory item. A kind that gains real numbers needs a row here, since nothing lists them
// automatically.
std::vector<checks_nan_row> checks_nan_rows()
{
    using set_input = c_client_to_server_request_set_input;
    using pickup = c_client_to_server_request_pickup_movable_object;
    using repair = c_client_to_server_request_repair_vehicle;
    using button = c_client_to_server_request_use_vehicle_button;
    using keypad = c_client_to_server_request_set_vehicle_button_float_input;
    using ladder = c_client_to_server_request_detach_from_ladder;
    using travel = c_client_to_server_request_fast_travel;
    using spawn_vehicle = c_client_to_server_request_debug_spawn_vehicle;
    using spawn_character = c_client_to_server_request_debug_spawn_character;
    using spawn_creature = c_client_to_server_request_spawn_creature;
    using spawn_fish = c_client_to_server_request_spawn_fish;
    using authoritative = c_client_to_server_request_set_authoritative_transform;
    using vehicle_inventory = c_client_to_server_request_use_vehicle_inventory;
    using health = c_client_to_server_request_sync_character_health;
    using rogue_wave = c_client_to_server_request_spawn_rogue_wave;
    using whirlpool = c_client_to_server_request_spawn_whirlpool;
    using tornado = c_client_to_server_request_spawn_tornado;
    using meteor = c_client_to_server_request_spawn_meteor;
    using eruption = c_client_to_server_request_spawn_volcanic_eruption;
    using emp = c_client_to_server_request_spawn_emp;
    using sync_slot = c_client_to_server_request_sync_item_slot;
    using collect = c_client_to_server_request_collect_dynamic_item;
    using discard = c_client_to_server_request_discard_inventory_item;
    using use_equipment = c_client_to_server_request_on_use_inventory_equipment;
    using equipment_sound = c_client_to_server_request_play_equipment_sfx;
    using rope_hook = c_client_to_server_request_use_rope_hook;
    using ammo_belt = c_client_to_server_request_reload_ammo_belt;
    using coal_loaded = c_client_to_server_request_load_coal;
    using flare = c_client_to_server_request_launch_flare;
    using glowstick = c_client_to_server_request_launch_glowstick;
    using bomb = c_client_to_server_request_place_bomb;
    using projectile = c_client_to_server_request_spawn_projectile;
    using grenade = c_client_to_server_request_spawn_grenade;
    using coal_spawned = c_client_to_server_request_spawn_coal;
    using ray = c_client_to_server_request_damage_raycast;
    using move = c_client_to_server_request_set_input_move;
    using weld = c_client_to_server_request_weld_drill_rods;
    // A local copy, which the lambdas below capture by value, so they stay valid after this
    // function has returned.
    const float nan = checks_nan;
    return {
        checks_nan_in<set_input>("an input axis", [=](auto& r) { r.input.axis_values[3] = nan; }),
        checks_nan_in<set_input>("an input's view", [=](auto& r) { r.input.view_angles.y = nan; }),
        checks_nan_in<pickup>("a hold point", [=](auto& r) { r.hold_point.x = nan; }),
        checks_nan_in<repair>("a repair's place", [=](auto& r) { r.repair_position.y = nan; }),
        checks_nan_in<button>("a press point", [=](auto& r) { r.press_point.z = nan; }),
        checks_nan_in<keypad>("a keypad's value", [=](auto& r) { r.value = nan; }),
        checks_nan_in<ladder>("a ladder's leave velocity", [=](auto& r) { r.leave_velocity.y = nan; }),
        checks_nan_in<travel>("a trip's destination", [=](auto& r) { r.destination.z = nan; }),
        checks_nan_in<spawn_vehicle>("a developer vehicle's place", [=](auto& r) { r.transform.m[12] = nan; }),
        checks_nan_in<spawn_character>("a developer character's facing", [=](auto& r) { r.orientation.x = nan; }),
        checks_nan_in<spawn_creature>("a creature's scale", [=](auto& r) { r.scale = nan; }),
        checks_nan_in<spawn_fish>("a fish's value", [=](auto& r) { r.value = nan; }),
        checks_nan_in<authoritative>("a player's reported place", [=](auto& r) { r.world_position.x = nan; }),
        checks_nan_in<vehicle_inventory>("an item handed to a vehicle", [=](auto& r) { r.item.oxygen = nan; }),
        checks_nan_in<health>("a character's temperature", [=](auto& r) { r.temperature = nan; }),
        checks_nan_in<rogue_wave>("a wave's magnitude", [=](auto& r) { r.magnitude = nan; }),
        checks_nan_in<whirlpool>("a whirlpool's place", [=](auto& r) { r.position.x = nan; }),
        checks_nan_in<tornado>("a tornado's place", [=](auto& r) { r.position.z = nan; }),
        checks_nan_in<meteor>("a meteor's magnitude", [=](auto& r) { r.magnitude = nan; }),
        checks_nan_in<eruption>("an eruption's place", [=](auto& r) { r.position.x = nan; }),
        checks_nan_in<emp>("an EMP's outer radius", [=](auto& r) { r.outer_radius = nan; }),
        checks_nan_in<sync_slot>("a slot's item", [=](auto& r) { r.item.oxygen = nan; }),
        checks_nan_in<collect>("an item picked up beside the selected one", [=](auto& r) { r.selected_item.oxygen = nan; }),
        checks_nan_in<discard>("a dropped item's motion", [=](auto& r) { r.motion.x = nan; }),
        checks_nan_in<use_equipment>("an equipment's use", [=](auto& r) { r.use_value.y = nan; }),
        checks_nan_in<equipment_sound>("an equipment sound's pitch", [=](auto& r) { r.pitch = nan; }),
        checks_nan_in<rope_hook>("a rope hook's item", [=](auto& r) { r.item.oxygen = nan; }),
        checks_nan_in<ammo_belt>("an ammunition belt's item", [=](auto& r) { r.item.oxygen = nan; }),
        checks_nan_in<coal_loaded>("coal loaded", [=](auto& r) { r.item.oxygen = nan; }),
        checks_nan_in<flare>("a flare's velocity", [=](auto& r) { r.velocity.y = nan; }),
        checks_nan_in<glowstick>("a glowstick's velocity", [=](auto& r) { r.velocity.x = nan; }),
        checks_nan_in<bomb>("a bomb's place", [=](auto& r) { r.transform.m[13] = nan; }),
        checks_nan_in<projectile>("a shot's velocity", [=](auto& r) { r.velocity.z = nan; }),
        checks_nan_in<grenade>("a grenade's velocity", [=](auto& r) { r.velocity.y = nan; }),
        checks_nan_in<coal_spawned>("coal's velocity", [=](auto& r) { r.velocity.x = nan; }),
        checks_nan_in<ray>("a damage ray's end", [=](auto& r) { r.ray_end.y = nan; }),
        checks_nan_in<move>("a move", [=](auto& r) { r.move.x = nan; }),
        checks_nan_in<weld>("a weld's place", [=](auto& r) { r.weld_transform.m[14] = nan; }),
    };
}

// Admitted with no log line when `refused_for` is empty; else refused with one line past
// the `lines` there were that names the rule.
void checks_expect_admission(e_request_admission admission, const test_kept_log& log, size_t lines, uint32_t kind,
                             const char* refused_for)
{
    // An admitted request must also be silent, so the number of log lines has to be unchanged.
    if (refused_for == nullptr)
    {
        EXPECT_EQ(admission, request_admitted);
        EXPECT_EQ(log.lines.size(), lines);
        return;
    }
    EXPECT_EQ(admission, request_refused);
    // Exactly one new line: none would hide the refusal and two would mean it was reported twice.
    // Being an ASSERT, it leaves this function when the line is missing, so the last line is not
    // read from a list that may be empty.
    ASSERT_EQ(log.lines.size(), lines + 1);
    EXPECT_NE(log.lines.back().find(checks_refusal(kind, refused_for)), std::string::npos) << log.lines.back();
}

// Made once: the records stay in the shared world.
checks_world& checks_shared_world()
{
    // Kept by a pointer that is not deleted, so the world is not destroyed at exit. The first
    // caller makes it, and both fixtures in this file then get the same one, whatever order the
    // tests run in.
    static checks_world* made = new checks_world();
    return *made;
}

class host_request_checks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared world may have to be made here, which is why waking is asserted next, before
        // a record is used.
        shared = &checks_shared_world();
        ASSERT_TRUE(shared->session.awake) << "the character or the boat never woke";
        for (const dynamic_object_data* record : {shared->host_record, shared->remote_record, shared->survivor,
                                                  shared->creature, shared->loot, shared->dropped_item, shared->rod_a,
                                                  shared->rod_b})
            ASSERT_NE(record, nullptr);
        // The settings are copied whole before the first change, so a test may alter any of them
        // and teardown still restores them all.
        kept_settings = game_settings_get();
        game_settings_get_game_mode_settings().creative_menu = false;
        // The creative menu rows compare a request with this value, sending its opposite or the
        // same, so the lock must be on for the forged one to be a lifting.
        game_settings_get_game_mode_settings().host_lock = true;
        game_settings_get_game_mode_settings().vehicle_spawning = true;
        game_settings_get_game_mode_settings().dev_goto = false;
        game_settings_get_difficulty_settings().teleport_vehicle = true;
        game_settings_get_difficulty_settings().fast_travel = true;
        // Each test starts from the same tick. Going back is harmless to the checks because they
        // are made anew for each test and remember nothing from later ticks.
        api().network_tick = 1000;
        // The boat counts as made at a workbench, as the map lists it.
        boat_spawn = world().vehicle_spawns.find(shared->boat_id());
        ASSERT_NE(boat_spawn, nullptr);
        // The old name is saved before it is overwritten, as the spawn record belongs to the
        // shared world and outlives this test.
        kept_edit_grid = boat_spawn->edit_grid_id;
        boat_spawn->edit_grid_id = mm_string("hangar");
    }

    void TearDown() override
    {
        // Null when setup stopped at an assertion before finding the record; teardown runs in that
        // case too.
        if (boat_spawn != nullptr)
            boat_spawn->edit_grid_id = kept_edit_grid;
        game_settings_get() = kept_settings;
    }

    mm_network_api& api() const { return *shared->session.journey->session; }
    c_scene& world() const { return shared->session.world(); }

    // The sending peer as the row wants it; put back by `reset_sender`.
    c_network_peer& sender_as(checks_sender sender)
    {
        // Both flags, the state and the position are set anew on every call, so nothing of the
        // previous row lingers. A test that wants another position must therefore set it after
        // this call.
        c_network_peer& remote = *shared->remote;
        remote.is_admin = sender == checks_admin;
        remote.is_authorised = sender == checks_authorised;
        remote.state = sender == checks_joining ? network_peer_state_accepted : network_peer_state_joined;
        remote.position = shared->deck;
        // 300 m along x from the deck, six times the 50 m reach, so the exact place of a block on
        // the boat makes no difference.
        if (sender == checks_far_player)
            remote.position.x += checks_far;
        // For the host's row the remote peer is still reset, but the peer returned is the host's
        // own, which is left as the session made it.
        return sender == checks_host ? *shared->session.journey->player_peer : remote;
    }

    // `index` is the request's position within its message. It matters for the message size limit
    // and otherwise can stay 0.
    e_request_admission admit(c_network_peer& sender, const c_client_to_server_request& request, uint32_t index = 0)
    {
        return checks.admit(api(), sender, request, index, world());
    }

    // Time moves when a test says so. Requests admitted between two calls count as sent in the
    // same tick, which the slot and budget tests depend on.
    void next_tick(uint32_t ticks = 1) { api().network_tick += ticks; }

    void expect_admission(c_network_peer& sender, const c_client_to_server_request& request, const char* refused_for)
    {
        // Counted before the request is judged. The log is passed by reference, so the comparison
        // inside sees the line the refusal has added.
        const size_t lines = log.lines.size();
        checks_expect_admission(admit(sender, request), log, lines, request.kind, refused_for);
    }

    // A new object per test, so budgets, slot changes, held answers and log windows do not leak
    // from one test into the next.
    c_host_request_checks checks;
    test_kept_log log;
    checks_world* shared = nullptr;

private:
    game_settings kept_settings;
    c_vehicle_spawn_record* boat_spawn = nullptr;
    mm_string kept_edit_grid;
};

} // namespace

TEST_F(host_request_checks, each_rule_refuses_the_forged_request_once_and_admits_the_honest_one)
{
    for (const checks_row& row : checks_rows())
    {
        SCOPED_TRACE(row.what);
        // Without this step the rows would share a tick, and the slot changes, budgets and log
        // limit of earlier rows could decide later ones.
        next_tick(checks_row_ticks);
        c_network_peer& sender = sender_as(row.sender);
        expect_admission(sender, *row.make(*shared), row.refused_for);
    }
}

TEST_F(host_request_checks, each_bound_admits_the_values_at_its_ends_and_refuses_those_just_past_them)
{
    for (const checks_bound& bound : checks_bounds())
    {
        SCOPED_TRACE(bound.what);
        // The values inside come first, then those outside. Both go through the same sender and
        // builder, so the value is all that separates an admission from a refusal.
        for (const bool inside : {true, false})
            for (double value : inside ? bound.inside : bound.outside)
            {
                SCOPED_TRACE(testing::Message() << (inside ? "inside: " : "outside: ") << value);
                next_tick(checks_row_ticks);
                c_network_peer& sender = sender_as(bound.sender);
                // For a value inside, the expected rule is usually none; where a later rule must
                // still refuse it, that rule's name proves the bound itself was passed.
                expect_admission(sender, *bound.make(*shared, value), inside ? bound.inside_refused_for : bound.rule);
            }
    }
}

TEST_F(host_request_checks, a_nan_in_any_real_number_of_a_request_is_refused)
{
    for (const checks_nan_row& row : checks_nan_rows())
    {
        SCOPED_TRACE(row.what);
        next_tick(checks_row_ticks);
        // An admin is held to the number rule like anyone else, so one sender serves all the rows.
        c_network_peer& sender = sender_as(checks_admin);
        expect_admission(sender, *row.make(), "number");
    }
}

// Every kind that names the character it acts with: naming another's is refused.
TEST_F(host_request_checks, each_kind_acting_with_a_character_refuses_another_players)
{
    // Lists the acting field of each kind, which goes by different names: the carrier when
    // carrying, the first character when following. A new kind that acts with a character needs an
    // entry here.
    const std::pair<const char*, std::function<std::unique_ptr<c_client_to_server_request>(uint32_t)>> kinds[] = {
        {"an object picked up", checks_acting(&c_client_to_server_request_pickup_movable_object::character_id)},
        {"a seat taken", checks_acting(&c_client_to_server_request_attach_character_to_seat::character_id)},
        {"a seat left", checks_acting(&c_client_to_server_request_detach_character_from_seat::character_id)},
        {"a ladder taken", checks_acting(&c_client_to_server_request_attach_to_ladder::character_id)},
        {"a ladder left", checks_acting(&c_client_to_server_request_detach_from_ladder::character_id)},
        {"a character carried", checks_acting(&c_client_to_server_request_attach_character_to_character::carrier_id)},
        {"a character followed",
         checks_acting(&c_client_to_server_request_character_follow_character::first_character_id)},
        {"health told", checks_acting(&c_client_to_server_request_sync_character_health::character_id)},
        {"an item dropped", checks_acting(&c_client_to_server_request_discard_inventory_item::character_id)},
        {"a weapon reloaded", checks_acting(&c_client_to_server_request_reload_handheld_equipment::character_id)},
        {"a creature petted", checks_acting(&c_client_to_server_request_pet_creature::character_id)},
    };
    c_network_peer& sender = sender_as(checks_player);
    for (const auto& [what, make] : kinds)
    {
        SCOPED_TRACE(what);
        next_tick(checks_row_ticks);
        // Names the character of the host's player, where the table above uses a survivor, so both
        // another player's character and one the host runs are covered.
        expect_admission(sender, *make(shared->host_record->id), "own character");
    }
}

TEST_F(host_request_checks, a_player_seats_the_character_it_carries_and_carries_a_player_who_is_down)
{
    c_network_peer& sender = sender_as(checks_player);
    dynamic_object_data& remote = *shared->remote_record;
    // Both the id and the attached flag describe carrying. With them set, the sender may seat the
    // survivor, a request the table refuses for "own character" when nothing is carried.
    remote.attach_state.carrying_object.scene_object_id = shared->survivor->id;
    remote.attach_state.carrying_object.is_attached = true;
    EXPECT_EQ(admit(sender, *checks_seat(shared->survivor->id, shared->boat_id(), 0, journey_boat_layout::seat_at)),
              request_admitted);
    // The record is shared with the other tests, so the carrying state is cleared as soon as it
    // has served.
    remote.attach_state.carrying_object = c_scene_object_attachment();

    c_client_to_server_request_attach_character_to_character carry;
    carry.carrier_id = remote.id;
    carry.carried_id = shared->host_record->id;
    const float health = shared->host_record->pseudo_health;
    // Zero health makes the player count as down. The old value is kept, since this is the host's
    // real character in the shared session.
    shared->host_record->pseudo_health = 0.0f;
    const mm_vec3_f64 host_at = math_mat4_f64_translation(shared->host_record->transform);
    // The sender is moved to the carried player so that distance cannot refuse the request.
    sender.position = host_at;
    EXPECT_EQ(admit(sender, carry), request_admitted);
    shared->host_record->pseudo_health = health;
    // The same request from the same place, with health the one thing changed back. The refusal
    // shows that it was the zero health that allowed the carrying.
    EXPECT_EQ(admit(sender, carry), request_refused);
}

// The checks remember what admitted requests of this tick did to a slot, on top of what the record
// holds. Slot 5 goes from empty to rope and back to empty without the record being touched, and
// each drop is judged against the state at that moment.
TEST_F(host_request_checks, a_slot_changed_earlier_in_the_tick_is_what_a_later_request_must_match)
{
    c_network_peer& sender = sender_as(checks_player);
    next_tick(checks_row_ticks);
    // Slot 5 is empty: a rope dropped from it is made up.
    EXPECT_EQ(admit(sender, *checks_discard(*shared, 5, c_item_data::item_equipment_rope)), request_refused);
    // A rope put in it (a hook's line handed back) and dropped in the same message.
    EXPECT_EQ(admit(sender, *checks_sync(5, c_item_data::item_equipment_rope), 0), request_admitted);
    // Admitted although the record's slot 5 is still empty: the rope reported just before, at
    // index 0, is what this drop is matched with.
    EXPECT_EQ(admit(sender, *checks_discard(*shared, 5, c_item_data::item_equipment_rope), 1), request_admitted);
    // Dropped, the slot is empty again for the rest of the tick.
    EXPECT_EQ(admit(sender, *checks_discard(*shared, 5, c_item_data::item_equipment_rope), 2), request_refused);
    // Next tick the slot is what the record holds.
    next_tick();
    EXPECT_EQ(admit(sender, *checks_discard(*shared, 5, c_item_data::item_equipment_rope)), request_refused);
}

TEST_F(host_request_checks, budgets_bound_a_message_and_the_objects_a_peer_makes)
{
    c_network_peer& sender = sender_as(checks_player);
    c_client_to_server_request_play_emote_index emote;
    // Indices start at 0, so the last one admitted is the limit less one. The limit itself, as an
    // index, is already one request too many.
    EXPECT_EQ(admit(sender, emote, c_host_request_checks::max_requests_per_message - 1), request_admitted);
    EXPECT_EQ(admit(sender, emote, c_host_request_checks::max_requests_per_message), request_refused);
    EXPECT_EQ(log.count(checks_refusal(emote.kind, "message size")), 1u);

    // Starts with a fresh budget, so the count of grenades below begins at zero.
    next_tick(checks_row_ticks);
    const auto grenade = checks_grenade(*shared, 2.0);
    // Thirty objects may be made in one tick. ASSERT stops at the first one refused, and the
    // message gives its number counted from 1.
    for (uint32_t i = 0; i < 30; ++i)
        ASSERT_EQ(admit(sender, *grenade, i), request_admitted) << "grenade " << i + 1;
    EXPECT_EQ(admit(sender, *grenade, 30), request_refused);
    // The refusal names the budget, which tells it apart from one for the message size, since
    // index 30 could otherwise be suspected.
    EXPECT_EQ(log.count(checks_refusal(grenade->kind, "budget")), 1u);
    // A vehicle spawned draws on the same budget, even an admin's.
    c_network_message_client_to_server_request_spawn_vehicle spawn;
    // 5 m from the sender, with an admin's rights, so the spent budget is the reason left for
    // refusing the vehicle.
    spawn.transform = shared->at(5.0);
    EXPECT_EQ(checks.admit(api(), sender_as(checks_admin), spawn, world()), request_refused);
    EXPECT_EQ(log.count("refused message 14 from peer 7 (budget)"), 1u);
    // The admin and the player are the same peer with different flags, so this call changes
    // `sender` back; its result is not needed.
    sender_as(checks_player);
    // The budget refills with time. Five ticks after it ran out nothing can be made; one tick
    // later, at six, exactly one grenade is admitted and the next is refused again.
    next_tick(5);
    EXPECT_EQ(admit(sender, *grenade), request_refused);
    next_tick();
    EXPECT_EQ(admit(sender, *grenade), request_admitted);
    EXPECT_EQ(admit(sender, *grenade), request_refused);
}

TEST_F(host_request_checks, a_vehicle_asked_about_again_too_soon_is_answered_when_due)
{
    c_network_peer& sender = sender_as(checks_player);
    const auto state = checks_vehicle_state(shared->boat_id());
    // Well clear of earlier ticks, so the first question is answered at once.
    next_tick(checks_row_ticks * 2);
    EXPECT_EQ(admit(sender, *state), request_admitted);
    next_tick(10);
    // Ten ticks after an answer is too soon, so the question is held: neither refused nor
    // admitted, but answered later by `take_due_answers`.
    EXPECT_EQ(admit(sender, *state), request_held);
    EXPECT_EQ(admit(sender, *state), request_held) << "asked three times, answered twice";
    // The tick of the first, admitted question. The waiting time runs from there and not from the
    // held ones, ten ticks later.
    const uint32_t asked = api().network_tick - 10;

    mm_queue<host_request_held_answer> due;
    // One tick before the answer is due the queue must stay empty; at the due tick it comes.
    // Together the two calls pin the exact tick.
    checks.take_due_answers(asked + c_host_request_checks::vehicle_answer_ticks - 1, due);
    EXPECT_TRUE(due.empty());
    checks.take_due_answers(asked + c_host_request_checks::vehicle_answer_ticks, due);
    // The question was held twice but is answered once, so repeated questions about a vehicle
    // merge into one held answer.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due.get(0).peer_id, checks_remote_id);
    EXPECT_EQ(due.get(0).kind, state->kind);
    EXPECT_EQ(due.get(0).vehicle_id, shared->boat_id());
    // Emptied by the test so that the next call shows only what it adds itself.
    due.clear();
    checks.take_due_answers(asked + 3 * c_host_request_checks::vehicle_answer_ticks, due);
    EXPECT_TRUE(due.empty()) << "an answer is given once";
    EXPECT_TRUE(log.lines.empty()) << "a held question is no refusal";
}

TEST_F(host_request_checks, a_peer_that_left_is_forgotten_with_its_held_answers)
{
    c_network_peer& sender = sender_as(checks_player);
    const auto state = checks_vehicle_state(shared->boat_id());
    next_tick(checks_row_ticks * 2);
    EXPECT_EQ(admit(sender, *state), request_admitted);
    next_tick(10);
    // Makes sure there is a held answer to forget; without it the empty queue below would prove
    // nothing.
    EXPECT_EQ(admit(sender, *state), request_held);

    checks.forget_peer(checks_remote_id);
    mm_queue<host_request_held_answer> due;
    // Far past the tick at which the held answer would have been due, so an empty queue means it
    // was dropped and not merely still waiting.
    checks.take_due_answers(api().network_tick + 3 * c_host_request_checks::vehicle_answer_ticks, due);
    EXPECT_TRUE(due.empty()) << "no answer goes to a peer that left";
    // One who takes the peer id next starts afresh: nothing it asks waits on the last one's questions.
    EXPECT_EQ(admit(sender, *state), request_admitted);
}

TEST_F(host_request_checks, a_flood_of_refusals_logs_ten_lines_a_period)
{
    c_network_peer& sender = sender_as(checks_player);
    c_client_to_server_request_set_input_axis axis;
    // Past the last axis, so each of these requests is refused by the number rule.
    axis.axis_index = 9;
    next_tick(checks_row_ticks);
    // 60 ticks of 20 requests make 1200 refusals, of which ten may be logged. The verdict is
    // checked each time, since the limit is on the log lines and not on the refusing.
    for (uint32_t tick = 0; tick < 60; ++tick)
    {
        for (uint32_t i = 0; i < 20; ++i)
            EXPECT_EQ(admit(sender, axis, i), request_refused);
        next_tick();
    }
    EXPECT_EQ(log.count("from peer 7"), 10u);
    // The loop has moved the tick 60 past the first refusal, so a new period begins and this
    // refusal is logged again, as the eleventh line.
    EXPECT_EQ(admit(sender, axis), request_refused);
    EXPECT_EQ(log.count("from peer 7"), 11u);
}

TEST_F(host_request_checks, a_burning_body_is_put_out_from_beside_it_and_a_burnt_out_one_from_anywhere)
{
    c_scene_vehicle_body& body = *shared->session.journey->boat_body();
    mm_aabb_f64 bounds;
    // The bounds are in the body's own frame, so the points below have to be turned into world
    // positions before a peer can stand there.
    ASSERT_TRUE(body.get_local_bounds(bounds));
    // Ahead of the bow (the body's +z), so many metres from the body's bounds: the boat is 5 m
    // long, so 48 m off the bow is more than 50 m from its middle.
    auto off_the_bow = [&](double metres) {
        // Centred across the width and height, so the distance to the bounds is measured along z
        // alone and equals `metres`.
        const mm_vec3_f64 local{(bounds.min.x + bounds.max.x) / 2.0, (bounds.min.y + bounds.max.y) / 2.0,
                                bounds.max.z + metres};
        // The conversion takes voxel coordinates, four to a metre: 48 m beyond the bow adds 192
        // voxels.
        return body_voxel_world_point(&body, {local.x * 4.0, local.y * 4.0, local.z * 4.0});
    };
    // Puts the fire out however the test ends. An ASSERT returns early, and the boat is shared, so
    // fires left behind would reach other tests.
    struct put_out_after
    {
        c_scene_vehicle_body& body;
        ~put_out_after() { body.clear_fires(); }
    } kept_clean{body};
    body.fires.ignite_component(body.hull, *body.components.get(0));
    // Without a burning component the refusals below could not happen, so the fire itself is
    // checked first.
    ASSERT_GT(body.fires.count(), 0u);

    c_client_to_server_request_extinguish_vehicle_body_fire request;
    request.vehicle_id = shared->boat_id();
    request.body_id = body.unique_id;
    // `burning` tells whether the fire is still there when the request comes, and `admitted` what
    // the host should answer.
    struct fire_case
    {
        const char* what;
        bool burning;
        uint32_t vehicle_id;
        double metres_off_the_bow;
        bool admitted;
    };
    const double far = checks_far;
    // The two rows at 48 m and 52 m sit on either side of the 50 m reach. Measured from the boat's
    // middle, the first would be about 50.5 m away and refused, so it shows that the distance is
    // taken from the bounds. Once there is no fire, or no such vehicle, distance no longer
    // matters.
    const fire_case cases[] = {
        {"burning, asked from 48 m off its bow", true, request.vehicle_id, 48.0, true},
        {"burning, asked from 52 m off its bow", true, request.vehicle_id, 52.0, false},
        {"burning, asked from afar", true, request.vehicle_id, far, false},
        // Peers the host's answer put out ask too, wherever they are.
        {"put out here, asked from afar", false, request.vehicle_id, far, true},
        {"a vehicle the host has not loaded, asked from afar", false, 0xFFFFFFu, far, true},
    };
    for (const fire_case& row : cases)
    {
        SCOPED_TRACE(row.what);
        // Fires are put out and not lit again, so the burning rows must come before the others in
        // the table.
        if (!row.burning)
            body.clear_fires();
        next_tick(checks_row_ticks);
        c_network_peer& sender = sender_as(checks_player);
        // Set after `sender_as`, which has just placed the peer on the deck.
        sender.position = off_the_bow(row.metres_off_the_bow);
        request.vehicle_id = row.vehicle_id;
        const size_t lines = log.lines.size();
        EXPECT_EQ(admit(sender, request), row.admitted ? request_admitted : request_refused);
        // ASSERT, so that the last line is read below only when a new one has really been added.
        ASSERT_EQ(log.lines.size(), lines + (row.admitted ? 0 : 1));
        if (!row.admitted)
        {
            EXPECT_NE(log.lines.back().find(checks_refusal(request.kind, "reach")), std::string::npos)
                << log.lines.back();
        }
    }
}

TEST_F(host_request_checks, a_vehicle_from_the_editor_needs_the_right_to_spawn_and_the_workbench_at_hand)
{
    c_network_message_client_to_server_request_spawn_vehicle spawn;
    spawn.transform = shared->at(5.0);
    spawn.edit_grid_id = mm_string("hangar");
    struct spawn_case
    {
        const char* what;
        checks_sender sender;
        // Decides whether the message names a workbench. With a name the spawn is judged by
        // authorisation and reach; without one it is a developer's spawn, which a plain player may
        // not make and an admin may make 5000 m away.
        bool from_workbench;
        double metres;
        const char* refused_for;
    };
    // Reach is 50 m here too: 49.99 is admitted and 50.01 refused for the same authorised sender.
    const spawn_case cases[] = {
        {"unauthorised at a workbench", checks_player, true, 5.0, "rights"},
        {"authorised at a workbench", checks_authorised, true, 5.0, nullptr},
        {"authorised far from the workbench", checks_authorised, true, 80.0, "reach"},
        {"authorised at the edge of reach", checks_authorised, true, 49.99, nullptr},
        {"authorised just past the edge of reach", checks_authorised, true, 50.01, "reach"},
        {"a player's developer spawn", checks_player, false, 5.0, "rights"},
        {"an admin's developer spawn anywhere", checks_admin, false, 5000.0, nullptr},
    };
    for (const spawn_case& row : cases)
    {
        SCOPED_TRACE(row.what);
        next_tick(checks_row_ticks);
        c_network_peer& sender = sender_as(row.sender);
        spawn.edit_grid_id = mm_string(row.from_workbench ? "hangar" : "");
        spawn.transform = shared->at(row.metres);
        const size_t lines = log.lines.size();
        // A vehicle spawn is a message of its own and not one of the character or world requests,
        // so it goes through another overload that takes no request index.
        const e_request_admission admission = checks.admit(api(), sender, spawn, world());
        EXPECT_EQ(admission, row.refused_for == nullptr ? request_admitted : request_refused);
        EXPECT_EQ(log.lines.size(), lines + (row.refused_for == nullptr ? 0 : 1));
        // The count above is an EXPECT and does not stop the test, so an empty log is ruled out
        // before its last line is read.
        if (row.refused_for != nullptr && !log.lines.empty())
        {
            EXPECT_NE(log.lines.back().find(std::string("refused message 14 from peer 7 (") + row.refused_for),
                      std::string::npos)
                << log.lines.back();
        }
    }
    // Back to a spawn that would be admitted, so that the component counts below are what is
    // judged.
    spawn.edit_grid_id = mm_string("hangar");
    spawn.transform = shared->at(5.0);
    c_network_peer& sender = sender_as(checks_authorised);
    // The handler charges count × value in 32 bits: counts that wrap it are made up.
    const component_definition* seat = shared->session.journey->boat_seat()->definition;
    // With a seat value of 2, for example, 4294967295 × 2 wraps in 32 bits to 4294967294, which
    // read as signed is -2: a charge that would pay the buyer.
    spawn.component_counts.push_back({seat->name, 0xffffffffu});
    next_tick(checks_row_ticks);
    EXPECT_EQ(checks.admit(api(), sender, spawn, world()), request_refused);
    EXPECT_NE(log.lines.back().find("refused message 14 from peer 7 (number)"), std::string::npos);
    // An ordinary count of the same component is admitted, so the refusal above was due to the
    // size of the count and not to the component.
    spawn.component_counts.get(0).count = 40;
    EXPECT_EQ(checks.admit(api(), sender, spawn, world()), request_admitted);
    // The most the charge may come to is the largest 32-bit signed number.
    ASSERT_GT(seat->value, 1u);
    // Integer division gives the largest count whose charge still fits. For a value of 10 that is
    // 214748364, a charge of 2147483640, just under the limit of 2147483647.
    spawn.component_counts.get(0).count = uint32_t(std::numeric_limits<int32_t>::max() / seat->value);
    next_tick(checks_row_ticks);
    EXPECT_EQ(checks.admit(api(), sender, spawn, world()), request_admitted);
    // One more component takes the charge past the limit: in the same example to 2147483650.
    ++spawn.component_counts.get(0).count;
    EXPECT_EQ(checks.admit(api(), sender, spawn, world()), request_refused);
    // The count goes back to one admitted before, so the infinite coordinate set next is the cause
    // of the refusal.
    spawn.component_counts.get(0).count = 40;
    spawn.edit_grid_position.x = std::numeric_limits<double>::infinity();
    EXPECT_EQ(checks.admit(api(), sender, spawn, world()), request_refused);
}

// A vehicle inventory beside the deck, as the session spawns one.
class host_request_inventory_checks : public session_seated_world_test
{
};

// An empty hand takes out what the box holds and an item of the box's class goes in; coal,
// vehicle ammunition and an item of another class do not, each held in the slot it names.
TEST_F(host_request_inventory_checks, a_vehicle_inventory_takes_only_what_it_is_offered_for)
{
    // The box used for the table of items; the boxes at the corners are used after it.
    constexpr mm_vec3_s32 box_at{0, 0, 0};
    // Boxes at the two far corners a body's blocks may take: a block on its edge is found.
    constexpr mm_vec3_s32 corners[] = {{-255, -255, -255}, {255, 255, 255}};
    ASSERT_NE(spawn_blocks({"inventory_small"}, {{"inventory_small", box_at},
                                                 {"inventory_small", corners[0]},
                                                 {"inventory_small", corners[1]}}),
              nullptr);
    const uint32_t large = c_item_data::item_equipment_fire_extinguisher;
    // Guards the last case: if the extinguisher were of the box's class, it would be accepted and
    // the row would no longer test another class.
    ASSERT_NE(c_item_data::get(large).item_class, definition("inventory_small")->inventory_class);
    // Lends its remote peer and that peer's record. The vehicle, its id, the deck and the network
    // come from this fixture's own base.
    checks_world& w = checks_shared_world();
    c_network_peer& sender = *w.remote;
    sender.is_admin = false;
    sender.is_authorised = false;
    // This fixture has no `sender_as`, so the flags and the place are set by hand.
    sender.position = deck;
    // A reference into the shared record, so each case can change what the player holds; the copy
    // below restores it.
    c_inventory_item& slot = w.remote_record->inventory_data.slots[5];
    const c_inventory_item kept = slot;
    c_host_request_checks checks;
    test_kept_log log;
    struct offered_case
    {
        const char* what;
        uint32_t item;
        const char* refused_for;
    };
    const offered_case cases[] = {
        {"an empty hand", c_item_data::item_none, nullptr},
        {"small equipment", c_item_data::item_equipment_flashlight, nullptr},
        {"coal", c_item_data::item_equipment_coal, "item"},
        {"vehicle ammunition", c_item_data::item_vehicle_ammo_first, "item"},
        {"large equipment", large, "item"},
    };
    for (const offered_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        network().network_tick += checks_row_ticks;
        // The record's slot and the item in the request are given the same type. A mismatch
        // between them would be refused under the same rule name and hide whether the box accepts
        // the item.
        slot = c_inventory_item(c.item);
        c_client_to_server_request_use_vehicle_inventory use;
        use.vehicle_id = vehicle_id;
        use.voxel_position = box_at;
        use.slot_index = 5;
        use.item = c_inventory_item(c.item);
        const size_t lines = log.lines.size();
        checks_expect_admission(checks.admit(network(), sender, use, 0, session->world()), log, lines, use.kind,
                                c.refused_for);
    }
    // Put back before the corner boxes are tried, which leave the request's item at its default.
    slot = kept;
    for (const mm_vec3_s32& corner : corners)
    {
        SCOPED_TRACE(testing::Message() << "the box at " << corner.x);
        network().network_tick += checks_row_ticks;
        // The sender is placed at the box itself. At four voxels to a metre a corner lies 63.75 m
        // from the body's origin along each axis, so a peer left near the origin would be out of
        // reach.
        sender.position = body_voxel_world_point(vehicle->bodies.get(0), {double(corner.x), double(corner.y),
                                                                          double(corner.z)});
        c_client_to_server_request_use_vehicle_inventory use;
        use.vehicle_id = vehicle_id;
        use.voxel_position = corner;
        use.slot_index = 5;
        const size_t lines = log.lines.size();
        // Admission shows that the block was found at the very edge of the voxel range, on both
        // the negative and the positive side.
        checks_expect_admission(checks.admit(network(), sender, use, 0, session->world()), log, lines, use.kind,
                                nullptr);
    }
}
