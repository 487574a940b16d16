/*
 * Turns one press or release of a held item's action into a changed slot and queued requests for
 * the host. The free function at the end checks slot, record and character, then builds a
 * short-lived equipment_use, whose run branches on the item kind, edits the slot through a
 * reference and reports the rest in a use_outcome. Some kinds push a request of their own inside
 * run, ahead of the general slot message. Afterwards the slot is applied and sent if its active
 * flag changed or run asked for it, then come the sound, the clearing of used-up consumables and
 * the inventory bar.
 */
#include "game/session/equipment/use_handheld_equipment.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/equipment/fire_projectile.h"
#include "game/session/equipment/session_weapons_allowed.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

// A parachute opens only in a fall faster than this (m/s, downwards).
constexpr float parachute_open_speed = -20.0f;
// Muzzle of every hand-held launch, in the aim frame.
constexpr double launch_offset = 0.25;
constexpr uint32_t flare_colour = 0xFF2040FFu;
// The carry_state at which the flare gun, the other guns, grenades and charges refuse to act;
// flares and glowsticks do not look at it.
constexpr uint32_t carrying_object = 3;
// Reload durations the host is asked for.
constexpr uint32_t reload_ticks_short = 80;
constexpr uint32_t reload_ticks_long = 100;
constexpr uint32_t reload_ticks_rifle = 120;
// Highest channel of the radio and the remote control, and of the rope's mode.
constexpr int32_t radio_last_channel = 8;
// A count, not a last index: the rope's uses run from 0 to 5, and a step on from 5 gives 0.
constexpr int32_t rope_mode_count = 6;

// Everything one press or release decides besides the slot itself.
struct use_outcome
{
    // The sound itself is requested by the caller after run, with the pitch below.
    bool sound = false;
    float pitch = 1.0f;
    // Makes the caller send the slot when only its uses changed, as with a new channel; the active
    // flag alone would not show that.
    bool send_slot = false;
};

// One object serves one press or release: outcome starts from its defaults and was keeps the
// active flag from construction. It holds references to the slot, record and character, so it must
// not outlive the call that made it.
class equipment_use
{
public:
    equipment_use(c_game_state_logic& logic_in, mm_network_api& session_in, c_event_logic_to_game_queue& events_in,
                  dynamic_object_data& record_in, c_scene_object_character& character_in, uint32_t slot_index_in,
                  c_inventory_item& slot_in)
        : logic(logic_in), session(session_in), events(events_in), record(record_in), character(character_in),
          slot_index(slot_index_in), slot(slot_in), was(slot_in.is_active)
    {
    }

    use_outcome run(bool pressed, bool primary);

private:
    void switch_off() { slot.is_active = false; }
    bool weapons_allowed() const { return session_weapons_allowed(*logic.scene); }
    // Sends without looking at the countdown; reload_when_ready adds that test. No rounds move
    // here, only a duration is asked for.
    void request_reload(uint32_t ticks)
    {
        auto* request = new c_client_to_server_request_reload_handheld_equipment;
        request->character_id = record.id;
        request->reload_ticks = ticks;
        session.outgoing_requests.push(request);
        outcome.sound = true;
    }
    // A press during a running reload is dropped, without a request or a sound.
    void reload_when_ready(uint32_t ticks)
    {
        if (character.reload_countdown == 0)
            request_reload(ticks);
    }
    // The target may be the player's own record, since first aid falls back to it.
    void request_recover(const dynamic_object_data& target, float amount, bool revive)
    {
        auto* request = new c_client_to_server_request_recover_character;
        request->character_id = target.id;
        request->health_factor_amount = amount;
        request->revive = revive;
        session.outgoing_requests.push(request);
    }
    mm_vec3_f64 launch_position() const
    {
        // The offset is a point on the aim frame's z axis, carried through the whole transform in
        // double precision; narrowing it to float would lose detail far from the origin.
        return math_mat4_f64_transform_point(character.aim_transform, {0.0, 0.0, launch_offset});
    }
    mm_vec3 launch_velocity(const mm_vec3_f64& local) const
    {
        // A rotation only: the frame's position must not leak into a velocity. The result is small
        // enough to narrow to float.
        const mm_vec3_f64 v = math_mat4_f64_rotate_vec3(character.aim_transform, local);
        return {float(v.x), float(v.y), float(v.z)};
    }
    // The speed lies along the aim frame's z axis: 10 for the hand flare, 50 for the flare gun.
    // The gun also passes first_flags as true, which sets three of the six flags of the request.
    void launch_flare(float speed, bool first_flags)
    {
        if (!character.is_local)
            return;
        session.outgoing_requests.push_launch_flare(speed, launch_position(), launch_velocity({0.0, 0.0, double(speed)}),
                                                    math_color8_from_u32(flare_colour), first_flags, first_flags,
                                                    false, first_flags, false, false);
    }
    // The hovered character's record, or the hovered creature's when its alive flag is `alive`.
    dynamic_object_data* hovered_record(bool creature_alive) const;
    void use_view(bool raise);
    void use_parachute();
    void use_defibrillator();
    void use_first_aid();
    void use_rope_hook();
    void place_charge();

