/*
 * Runs one tick of every live record and carries state between records, live objects and physics
 * bodies. A record's update advances its clocks and timed effects, ticks its live objects, then
 * copies their transform, look, flare, fire and velocity back into the record. Once all records
 * are updated, charges not yet fixed are joined to their targets, provided a physics scene is
 * given. sync_from_physics is the other half: it moves body transforms into the live objects, from
 * where the next update takes them into the records. Objects that are finished are just marked
 * with destroy_pending here; none is deleted.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_base.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/objects/movables/object_attachment.h"
#include "game/world/objects/movables/object_vehicle_attachment.h"

#include <vector>

namespace
{

// Ticks a chaff canister, a meteorite and a grenade wait before their effect can fire.
constexpr uint32_t dynamic_object_chaff_ticks = 30;
// Each wait is compared with a strict greater-than, after the tick has raised time_alive, so a
// meteorite can first go off at 31.
constexpr uint32_t dynamic_object_meteorite_arm_ticks = 30;
// The longest a meteorite lasts without an impact: past this it goes off whatever its velocity
// does.
constexpr uint32_t dynamic_object_meteorite_fuse_ticks = 1800;
constexpr uint32_t dynamic_object_grenade_ticks = 180;
// A velocity change of one tick above this is an impact, metres per second.
constexpr float dynamic_object_meteorite_impact = 5.0f;
constexpr float dynamic_object_chaff_spread = 360.0f;
// Multiplied by the meteorite's scale: a scale of 2 gives an explosion of 20.
constexpr float dynamic_object_meteorite_explosion_factor = 10.0f;
constexpr e_movable_kind dynamic_object_charge_kind = 99;
// Marks a target id that is not set, in the vehicle, body and object ids of a charge's record.
constexpr uint32_t dynamic_object_no_id = 0xFFFFFFFFu;
constexpr uint32_t dynamic_object_debug_bounds = 0x1000;
constexpr uint32_t dynamic_object_debug_objects = 0x200;

// An oil rig part's claim on a drill rod it holds: the best anchors the rod.
int32_t dynamic_object_oil_rig_priority(int32_t part_kind)
{
    // Higher wins. Kinds not listed get 0, which still beats the starting value of -1 in
    // update_drill_rod, so a rod held only by such a part is anchored all the same.
    switch (part_kind)
    {
    case 0:
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    default: return 0;
    }
}

// The rig part of a hold as it is now: the hold's vehicle and body are looked up, and the
// part must sit in that very body, since holds come from peers and saves.
c_scene_vehicle_component_oil_rig* dynamic_object_hold_rig(const vehicle_drill_rod_holder& hold,
                                                           const c_vehicle_local_container_base* vehicles)
{
    if (hold.rig == nullptr || hold.rig->body == nullptr || vehicles == nullptr)
        return nullptr;
    const c_scene_vehicle_group* vehicle = vehicles->get_vehicle(hold.vehicle_id);
    // Compared by pointer: an id that finds no body, or a different body from the one the part
    // sits in, rejects the hold.
    if (vehicle == nullptr || vehicle->find_body_by_id(hold.body_id) != hold.rig->body)
        return nullptr;
    return hold.rig;
}

// Fixes a free charge to what its record names, once that is in the world.
void dynamic_object_attach_charge(dynamic_object_store& store, const dynamic_object_tick_context& context,
                                  dynamic_object_data& record, c_scene_object_movable& charge)
{
    // Dereferenced without a test; the store's update returns before this call when there is no
    // physics scene.
    mm_physics_scene& physics = *context.physics;
    // A vehicle target needs both ids and takes precedence. With either one unset, the charge
    // falls back to the object named by bomb_unique_id, and with that unset too it stays free.
    if (record.bomb_vehicle_id == dynamic_object_no_id || record.bomb_body_id == dynamic_object_no_id)
    {
        if (record.bomb_unique_id == dynamic_object_no_id)
            return;
        // The target is looked up among all records, not just live ones. If it is not there yet
        // nothing changes, and the charge is tried again next tick.
        if (dynamic_object_data* target = store.find(record.bomb_unique_id))
            attach_object_to_object(physics, charge, target);
        return;
    }
    if (context.vehicles == nullptr)
        return;
    c_scene_vehicle_group* vehicle = context.vehicles->get_vehicle(record.bomb_vehicle_id);
    if (vehicle == nullptr)
        return;
    const c_scene_vehicle_body* body = vehicle->find_body_by_id(record.bomb_body_id);
    // The body's physics object supplies the transform for the mount point, so the charge waits
    // until that exists.
    if (body == nullptr || body->physics_object == nullptr)
        return;
    // The offset is in the body's own space, so the charge lands on the right spot wherever the
    // vehicle now is. With an unrotated body at (100, 0, 0), an offset of (0, 2, 0) gives (100, 2,
    // 0).
    const mm_vec3& offset = record.bomb_body_offset;
    const mm_vec3_f64 at = math_mat4_f64_transform_point(body->physics_object->get_transform(),
                                                         {double(offset.x), double(offset.y), double(offset.z)});
    // Moved to the mount point before it is attached, so it is not joined from wherever it
    // happened to lie.
    charge.set_position(&physics, at.x, at.y, at.z);
    attach_object_to_vehicle(vehicle, record.bomb_body_id, record.bomb_component, record.bomb_component_voxel,
                             physics, charge);
}

} // namespace

void dynamic_object_data::update_timed_effects(const dynamic_object_tick_context& context)
{
    const bool host = network_is_server();
    // The record's own transform, which update refreshes after this call, so effects appear where
    // the record was at the end of its last tick.
    const mm_vec3_f64& position = math_mat4_f64_translation(transform);
    c_scene_object_movable* object = instance != nullptr ? instance->object : nullptr;
    if (type == dynamic_object_type_chaff && time_alive > dynamic_object_chaff_ticks && !effect_triggered)
    {
        // The flag makes the effect fire once, since the record may be ticked again before it is
        // removed. Clients set it and the destroy mark too, but only the host sends the spawn.
        effect_triggered = true;
        if (host && context.peers != nullptr)
            context.peers->push_spawn_chaff(position, dynamic_object_chaff_spread);
        destroy_pending = true;
    }
    if (type == dynamic_object_type_meteorite)
    {
        // `movable_velocity` still holds last tick's velocity: d is one tick's change.
        float change = 0.0f;
        // With no live body the change stays 0, so only the fuse can set the meteorite off.
        if (object != nullptr && object->body != nullptr)
        {
            mm_vec3 difference;
            // The length of the vector difference, not a difference of speeds, so a bounce counts
            // in full: falling at 4 and then rising at 3 is a change of 7, above the limit of 5.
            change = math_vec3_length(math_vec3_sub(difference, object->body->linear_velocity, movable_velocity));
        }
        // The arming wait keeps velocity jumps just after the spawn from counting as impacts. At
        // 31 ticks a change of 8 fires it; with no impact it fires at 1801.
        if (time_alive > dynamic_object_meteorite_arm_ticks && !effect_triggered &&
            (change > dynamic_object_meteorite_impact || time_alive > dynamic_object_meteorite_fuse_ticks))
        {
            effect_triggered = true;
            if (host && context.peers != nullptr)
                context.peers->push_spawn_explosion(position, movable_scale * dynamic_object_meteorite_explosion_factor,
                                                    0.0f);
            destroy_pending = true;
        }
    }
    // Here the whole test is the host's, so a client's flag is not set by this code. The record is
    // not marked for destruction either; the detonation message carries just its id.
    if (type == dynamic_object_type_grenade && host && time_alive > dynamic_object_grenade_ticks &&
        !effect_triggered)
    {
        effect_triggered = true;
        if (context.peers != nullptr)
            context.peers->push_detonate_grenade(id);
    }
}

// Refreshes the rod's entry in the drill rod data and, on the host, picks the rig part that
// anchors it. Needs drill_rod_data to be set, which update checks before calling.
void dynamic_object_data::update_drill_rod(const dynamic_object_tick_context& context)
{
    vehicle_drill_rod_string& entry = *drill_rod_data;
    c_scene_object_movable* rod = instance != nullptr ? instance->object : nullptr;
    entry.string_id = id;
    entry.rod_count = drill_segments;
    // Each segment is 10 long and the rod is centred on its transform along z: 3 segments give a
    // half length of 15, with ends at -15 and 15.
    const double half = 5.0 * double(drill_segments);
    entry.end_a = math_mat4_f64_transform_point(transform, {0.0, 0.0, -half});
    entry.end_b = math_mat4_f64_transform_point(transform, {0.0, 0.0, half});
    // Set to null when the rod has no live object, so the entry does not keep a body that is gone.
    entry.body = rod != nullptr ? rod->body : nullptr;
    if (rod != nullptr)
    {
        entry.lock = rod->is_carried;
        if (network_is_server())
        {
            // Cleared every tick before the choice, so a rod whose last valid hold has ended loses
            // its anchor.
            rod->drill_link = movable_drill_link{};
            const vehicle_drill_rod_holder* chosen = nullptr;
            c_scene_vehicle_component_oil_rig* chosen_rig = nullptr;
            // Below every priority, so the first valid hold is always taken. Holds by kinds 2, 4
            // and 0 score 1, 4 and 3, and the second anchors the rod.
            int32_t best = -1;
            for (const vehicle_drill_rod_holder& hold : entry.holders)
            {
                c_scene_vehicle_component_oil_rig* rig = dynamic_object_hold_rig(hold, context.vehicles);
                if (rig == nullptr)
                    continue;
                const int32_t priority = dynamic_object_oil_rig_priority(rig->get_kind());
                // A later hold wins a tie.
                if (priority >= best)
                {
                    best = priority;
                    chosen = &hold;
                    chosen_rig = rig;
                }
            }
            // The chosen part's body is known to exist, as dynamic_object_hold_rig checked it, but
            // its physics object may not; then the link stays cleared.
            if (chosen != nullptr && chosen_rig->body->physics_object != nullptr)
            {
                // The rod's centre in the space of the rig's body: with that body unrotated at
                // (10, 0, 0), a rod at (12, 1, 0) is stored as (2, 1, 0). The sum is done in
                // double and narrowed to float once the value is local and small.
                const mm_vec3_f64 local = math_mat4_f64_transform_point(
                    math_mat4_f64_inverse(chosen_rig->body->physics_object->get_transform()),
                    math_mat4_f64_translation(rod->transform));
                rod->drill_link.vehicle_id = chosen->vehicle_id;
                rod->drill_link.body_id = chosen_rig->body->unique_id;
                rod->drill_link.component_body = chosen_rig->body;
                rod->drill_link.position = {float(local.x), float(local.y), float(local.z)};
            }
        }
    }
    // Outside the test for a live rod, so a removed entry ends its record even when nothing was
    // built for it.
    if (entry.removed != 0)
        destroy_pending = true;
}

// The order matters: timed effects and the drill rod run first and see the transform and velocity
// kept from the last tick, then the live objects are ticked, and the record copies their state
// last.
void dynamic_object_data::update(const dynamic_object_tick_context& context)
{
    // Clocks.
    ++time_alive;
    // A lifespan of 0 means no expiry. With 600 the record is marked when time_alive reaches 601.
    if (lifespan != 0 && time_alive > lifespan)
        destroy_pending = true;
    // Chaff, meteorite, grenade.
    update_timed_effects(context);
    // Drill rod.
    if (type == dynamic_object_type_drill_rod && drill_rod_data != nullptr)
        update_drill_rod(context);
    // Loose resource.
    if (resource_source.get() != nullptr)
        resource_source.get()->position = math_mat4_f64_translation(transform);
    // A record without live objects still ages, runs its effects and updates its drill rod entry;
    // the rest reads live objects and is skipped.
    if (instance == nullptr)
        return;
    dynamic_object_instance& live = *instance;
    // The character's facing, kept pointing backwards.
    if (live.character != nullptr)
        char_tail_offset = live.character->facing_vector;
    // The live objects.
    live.update(context);
    // Transform.
    if (live.object != nullptr)
        transform = live.object->transform;
    else if (live.character != nullptr)
        transform = live.character->transform;
    else if (live.animal != nullptr)
        transform = live.animal->transform;
    else if (live.creature != nullptr)
        transform = live.creature->transform;
    else if (live.fire != nullptr && live.fire->handle.get() != nullptr)
        math_mat4_f64_translation(transform) = live.fire->handle.get()->position;
    // Look angles.
    char_orientation = live.character != nullptr ? mm_vec2{live.character->look_yaw, live.character->look_pitch}
                                                 : mm_vec2{};
    // Bounds.
    live.get_local_bounds(bounds);
    // Flare.
    if (live.flare != nullptr)
    {
        // State passes both ways. A record at fuse moves an effect that is only just made on to
        // fuse; after that the record follows the effect, and falls to 0 once the handle gives
        // none.
        c_flare_record* effect = live.flare->handle.get();
        if (effect != nullptr && flare_state == flare_state_fuse && effect->state == flare_state_made)
            effect->state = flare_state_fuse;
        flare_state = effect != nullptr ? int32_t(effect->state) : 0;
        if (flare_state == flare_state_finished)
            destroy_pending = true;
    }
    // Glow.
    if (live.glow != nullptr && live.glow->handle.get() != nullptr && lifespan > 0)
        live.glow->handle.get()->factor = 1.0f - float(time_alive) / float(lifespan);
    // Fire.
    if (live.fire != nullptr && live.fire->handle.get() != nullptr)
    {
        // Copied into the record so that the fire's main state is held there as well as in the
        // live source.
        const world_fire_source& fire = *live.fire->handle.get();
        is_fire_lit = fire.lit != 0;
        fire_magnitude = fire.magnitude;
        is_explosion_detonated = fire.exploded != 0;
    }
    // Velocity, read by next tick's meteorite test.
    if (live.object != nullptr && live.object->body != nullptr)
        movable_velocity = live.object->body->linear_velocity;
}

void dynamic_object_data::draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags) const
{
    if ((debug_flags & dynamic_object_debug_bounds) != 0)
    {
        mm_aabb_f64 box;
        get_world_bounds(box);
        // Green for a live record (state 4), red for state 0 and yellow for any other state.
        const mm_color8 colour = state == 4 ? mm_color8{0, 255, 0, 255}
                                 : state == 0 ? mm_color8{255, 0, 0, 255}
                                              : mm_color8{255, 255, 0, 255};
        // The box is already in world coordinates, so it is drawn with no further transform.
        static const mm_mat4_f64 identity;
        platform.draw_box_wire(camera, identity, box.min, box.max, colour);
    }
    // The two flags work separately: bounds are drawn even for a record with no live objects,
    // while this part needs an instance.
    if ((debug_flags & dynamic_object_debug_objects) == 0 || instance == nullptr)
        return;
    if (instance->character != nullptr)
        instance->character->draw_debug(platform, camera);
    if (instance->animal != nullptr)
        instance->animal->draw_debug(platform, camera);
    if (instance->creature != nullptr)
        instance->creature->draw_debug(platform, camera);
}

void dynamic_object_store::update(const dynamic_object_tick_context& given)
{
    // The vehicle bodies in one block, once a tick, for the objects that take a span.
    std::vector<c_scene_vehicle_body*> bodies;
    if (given.vehicle_bodies != nullptr)
        for (c_scene_vehicle_body* body : *given.vehicle_bodies)
            bodies.push_back(body);
    // A copy, as the context given is const and the span has to be added to it.
    dynamic_object_tick_context context = given;
    // The span views the local vector, so it is valid during this call only and the vector must
    // not grow from here on. Without vehicle bodies it is empty.
    context.vehicle_body_span = bodies;
    for (uint32_t i = 0; i < live_records.size(); ++i)
        live_records.get(i)->update(context);
    if (context.physics == nullptr)
        return;
    // A second pass, so every record has had its tick before a charge is joined to anything.
    for (dynamic_object_data* record : live_records)
    {
        // Leaves out charges that this tick's update has just marked for destruction.
        if (record->instance == nullptr || record->destroy_pending)
            continue;
        c_scene_object_movable* charge = record->instance->object;
        // A constraint means the charge is fixed already. One whose target was not found has none,
        // so it comes back here every tick until it is attached.
        if (charge == nullptr || charge->kind != dynamic_object_charge_kind || charge->attach_constraint != nullptr)
            continue;
        dynamic_object_attach_charge(*this, context, *record, *charge);
    }
}

void dynamic_object_store::sync_from_physics(mm_physics_scene& physics)
{
    const bool host = network_is_server();
    for (dynamic_object_data* record : live_records)
    {
        if (record->instance == nullptr)
            continue;
        dynamic_object_instance& live = *record->instance;
        // One kind of object is synced per record, the first that fits. A movable without a body
        // does not count and the search goes on to the animal and creature.
        if (live.character != nullptr)
            live.character->sync_from_physics(physics);
        else if (live.object != nullptr && live.object->body != nullptr)
        {
            c_scene_object_movable& object = *live.object;
            object.transform = object.body->get_transform();
            // On the host a drill rod also keeps a replicated pair, its transform and its anchor.
            // Both are set together here, so the anchor from the last update goes with the pose
            // just read.
            if (host && object.kind == movable_kind_drill_rod)
            {
                object.replicated_transform = object.transform;
                object.replicated_anchor = object.drill_link;
            }
        }
        else if (live.animal != nullptr && live.animal->body != nullptr)
        {
            live.animal->transform = live.animal->body->get_transform();
            // The host's motion record gets the same transform in the same step, so the two do not
            // drift apart; on a client it is left alone.
            if (host)
                live.animal->motion_record.transform = live.animal->transform;
        }
        else if (live.creature != nullptr)
            live.creature->sync_transform_from_body(physics);
    }
}
