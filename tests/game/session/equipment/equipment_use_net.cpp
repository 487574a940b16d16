/*
 * Presses and releases one held inventory slot on a live local player, and fires single
 * projectiles, then checks what went out. Each test fills slot 3, calls use_handheld_equipment
 * through the rig, and compares the request kinds in the order they were sent, the slot afterwards
 * and the player's state. Events posted to the game side are read back through rig.posted(). The
 * player's record, character and world are shared live objects changed in place, so the fixture
 * saves them before a test and restores them after it.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/fire_projectile.h"
#include "game/session/equipment/use_handheld_equipment.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// The local player's presses and releases of held items, on the start island's own player
// live in real physics, and the shots of hand weapons.

namespace
{

using request_kinds = std::vector<uint32_t>;

// Kinds that recur in the expected lists below. Those lists are compared as whole vectors, so an
// extra, missing or reordered request fails a row.
constexpr uint32_t use_kind = c_client_to_server_request_on_use_inventory_equipment::request_kind;
constexpr uint32_t sound_kind = c_client_to_server_request_play_equipment_sfx::request_kind;
constexpr uint32_t sync_kind = c_client_to_server_request_sync_item_slot::request_kind;

class equipment_use : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
        // TearDown asks for live() again.
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        ASSERT_TRUE(own().is_local_player);
        kept = own().inventory_data;
        kept_health = own().pseudo_health;
        kept_content = rig.world().active_content;
        // Adds the weapons bit to the content already active. The whole mask was saved on the line
        // above, so TearDown can put it back without knowing which bits were set.
        rig.world().active_content |= world_content_weapons;
        character().is_local = true;
        kept_on_ground = character().is_on_ground;
    }
    void TearDown() override
    {
        // After a failed SetUp nothing was saved and own() may have no object to dereference, so
        // restoring must not start.
        if (!rig.targets.live())
            return;
        own().inventory_data = kept;
        own().pseudo_health = kept_health;
        own().is_parachute_open = false;
        own().is_parachute_active = false;
        rig.world().active_content = kept_content;
        // The placement record lives in the world and takes raw pointers to blocks that are locals
        // of a test; clearing it keeps those pointers from outliving them.
        rig.world().charge_placement.reset();
        game_settings_get_game_mode_settings().ceasefire = false;
        c_scene_object_character& c = character();
        c.third_person_view = false;
        c.velocity = {0.0f, 0.0f, 0.0f};
        c.is_on_ground = kept_on_ground;
        c.recoil_offset = {0.0f, 0.0f, 0.0f};
        c.fire_countdown = 0;
        c.flashlight.reset(nullptr);
        // The defibrillator rows aim at the npc through this pointer. Left set, a later first aid
        // row would have a target other than the player.
        rig.logic.hovered_object = nullptr;
        rig.sent().clear();
        // Called for its effect: it takes out the events posted so far, so the next test reads
        // just its own.
        rig.posted();
    }

    dynamic_object_data& own() const { return *rig.targets.own(); }
    c_scene_object_character& character() const { return *own().instance->character; }
    mm_network_api& session() const { return *rig.targets.session.journey->session; }

    // The item in slot 3, held, with its count and charge.
    c_inventory_item& hold(uint32_t kind, int32_t uses, float charge = 0.0f, bool active = false)
    {
        // Works on the live slot, not on a copy. Assigning a new item first returns the fields not
        // named here, such as is_surpressed, to their constructed values, and the returned
        // reference lets a caller change more before the press.
        c_inventory_item& slot = own().inventory_data.slots[3];
        slot = c_inventory_item(kind);
        slot.uses = uses;
        slot.oxygen = charge;
        slot.is_active = active;
        own().inventory_data.selected_slot = 3;
        own().inventory_data.empty_hand = false;
        return slot;
    }

    // One press or release of slot 3; the kinds of what it sent.
    request_kinds use(bool pressed, bool primary)
    {
        // Clearing first limits the returned kinds to this one press or release, whatever the
        // set-up sent.
        rig.sent().clear();
        use_handheld_equipment(rig.logic, session(), rig.logic_to_game, &own(), 3, own().inventory_data.slots[3],
                               pressed, primary, {0.0f, 0.0f, 1.0f});
        return rig.sent_kinds();
    }

    // Finds the first request of the wanted type in sending order. The kind is compared before the
    // static_cast, since the list holds base pointers and the cast itself checks nothing.
    template <typename request_type>
    const request_type& first_sent() const
    {
        for (const c_client_to_server_request* request : rig.sent())
            if (request->kind == request_type::request_kind)
                return static_cast<const request_type&>(*request);
        // Records a failure without leaving the test. The static object below then gives the
        // caller a valid reference, so its remaining checks still run.
        ADD_FAILURE() << "no request of kind " << request_type::request_kind;
        static request_type none;
        return none;
    }

    session_applier_rig rig;
    c_character_inventory kept;
    float kept_health = 0.0f;
    uint32_t kept_content = 0;
    bool kept_on_ground = false;
};

} // namespace

TEST_F(equipment_use, presses_follow_the_item_table)
{
    const uint32_t parachute_open = c_client_to_server_request_set_parachute_open::request_kind;
    const uint32_t recover = c_client_to_server_request_recover_character::request_kind;
    const uint32_t flare = c_client_to_server_request_launch_flare::request_kind;
    // One press with its surroundings: set_up runs before it, sent is what must go out, and check
    // gets the slot as it stands afterwards.
    struct row
    {
        const char* name;
        std::function<void()> set_up;
        bool pressed;
        bool primary;
        request_kinds sent;
        std::function<void(const c_inventory_item&)> check;
        // The inventory bar is refreshed last.
        bool refreshed = true;
    };
    const std::vector<row> rows = {
        {"a parachute falling at 15 m/s stays shut",
         [&] {
             // This row and the next bracket the speed at which the parachute opens: 15 m/s
             // downwards is too slow, 25 m/s is enough. A refused press leaves the count at 1 and
             // sends nothing.
             hold(c_item_data::item_outfit_parachute, 1);
             character().velocity = {0.0f, -15.0f, 0.0f};
         },
         true, true, {},
         [&](const c_inventory_item& s) {
             EXPECT_EQ(s.uses, 1);
             EXPECT_FALSE(s.is_active);
         }},
        {"a parachute falling at 25 m/s opens and spends one",
         [&] {
             hold(c_item_data::item_outfit_parachute, 1);
             character().velocity = {0.0f, -25.0f, 0.0f};
             // The character lives in real physics and may be standing when the row starts, so it
             // is put in the air and out of the water along with its speed.
             character().is_on_ground = false;
             character().submersion = 0.0f;
         },
         true, true, {parachute_open, use_kind},
         [&](const c_inventory_item& s) {
             // Spending the last parachute does not empty the slot: the count is 0 but the item is
             // still there and active. The flare below behaves differently.
             EXPECT_EQ(s.uses, 0);
             EXPECT_TRUE(s.is_active);
             EXPECT_TRUE(own().is_parachute_active);
         }},
        {"with ceasefire a pistol fires nothing and goes off",
         [&] {
             // Starts active, so that the check for inactive sees a change. The use request still
             // goes out although the 5 rounds stay.
             hold(c_item_data::item_equipment_pistol, 5, 0.0f, true);
             game_settings_get_game_mode_settings().ceasefire = true;
         },
         true, true, {use_kind},
         [&](const c_inventory_item& s) {
             EXPECT_FALSE(s.is_active);
             EXPECT_EQ(s.uses, 5);
         }},
        {"the last flare leaves an empty slot",
         [&] { hold(c_item_data::item_equipment_flare, 1); }, true, true, {flare, use_kind, sync_kind},
         [&](const c_inventory_item& s) {
             // The count falls from 1 to 0 and the item is replaced by item_none with its colour
             // back to full white. This is the one row that also expects a slot sync, sent after
             // the use request.
             EXPECT_EQ(s.item, c_item_data::item_none);
             EXPECT_EQ(math_color8_to_u32(s.color), 0xFFFFFFFFu);
         }},
        {"a defibrillator does nothing to the dead",
         [&] {
             hold(c_item_data::item_equipment_defibrillator, 2, 10.0f);
             dynamic_object_data& npc = *rig.targets.npc();
             npc.pseudo_health = 0.0f;
             // Health is 0 in both npc rows, and the incapacitated ticks tell them apart: 0 means
             // dead and beyond help, 100 means the npc can still be revived.
             npc.pseudo_incapacitated_ticks = 0;
             rig.logic.hovered_object = npc.instance->character;
         },
         true, true, {},
         [&](const c_inventory_item& s) {
             EXPECT_EQ(s.uses, 2);
             EXPECT_FALSE(s.is_active);
         }},
        {"a defibrillator revives the incapacitated",
         [&] {
             hold(c_item_data::item_equipment_defibrillator, 2, 10.0f);
             dynamic_object_data& npc = *rig.targets.npc();
             npc.pseudo_health = 0.0f;
             npc.pseudo_incapacitated_ticks = 100;
             rig.logic.hovered_object = npc.instance->character;
         },
         true, true, {recover, use_kind, sound_kind},
         [&](const c_inventory_item& s) {
             // A successful revival costs one of the 2 uses and the whole charge, from 10 to 0,
             // while the refused press in the row above cost nothing.
             EXPECT_EQ(s.uses, 1);
             EXPECT_EQ(s.oxygen, 0.0f);
             const auto& request = first_sent<c_client_to_server_request_recover_character>();
             EXPECT_EQ(request.character_id, rig.targets.npc()->id);
             EXPECT_EQ(request.health_factor_amount, 30.0f);
             EXPECT_TRUE(request.revive);
         }},
        {"first aid on oneself below full health",
         [&] {
             hold(c_item_data::item_equipment_first_aid, 2);
             // No object is hovered here, because TearDown cleared it after the previous row, so
             // the request must name the player. First aid restores 50 with revive false, against
             // 30 with revive true for the defibrillator.
             own().pseudo_health = 60.0f;
         },
         true, true, {recover, use_kind, sound_kind},
         [&](const c_inventory_item&) {
             const auto& request = first_sent<c_client_to_server_request_recover_character>();
             EXPECT_EQ(request.character_id, own().id);
             EXPECT_EQ(request.health_factor_amount, 50.0f);
             EXPECT_FALSE(request.revive);
         }},
        {"a slot locked in use ignores the primary press",
         [&] { hold(c_item_data::item_equipment_flashlight, 0, 50.0f).is_surpressed = true; }, true, true, {},
         [&](const c_inventory_item& s) { EXPECT_FALSE(s.is_active); }, false},
        {"the flashlight switches on with a sound",
         [&] { hold(c_item_data::item_equipment_flashlight, 0, 50.0f); }, true, true, {use_kind, sound_kind},
         [&](const c_inventory_item& s) {
             EXPECT_TRUE(s.is_active);
             EXPECT_EQ(first_sent<c_client_to_server_request_play_equipment_sfx>().pitch, 1.0f);
         }},
        {"and off at a lower pitch",
         [&] { hold(c_item_data::item_equipment_flashlight, 0, 50.0f, true); }, true, true, {use_kind, sound_kind},
         [&](const c_inventory_item& s) {
             // The row starts with the light on, so the same primary press that switched it on
             // above now switches it off. The sound is the same kind of request and differs in
             // pitch.
             EXPECT_FALSE(s.is_active);
             EXPECT_FLOAT_EQ(first_sent<c_client_to_server_request_play_equipment_sfx>().pitch, 0.9f);
         }},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        r.set_up();
        EXPECT_EQ(use(r.pressed, r.primary), r.sent);
        r.check(own().inventory_data.slots[3]);
        const std::vector<int32_t> posted = rig.posted();
        // Looks at the last posted event alone, so others may come before it. The empty test
        // guards back(), and a row with refreshed false, the locked slot, passes when nothing was
        // posted.
        EXPECT_EQ(!posted.empty() && posted.back() == c_event_logic_to_game_update_inventory_ui::event_kind,
                  r.refreshed);
        // The rows share one test body, so the fixture is run by hand between them; otherwise the
        // ceasefire, the hovered npc or the health of 60 would leak into the next row. SetUp comes
        // last because gtest calls TearDown once more at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(equipment_use, binoculars_give_back_the_view_they_took)
{
    // Both starting views are needed. From third person the release must bring it back; from first
    // person it must not, which a release that simply switched to third person would get wrong.
    for (bool third_person : {true, false})
    {
        SCOPED_TRACE(third_person ? "from third person" : "from first person");
        hold(c_item_data::item_equipment_binoculars, 0);
        character().third_person_view = third_person;
        EXPECT_EQ(use(true, true), (request_kinds{use_kind}));
        EXPECT_FALSE(character().third_person_view);
        EXPECT_EQ(rig.logic.player_view.zoom_active, 1);
        // The release sends a use request just as the press did, and ends the zoom.
        EXPECT_EQ(use(false, true), (request_kinds{use_kind}));
        EXPECT_EQ(character().third_person_view, third_person);
        EXPECT_EQ(rig.logic.player_view.zoom_active, 0);
    }
}

TEST_F(equipment_use, modes_cycle_through_their_numbers)
{
    // The radio: channels 0 to 8, then off (-1); off, a primary press does nothing.
    hold(c_item_data::item_equipment_radio, 0, 50.0f);
    // Ten presses from channel 0 go once round the ring: 1 to 8, then -1 for off, then 0 again. A
    // press with primary false changes the channel.
    std::vector<int32_t> channels;
    for (int press = 0; press < 10; ++press)
    {
        EXPECT_EQ(use(true, false), (request_kinds{use_kind, sound_kind}));
        channels.push_back(own().inventory_data.slots[3].uses);
    }
    EXPECT_EQ(channels, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, -1, 0}));
    // Written straight into the slot rather than reached by presses. With the radio off, the
    // primary press must send nothing and leave the slot inactive.
    own().inventory_data.slots[3].uses = -1;
    EXPECT_TRUE(use(true, true).empty());
    EXPECT_FALSE(own().inventory_data.slots[3].is_active);

    // modes lists the value of uses after each press, starting from 0. The number of presses is
    // the length of the list, so the strobe's three entries show that it wraps and goes on.
    struct cycle
    {
        uint32_t kind;
        std::vector<int32_t> modes;
    };
    for (const cycle& c : {cycle{c_item_data::item_equipment_rope, {1, 2, 3, 4, 5, 0}},
                           cycle{c_item_data::item_equipment_strobe_light, {1, 0, 1}},
                           cycle{c_item_data::item_equipment_transponder, {1, 0}}})
    {
        SCOPED_TRACE(c_item_data::get(c.kind).name.c_str());
        hold(c.kind, 0, 50.0f);
        std::vector<int32_t> modes;
        for (size_t i = 0; i < c.modes.size(); ++i)
        {
            use(true, false);
            modes.push_back(own().inventory_data.slots[3].uses);
        }
        EXPECT_EQ(modes, c.modes);
    }
}

TEST_F(equipment_use, the_explosive_charge_goes_where_the_placement_names)
{
    const uint32_t place = c_client_to_server_request_place_bomb::request_kind;
    charge_placement_record& placement = rig.world().charge_placement;
    // Gives the placement a non-null hit, made from the record's own address. It does not point at
    // a physics object, so it must not be read through.
    mm_physics_scene_object* hit = reinterpret_cast<mm_physics_scene_object*>(&placement);
    c_scene_vehicle_group vehicle;
    auto* body = new c_scene_vehicle_body;
    body->group = &vehicle;
    vehicle.bodies.push_back(body);
    c_scene_vehicle_component_door door;
    door.body = body;
    door.voxel_position = {1, 2, 3};
    // Any block that is not a door.
    c_scene_vehicle_component_seat plain;
    plain.body = body;

    // Each row says what the charge touches. With vehicle_id and object_id both none it is the
    // ground; a component can be given only together with a vehicle.
    struct row
    {
        const char* name;
        uint32_t vehicle_id;
        uint32_t object_id;
        c_scene_vehicle_component_base* component;
        request_kinds sent;
    };
    for (const row& r : {row{"a door", 7, charge_placement_record::none, &door, {place, use_kind}},
                         row{"another block: spent, no request", 7, charge_placement_record::none, &plain, {use_kind}},
                         row{"a body without a block", 7, charge_placement_record::none, nullptr, {place, use_kind}},
                         row{"an object", charge_placement_record::none, 12, nullptr, {place, use_kind}},
                         row{"the ground", charge_placement_record::none, charge_placement_record::none, nullptr,
                             {place, use_kind}}})
    {
        SCOPED_TRACE(r.name);
        hold(c_item_data::item_equipment_c4, 2);
        placement.reset();
        placement.hit_object = hit;
        placement.valid = true;
        placement.vehicle_id = r.vehicle_id;
        placement.body_id = r.vehicle_id == charge_placement_record::none ? r.vehicle_id : 5;
        placement.object_id = r.object_id;
        placement.hit_component = r.component;
        // The two matrices get different positions so that the transform in the request shows its
        // source: x is 4 for the ground, from relative_transform, and 1 for a vehicle or an
        // object, from transform.
        math_mat4_f64_translation(placement.transform) = {1.0, 2.0, 3.0};
        math_mat4_f64_translation(placement.relative_transform) = {4.0, 5.0, 6.0};
        EXPECT_EQ(use(true, true), r.sent);
        // Every row spends one of the 2 charges, even the block that is not a door, for which no
        // place request is sent.
        EXPECT_EQ(own().inventory_data.slots[3].uses, 1);
        // Two kinds mean that a place request is expected. The plain block's row has one, and
        // first_sent would report a failure there.
        if (r.sent.size() == 2)
        {
            const auto& request = first_sent<c_client_to_server_request_place_bomb>();
            EXPECT_EQ(request.on_vehicle_component, r.component == &door);
            EXPECT_EQ(request.object_id, r.object_id);
            EXPECT_EQ(math_mat4_f64_translation(request.transform).x,
                      r.vehicle_id == charge_placement_record::none && r.object_id == charge_placement_record::none
                          ? 4.0
                          : 1.0);
            if (r.component == &door)
            {
                EXPECT_EQ(request.voxel_position.z, 3);
            }
        }
    }
    // Nothing in reach: the charge is only put away.
    hold(c_item_data::item_equipment_c4, 2, 0.0f, true);
    placement.reset();
    // With the placement reset, the press switches the active charge off and sends the use
    // request, but both charges remain.
    EXPECT_EQ(use(true, true), (request_kinds{use_kind}));
    EXPECT_FALSE(own().inventory_data.slots[3].is_active);
    EXPECT_EQ(own().inventory_data.slots[3].uses, 2);
    // Locals go in reverse order, so both blocks are destroyed before the vehicle. Clearing body
    // first means that they no longer refer to it by then.
    door.body = nullptr;
    plain.body = nullptr;
}

TEST_F(equipment_use, a_shot_repeats_with_its_seed_and_flies_in_the_world_at_once)
{
    c_scene_object_character& shooter = character();
    const int16_t kept_peer = shooter.peer_id;
    // A number that can be followed: it must turn up as the value of the shot in the world and as
    // shooter_peer_id in the request.
    shooter.peer_id = 5;
    mm_mat4_f64 aim;
    math_mat4_f64_set_rotation_y(aim, 0.4);
    math_mat4_f64_translation(aim) = math_mat4_f64_translation(shooter.transform);
    math_mat4_f64_translation(aim).y += 1.5;
    shooter.aim_transform = aim;
    shooter.recoil_offset = {0.0f, -0.04f, 0.03f};
    // Half the length of the recoil plus the weapon's own spread. The recoil (0, -0.04, 0.03) has
    // length 0.05, so the cone is 0.025 + 0.003 = 0.028 radians.
    const float cone = 0.05f * 0.5f + 0.003f;

    mm_vec3 velocities[2];
    for (mm_vec3& velocity : velocities)
    {
        // Both passes start from the same random state, so the scatter must come out the same.
        // Without this the second shot would continue the sequence and the comparison after the
        // loop would fail.
        shooter.random_state.state = 777;
        rig.sent().clear();
        rig.posted();
        const uint32_t listed = rig.world().projectiles.projectiles.size();
        fire_projectile(rig.logic, session(), rig.logic_to_game, shooter, {0.0f, 0.0f, 0.25f}, 600.0f, 0.003f, 4);

        // Fatal on purpose: the new shot is read at index listed, which exists only if the list
        // grew by one.
        ASSERT_EQ(rig.world().projectiles.projectiles.size(), listed + 1);
        const projectile_record& shot = rig.world().projectiles.projectiles.get(listed);
        EXPECT_EQ(shot.kind, 4u);
        EXPECT_EQ(shot.value, 5);
        EXPECT_EQ(first_sent<c_client_to_server_request_spawn_projectile>().shooter_peer_id, 5);
        ASSERT_EQ(rig.sent_kinds(), request_kinds{c_client_to_server_request_spawn_projectile::request_kind});
        const auto& request = first_sent<c_client_to_server_request_spawn_projectile>();
        const mm_vec3_f64 muzzle = math_mat4_f64_transform_point(aim, {0.0, 0.0, 0.25});
        const mm_vec3_f64 from = math_mat4_f64_translation(shooter.transform);
        // The request carries the muzzle relative to the shooter, while the shot in the world has
        // its absolute position. The aim turns about the vertical, so the 0.25 forward adds no
        // height and y comes to 1.5.
        EXPECT_NEAR(request.muzzle_position.y, muzzle.y - from.y, 1e-9);
        EXPECT_NEAR(shot.position.x, muzzle.x, 1e-9);
        velocity = request.velocity;
        EXPECT_NEAR(float(shot.velocity.x), velocity.x, 1e-4f);

        float shake = 0.0f;
        // rig.posted() passes each event to this handler as it takes it out, so the handler has to
        // be set before that call to see the shake amount.
        rig.on_posted = [&](const c_event_logic_to_game& event) {
            if (event.get_type() == c_event_logic_to_game_add_camera_shake::event_kind)
                shake += static_cast<const c_event_logic_to_game_add_camera_shake&>(event).amount;
        };
        EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_add_camera_shake::event_kind});
        EXPECT_FLOAT_EQ(shake, 0.05f);
        rig.world().projectiles.projectiles.clear();
    }
    // Exact equality, with no tolerance: the same seed, aim and recoil must repeat the velocity
    // bit for bit.
    EXPECT_EQ(velocities[0].x, velocities[1].x);
    EXPECT_EQ(velocities[0].y, velocities[1].y);
    EXPECT_EQ(velocities[0].z, velocities[1].z);

    // Within the cone about the aim's forward axis (each angle at most the cone).
    const mm_vec3_f64 forward = math_mat4_f64_rotate_vec3(aim, {0.0, 0.0, 1.0});
    const mm_vec3& v = velocities[0];
    const double speed = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    EXPECT_NEAR(speed, 600.0, 0.01);
    // Dot product over speed, which is the cosine of the angle between the shot and the aim's
    // forward axis.
    const double along = (v.x * forward.x + v.y * forward.y + v.z * forward.z) / speed;
    // The shot may turn by up to the cone in two directions at once, so the bound is the diagonal:
    // 1.414 * 0.028 is about 0.0396 radians, a cosine of about 0.9992. The 1e-6 allows for
    // rounding.
    EXPECT_GE(along, std::cos(std::sqrt(2.0) * cone) - 1e-6);
    // TearDown does not restore the peer id, so the test does it itself.
    shooter.peer_id = kept_peer;
}