    c_game_state_logic& logic;
    mm_network_api& session;
    c_event_logic_to_game_queue& events;
    dynamic_object_data& record;
    c_scene_object_character& character;
    uint32_t slot_index;
    c_inventory_item& slot;
    const bool was;
    use_outcome outcome;
};

// A character is returned whatever its health, so the caller must test that itself. A creature
// counts only when its alive flag equals the argument: the defibrillator passes false, first aid
// true. Null means nothing suitable is under the view.
dynamic_object_data* equipment_use::hovered_record(bool creature_alive) const
{
    c_scene_object* hovered = logic.hovered_object;
    if (hovered == nullptr)
        return nullptr;
    if (c_scene_object_character* target = hovered->as_character())
        return target->owner_record;
    if (c_scene_object_creature* creature = hovered->as_creature())
        return creature->is_alive == creature_alive ? creature->record : nullptr;
    return nullptr;
}

// Raising stores the third-person flag in the logic state, because this object is gone by the time
// of the release, and then forces first person. A view that was in third person is saved as 1, and
// lowering turns it back on.
void equipment_use::use_view(bool raise)
{
    if (raise)
    {
        slot.is_active = true;
        logic.saved_third_person_view = character.third_person_view ? 1 : 0;
        character.third_person_view = false;
    }
    else
    {
        slot.is_active = false;
        character.third_person_view = logic.saved_third_person_view != 0;
    }
}

void equipment_use::use_parachute()
{
    // A use must be left and the character must be in the air; the slightest submersion is enough
    // to refuse.
    if (slot.uses < 1 || character.is_on_ground || character.submersion != 0.0f)
        return;
    // Falling is negative y, and the comparison is strict: -25 opens the parachute, exactly -20
    // does not.
    if (character.velocity.y < parachute_open_speed)
    {
        // The host is asked only when the record does not already show an open parachute.
        if (!record.is_parachute_open)
        {
            auto* request = new c_client_to_server_request_set_parachute_open;
            request->is_open = true;
            session.outgoing_requests.push(request);
        }
        slot.is_active = true;
        slot.uses -= 1;
    }
    // Runs after a too slow fall as well, and then copies whatever state the slot already had.
    record.is_parachute_active = slot.is_active;
}

void equipment_use::use_defibrillator()
{
    const dynamic_object_data* target = hovered_record(false);
    // Health must be used up while incapacitated ticks remain, so neither a healthy target nor one
    // whose ticks have run out takes a shock. The null test has to come first.
    const bool valid =
        target != nullptr && target->pseudo_health <= 0.0f && target->pseudo_incapacitated_ticks > 0;
    if (slot.uses <= 0 || !valid)
        return;
    slot.is_active = true;
    slot.uses -= 1;
    // Each shock sets this value back to zero; whether a shock is possible is decided by uses and
    // the target, not by it.
    slot.oxygen = 0.0f;
    request_recover(*target, 30.0f, true);
    outcome.sound = true;
}

void equipment_use::use_first_aid()
{
    const dynamic_object_data* target = hovered_record(true);
    // Without a character or living creature under the view the player treats himself. A hovered
    // target in full health does not lead to this fallback: the kit refuses and nothing is spent.
    if (target == nullptr)
        target = &record;
    // Both ends are excluded. With a maximum of 100, health 60 is treated, while 100 needs nothing
    // and 0 is left to the defibrillator.
    const bool valid = target->pseudo_health > 0.0f && target->pseudo_health < target->pseudo_max_health;
    if (slot.uses <= 0 || !valid)
        return;
    slot.is_active = true;
    slot.uses -= 1;
    request_recover(*target, 50.0f, false);
    outcome.sound = true;
}

// The slot is not changed here, so the caller sends no slot message for this press; the request
// alone carries the slot and names the hook by vehicle, body and voxel.
void equipment_use::use_rope_hook()
{
    c_scene_vehicle_component_base* hook = logic.hovered_component;
    if (hook == nullptr || hook->as_rope_hook() == nullptr)
        return;
    // A hook that is not attached to a vehicle has no ids to name it by, so the press ends here.
    const c_vehicle_attachment at = vehicle_attachment_of(*hook);
    if (!at.is_attached)
        return;
    session.outgoing_requests.push_use_rope_hook(at.vehicle_id, at.body_index, at.voxel_position, slot_index, slot,
                                                 true);
}

// Casts no ray of its own but trusts the world's current placement record. The ids in it choose
// the request: a vehicle body or one of its doors, then a separate object, then a place with
// neither.
void equipment_use::place_charge()
{
    const charge_placement_record& placement = logic.scene->charge_placement;
    if (slot.uses <= 0 || character.carry_state == carrying_object || placement.hit_object == nullptr ||
        !placement.valid)
    {
        // Switches off instead of just returning, so a refused press cannot leave the slot active
        // from an earlier one.
        switch_off();
        return;
    }
    // Both ids must be set; if either is none, the hit is tried as a separate object next.
    if (placement.vehicle_id != charge_placement_record::none && placement.body_id != charge_placement_record::none)
    {
        c_scene_vehicle_component_base* component = placement.hit_component;
        if (component == nullptr)
        {
            session.outgoing_requests.push_place_bomb({placement.vehicle_id, placement.body_id, placement.transform});
        }
        else if (component->as_door() != nullptr && component->body != nullptr && component->body->group != nullptr &&
                 placement.hit_object != component->body->physics_object)
        {
            // Reached for a door that was hit on some object other than its body's own physics
            // object. The voxel and the component flag tell the host that the charge belongs on
            // that block and not on the body.
            auto* request = new c_client_to_server_request_place_bomb;
            request->vehicle_id = placement.vehicle_id;
            request->body_id = placement.body_id;
            request->voxel_position = component->voxel_position;
            request->on_vehicle_component = true;
            request->object_id = charge_placement_record::none;
            request->transform = placement.transform;
            session.outgoing_requests.push(request);
        }
        // Other blocks take no charge; it is spent all the same.
    }
    else if (placement.object_id != charge_placement_record::none)
    {
        auto* request = new c_client_to_server_request_place_bomb;
        request->vehicle_id = charge_placement_record::none;
        request->body_id = charge_placement_record::none;
        request->voxel_position = {0, 0, 0};
        request->on_vehicle_component = false;
        request->object_id = placement.object_id;
        request->transform = placement.transform;
        session.outgoing_requests.push(request);
    }
    else
    {
        // With no vehicle and no object to hold on to, both ids are none and relative_transform is
        // sent in place of transform.
        session.outgoing_requests.push_place_bomb(
            {charge_placement_record::none, charge_placement_record::none, placement.relative_transform});
    }
    slot.uses -= 1;
    slot.is_active = true;
}

use_outcome equipment_use::run(bool pressed, bool primary)
{
    // Exactly one of these three holds for a call. A release does not keep its button apart, so
    // letting go of either one takes the same path in most kinds below.
    const bool primary_press = pressed && primary;
    const bool secondary_press = pressed && !primary;
    const bool release = !pressed;
    const uint32_t kind = slot.item;

    // Weapons and their rounds act only without a ceasefire in a world with weapons; the
    // reloads and the automatic weapons' triggers are not held back.
    bool gated = false;
    switch (kind)
    {
    case c_item_data::item_equipment_c4:
    case c_item_data::item_equipment_speargun:
    case c_item_data::item_equipment_pistol:
    case c_item_data::item_equipment_grenade:
        // Gating the primary press alone lets a release still switch the item off, and a secondary
        // press still ask for a reload, while weapons are barred.
        gated = primary_press;
        break;
    case c_item_data::item_equipment_c4_detonator:
        // Either button detonates, so both presses are gated; the release still passes and
        // switches off.
        gated = pressed;
        break;
    case c_item_data::item_equipment_speargun_ammo:
    case c_item_data::item_equipment_pistol_ammo:
    case c_item_data::item_equipment_smg_ammo:
    case c_item_data::item_equipment_rifle_ammo:
        // Flare gun rounds are not in this group and stay usable during a ceasefire.
        gated = true;
        break;
    default:
        break;
    }
    if (gated && !weapons_allowed())
    {
        // A refused speargun or pistol is switched off at once; the other gated kinds leave the
        // slot as it was.
        if (primary_press &&
            (kind == c_item_data::item_equipment_speargun || kind == c_item_data::item_equipment_pistol))
            switch_off();
        return outcome;
    }

    switch (kind)
    {
    case c_item_data::item_outfit_parachute:
        // A release matches neither branch, so the parachute stays active after the button is let
        // go until a secondary press ends it.
        if (primary_press)
            use_parachute();
        else if (secondary_press)
        {
            switch_off();
            record.is_parachute_active = false;
        }
        break;
    case c_item_data::item_equipment_binoculars:
        use_view(primary_press);
        break;
    case c_item_data::item_equipment_night_vision_binoculars:
        // With the charge at zero a press lowers the view instead of raising it, yet still makes
        // its sound.
        use_view(primary_press && slot.oxygen > 0.0f);
        if (primary_press)
            outcome.sound = true;
        break;
    case c_item_data::item_equipment_defibrillator:
        if (primary_press)
            use_defibrillator();
        else
            switch_off();
        break;
    case c_item_data::item_equipment_first_aid:
        if (primary_press)
            use_first_aid();
        else
            switch_off();
        break;
    case c_item_data::item_equipment_fire_extinguisher:
        // True only for a primary press with something left in the tank; a release or a secondary
        // press gives false, so it works while held.
        slot.is_active = primary_press && slot.oxygen > 0.0f;
        break;
    case c_item_data::item_equipment_flare:
        if (primary_press)
        {
            if (slot.uses > 0)
            {
                slot.is_active = true;
                slot.uses -= 1;
                launch_flare(10.0f, false);
            }
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_flaregun:
        if (primary_press)
        {
            if (slot.uses > 0 && character.reload_countdown == 0 && character.carry_state != carrying_object)
            {
                slot.is_active = true;
                slot.uses -= 1;
                launch_flare(50.0f, true);
            }
        }
        else if (secondary_press)
            request_reload(reload_ticks_short);
        else
            switch_off();
        break;
    case c_item_data::item_equipment_flaregun_ammo:
    case c_item_data::item_equipment_speargun_ammo:
    case c_item_data::item_equipment_pistol_ammo:
    case c_item_data::item_equipment_smg_ammo:
    case c_item_data::item_equipment_rifle_ammo:
        if (primary_press)
        {
            slot.is_active = true;
            // The pack's uses stay as they are here; the rounds are moved later, by the reload in
            // the held items' tick.
            reload_when_ready(reload_ticks_short);
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_flashlight:
    case c_item_data::item_equipment_remote_control:
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
    case c_item_data::item_equipment_transponder:
        if (primary_press && slot.oxygen > 0.0f)
        {
            // Toggles on the press. The release matches neither branch, so the item stays on with
            // the button up; switching off sounds slightly lower, at pitch 0.9.
            slot.is_active = !was;
            outcome.sound = true;
            outcome.pitch = slot.is_active ? 1.0f : 0.9f;
        }
        else if (secondary_press && kind != c_item_data::item_equipment_flashlight)
        {
            // The remote control steps through 0 to 8 and then back to 0; the strobe lights and
            // the transponder just flip between 0 and 1.
            const int32_t last = kind == c_item_data::item_equipment_remote_control ? radio_last_channel : 1;
            // The break leaves the item switch, so an active remote control keeps its channel and
            // makes no sound.
            if (kind == c_item_data::item_equipment_remote_control && slot.is_active)
                break;
            slot.uses = slot.uses + 1 > last ? 0 : slot.uses + 1;
            outcome.sound = true;
            outcome.send_slot = true;
        }
        break;
    case c_item_data::item_equipment_hose:
    case c_item_data::item_equipment_cable:
    case c_item_data::item_equipment_rope:
        if (primary_press)
            use_rope_hook();
        else if (secondary_press && kind == c_item_data::item_equipment_hose)
        {
            // Flips between 0 and 1. The active flag does not change, so the caller would send
            // nothing, and the slot is synced right here.
            slot.uses = slot.uses == 0 ? 1 : 0;
            session.outgoing_requests.push_sync_item_slot(slot_index, slot);
        }
        else if (secondary_press && kind == c_item_data::item_equipment_rope && !slot.is_active)
            slot.uses = slot.uses + 1 >= rope_mode_count ? 0 : slot.uses + 1;
        break;
    case c_item_data::item_equipment_oxygen_mask:
        if (primary_press)
        {
            // Refuses once the player's oxygen is at 100, so no supply is spent on a full breath.
            if (slot.oxygen > 0.0f && record.pseudo_oxygen < 100.0f)
            {
                slot.is_active = true;
                // At most 10 units go per press, each worth 10 of refill: a slot at 25 drops to 15
                // and adds 100, a slot at 4 drops to 0 and adds 40.
                const float taken = std::min(slot.oxygen, 10.0f);
                slot.oxygen -= taken;
                character.oxygen_refill += 10.0f * taken;
                outcome.sound = true;
            }
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_radio:
        if (primary_press || release)
        {
            // A uses value of -1 is the radio's off position, where the primary button does
            // nothing. On channels 0 to 8 the radio is active just while that button is held.
            if (slot.uses != -1 && slot.oxygen > 0.0f)
            {
                slot.is_active = primary_press;
                outcome.sound = true;
            }
        }
        else if (!slot.is_active)
        {
            // Only an inactive radio changes channel. From -1 a press gives 0; from 8 it reaches
            // 9, which is past the last channel and becomes -1 again.
            slot.uses += 1;
            if (slot.uses > radio_last_channel)
            {
                slot.uses = -1;
                slot.is_active = false;
            }
            outcome.sound = true;
            outcome.send_slot = true;
        }
        break;
    case c_item_data::item_equipment_radio_signal_locator:
    case c_item_data::item_equipment_geiger_counter:
        // Toggles on the press like the flashlight, but silently.
        if (primary_press && slot.oxygen > 0.0f)
            slot.is_active = !was;
        break;
    case c_item_data::item_equipment_underwater_welding_torch:
    case c_item_data::item_equipment_welding_torch:
        if (primary_press)
        {
            // Any submersion stops the ordinary torch, and the break keeps the slot as it was; the
            // underwater torch skips this test.
            if (kind == c_item_data::item_equipment_welding_torch && character.submersion != 0.0f)
                break;
            slot.is_active = slot.oxygen > 0.0f;
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_c4:
        if (primary_press)
            place_charge();
        else
            switch_off();
        break;
    case c_item_data::item_equipment_c4_detonator:
        if (pressed)
        {
            slot.is_active = true;
            // The request is pushed with no field filled in, so nothing on this side chooses which
            // charge goes off.
            session.outgoing_requests.push(new c_client_to_server_request_detonate_bomb);
            outcome.sound = true;
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_speargun:
    case c_item_data::item_equipment_pistol:
    {
        const bool spear = kind == c_item_data::item_equipment_speargun;
        if (primary_press)
        {
            // A round, both countdowns at zero and free hands are all needed. If one fails, the
            // slot stays as it was and no sound is made.
            if (slot.uses > 0 && character.fire_countdown == 0 && character.reload_countdown == 0 &&
                character.carry_state != carrying_object)
            {
                slot.is_active = true;
                slot.uses -= 1;
                // Both weapons share this call and differ only in the last three numbers.
                fire_projectile(logic, session, events, character, {0.0f, 0.0f, float(launch_offset)},
                                spear ? 80.0f : 600.0f, spear ? 0.0f : 0.003f, spear ? 3u : 4u);
                outcome.sound = true;
            }
        }
        else if (secondary_press)
            reload_when_ready(spear ? reload_ticks_long : reload_ticks_short);
        else
            switch_off();
        break;
    }
    case c_item_data::item_equipment_smg:
    case c_item_data::item_equipment_rifle:
        // The trigger only sets the active flag; no round is spent and no shot is fired here. With
        // no rounds left the press sets it to false.
        if (primary_press)
            slot.is_active = slot.uses > 0 && character.carry_state != carrying_object;
        else if (secondary_press)
            reload_when_ready(kind == c_item_data::item_equipment_smg ? reload_ticks_long : reload_ticks_rifle);
        else
            switch_off();
        break;
    case c_item_data::item_equipment_grenade:
        if (primary_press)
        {
            if (slot.uses > 0 && character.carry_state != carrying_object)
            {
                slot.is_active = true;
                slot.uses -= 1;
                outcome.sound = true;
                // The use is already spent at this point; only the spawn request depends on the
                // character being local.
                if (character.is_local)
                {
                    auto* request = new c_client_to_server_request_spawn_grenade;
                    request->position = launch_position();
                    request->velocity = launch_velocity({-3.0, 0.0, -12.0});
                    session.outgoing_requests.push(request);
                }
            }
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_glowstick:
        if (primary_press)
        {
            if (slot.uses > 0)
            {
                slot.is_active = true;
                slot.uses -= 1;
                if (character.is_local)
                {
                    auto* request = new c_client_to_server_request_launch_glowstick;
                    request->position = launch_position();
                    request->velocity = launch_velocity({0.0, 0.0, 10.0});
                    // The colour must be read during run, because the caller empties a used-up
                    // slot afterwards.
                    request->color = slot.color;
                    session.outgoing_requests.push(request);
                }
            }
        }
        else
            switch_off();
        break;
    case c_item_data::item_equipment_dog_whistle:
        // Active while the primary button is held; a secondary press also gives false.
        slot.is_active = primary_press;
        break;
    default:
        break;
    }
    return outcome;
}

} // namespace

void use_handheld_equipment(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events,
                            dynamic_object_data* record, uint32_t slot_index, c_inventory_item& slot, bool pressed,
                            bool primary, const mm_vec3& aim_direction)
{
    // A locked slot turns away the release of the primary button as well as the press, while the
    // secondary button still gets through.
    if (slot.item == c_item_data::item_none || record == nullptr || !record->is_local_player ||
        (primary && slot.is_surpressed))
        return;
    c_scene_object_character* character = applier_live_character(record);
    if (character == nullptr)
        return;

    // Has to be read before run, which writes to this same slot.
    const bool was = slot.is_active;
    equipment_use use(logic, session, events, *record, *character, slot_index, slot);
    const use_outcome outcome = use.run(pressed, primary);

    // A pistol that fires goes from inactive to active and is sent; an empty one changes nothing
    // and sends nothing. The effects run locally before the message is queued.
    if (slot.is_active != was || outcome.send_slot)
    {
        apply_equipment_slot(logic, events, *record, slot_index, slot, aim_direction);
        session.outgoing_requests.push_on_use_inventory_equipment(slot_index, slot, aim_direction);
    }
    // Needs the item kind, so it must come before a used-up slot is cleared.
    if (outcome.sound)
        session.outgoing_requests.push_play_equipment_sfx(slot.item, mm_string(primary ? "primary" : "secondary"),
                                                          pressed, 1.0f, outcome.pitch);
    // Comes after the messages above, which still have to carry the item. The last flare, for
    // example, goes from 1 use to 0, is sent as active, and only then is its slot emptied and
    // synced.
    if (c_item_data::get(slot.item).has_flag(item_flag_consumable) && slot.uses <= 0)
    {
        // The slot is the record's own, so this also removes the item from the inventory shown
        // below.
        slot = c_inventory_item();
        session.outgoing_requests.push_sync_item_slot(slot_index, slot);
    }
    // Runs for each use that passed the checks at the top, even when nothing changed.
    events.push_update_inventory_ui(record->inventory_data.get_held_slot_index(false), record->inventory_data.slots);
}
