/*
 * Applies server events that change the world: vehicles and their components, trees, tiles,
 * dynamic objects, creatures, effects, rewards and a few session settings.
 * server_event_apply_world first offers the event to the object, creature, effect and world-state
 * helpers, and handles the remaining kinds in its own switch. Events name their targets by id,
 * index or cell, so most helpers look the target up and quietly do nothing if it is absent; the
 * event still counts as handled. Many things exist as a lasting record and, at times, a live
 * instance, and the helpers update whichever of the two is there.
 */
#include "game/app/server/server_event_walk.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/ui/mission_reward_record.h"
#include "game/script/reward_apply.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/wildlife/c_wildlife_manager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{

// (1) Vehicles.
void apply_add_vehicle(server_event_walk& walk, const c_server_to_client_event_add_vehicle& event)
{
    // The entry is created first, then the map data is told of the id, and only then is the
    // vehicle's data requested. The entry exists from here on but may not be spawned yet, which is
    // why other helpers test is_spawned before they use its group.
    c_scene& scene = *walk.scene;
    scene.vehicles.create_entry(event.vehicle_id, event.transform, event.edit_grid_id, event.edit_grid_position,
                                event.is_static, int32_t(event.on_map), event.is_render_vehicle, event.is_first_spawn,
                                event.custom_tooltip, event.is_editable, event.is_invulnerable);
    scene.map_data.attach_map_vehicle(int32_t(event.vehicle_id), scene.vehicle_spawns);
    // The peer asks for the vehicle's data as soon as it learns of it.
    walk.session.outgoing_requests.push_get_vehicle_data(event.vehicle_id);
}

// Follows the chain from component to body to group and answers false at the first null link. A
// component that is not mounted on a body, or whose body has no group, thus belongs to no vehicle.
bool belongs_to(const c_scene_vehicle_component_base* component, uint32_t vehicle_id)
{
    return component != nullptr && component->body != nullptr && component->body->group != nullptr &&
           component->body->group->vehicle_id == vehicle_id;
}

void apply_remove_vehicle(server_event_walk& walk, const c_server_to_client_event_remove_vehicle& event)
{
    c_scene& scene = *walk.scene;
    // Whatever refers to the vehicle is let go before the vehicle is removed. belongs_to reads
    // each component's body and group, so these tests have to run while the vehicle still stands;
    // afterwards the logic state could be left holding pointers into it.
    const uint32_t id = event.vehicle_id;
    if (c_game_state_logic* logic = walk.logic)
    {
        logic->release_characters_from_vehicle(id);
        // Each pointer is compared by vehicle id, so a button held on another vehicle stays held
        // when this one goes.
        if (belongs_to(logic->held_button, id))
            logic->held_button = nullptr;
        if (belongs_to(logic->held_button_alt, id))
            logic->held_button_alt = nullptr;
        if (belongs_to(logic->hovered_component, id))
            logic->hovered_component = nullptr;
        if (belongs_to(logic->keypad_button, id))
        {
            // The keypad also has an input shown to the player, so clearing the pointer is not
            // enough: the main thread is told to hide it, if there is a queue to tell.
            logic->keypad_button = nullptr;
            if (walk.logic_to_game != nullptr)
                walk.logic_to_game->push_hide_keypad_input();
        }
    }
    // The scene's arguments lack the resources, which come from the walk and must be set before
    // the removal uses them.
    vehicle_remove_from_world_args args = scene.remove_from_world_args();
    args.resources = &walk.resources;
    scene.vehicles.remove_vehicle(id, args);
    scene.map_data.detach_map_vehicle(int32_t(id));
}

// The host's contact reaches the body as an impact its tick applies.
void apply_vehicle_contact(server_event_walk& walk, const c_server_to_client_event_add_vehicle_physics_contact& event)
{
    // Here the body is given by its index in the group. The tests run in this order because the
    // group may only be read once the entry is found and spawned, and the index only checked once
    // there is a group.
    c_vehicle_local_container_entry* entry = walk.scene->vehicles.find_entry(event.vehicle_id);
    if (entry == nullptr || !entry->is_spawned() || event.body_index >= entry->group->bodies.size())
        return;
    c_scene_vehicle_body& body = *entry->group->bodies.get(event.body_index);
    body.queue_impact(int32_t(event.contact_value), event.vector_a, event.vector_b, event.value_a, event.value_b,
                      event.flag ? 1 : 0);
}

// (2) Trees.
void apply_update_tree(server_event_walk& walk, const c_server_to_client_event_update_tree& event)
{
    c_scene& scene = *walk.scene;
    // Actions run from 0 to 3, and anything above is dropped before a cell is looked up.
    if (event.action > 3)
        return;
    tree_cell* cell = scene.trees.find_cell(event.cell_x, event.cell_z);
    // A cell this peer does not have, or a tree index past its end, is ignored. With 40 trees in
    // the cell, index 39 is the last one accepted.
    if (cell == nullptr || event.tree_index >= cell->trees.size())
        return;
    // Action 0 is the fall: it takes the event's value and also needs the outgoing requests and
    // the physics scene. Actions 1 to 3 take the event's tree_state instead. Both paths hand over
    // the forest fire lists.
    if (event.action == 0)
        scene.trees.apply_fall_notice(*cell, event.tree_index, event.value, &walk.session.outgoing_requests,
                                      &scene.physics, &scene.particles.forest_fire_lists);
    else
        scene.trees.apply_tree_update(event.action, *cell, event.tree_index, event.tree_state, nullptr,
                                      &scene.particles.forest_fire_lists);
}

// (4) A tile placed by the host; its trees come from the instance file beside it, only for
// a name the tile library holds.
void apply_init_tile(server_event_walk& walk, const c_server_to_client_event_init_tile& event)
{
    c_scene& scene = *walk.scene;
    // The tile is placed first, with the season flags of the current game settings; the returned
    // record then decides whether trees are loaded, so a tile without trees is still in place.
    c_pseudo_data_tile* record = scene.tile_layout.apply_init_tile(event.cell_x, event.cell_z, event.path, event.flag,
                                                                   game_settings_get_season_flags());
    // Open ocean names no file and has no trees.
    if (record == nullptr || event.path.empty())
        return;
    if (record->tile_file_unlisted)
    {
        char line[160];
        // The name comes from the event, so it is escaped and cut at 100 characters. The fixed
        // text adds 51 and the terminator 1, 152 in all, which fits the 160 of the buffer. The
        // escaped temporary lives until the call ends, so its c_str is valid throughout.
        std::snprintf(line, sizeof(line), "tile \"%.100s\" is not in the tile library: no trees loaded",
                      log_text_escaped(event.path).c_str());
        log_output_write(1, line);
        return;
    }
    // The instance file's path is derived from the tile's own path, and the cell tells the loader
    // where these trees belong.
    load_tile_tree_instances(walk.platform.file_system, scene.trees, tile_instances_path(event.path), event.cell_x,
                             event.cell_z);
}

// (6) Dynamic objects.
void apply_add_object(server_event_walk& walk, const c_server_to_client_event_add_object& event)
{
    c_scene& scene = *walk.scene;
    // The record is found or created from the document, so an id that is already known does not
    // need a second record. Null means there is nothing to bring to life.
    dynamic_object_data* record = scene.dynamic_objects.find_or_create_from_data(event.object_id, event.document);
    if (record == nullptr)
        return;
    scene.dynamic_objects.make_live_on_client(
        record, scene.object_instantiation_context(&walk.platform.file_system, &walk.resources, nullptr));
}

// Reaches the running fire behind a record, or gives null when the object is not instantiated, has
// no fire, or its handle is empty. Callers test the result, as a record can well exist without an
// instance.
world_fire_source* live_fire(dynamic_object_data& record)
{
    return record.instance != nullptr && record.instance->fire != nullptr ? record.instance->fire->handle.get()
                                                                          : nullptr;
}

// Handles events that address a dynamic object by its id. An unknown id changes nothing but still
// returns true, so the event is not passed on to helpers that would not know its kind.
bool apply_object_event(server_event_walk& walk, const c_server_to_client_event& event)
{
    c_scene& scene = *walk.scene;
    switch (event.kind)
    {
    case c_server_to_client_event_add_object::event_kind:
        apply_add_object(walk, server_event_as<c_server_to_client_event_add_object>(event));
        return true;
    case c_server_to_client_event_remove_object::event_kind:
        scene.dynamic_objects.remove_object(&walk.resources, &scene.physics, &scene.radios,
                                            server_event_as<c_server_to_client_event_remove_object>(event).object_id);
        return true;
    case c_server_to_client_event_set_flare_lit::event_kind:
    {
        const auto& flare = server_event_as<c_server_to_client_event_set_flare_lit>(event);
        // Only the record is written: 2 for a lit flare and 1 for an unlit one. No live instance
        // is touched here.
        if (dynamic_object_data* record = scene.dynamic_objects.find(flare.object_id))
            record->flare_state = flare.is_lit ? 2 : 1;
        return true;
    }
    case c_server_to_client_event_set_fire_lit::event_kind:
    {
        const auto& fire = server_event_as<c_server_to_client_event_set_fire_lit>(event);
        if (dynamic_object_data* record = scene.dynamic_objects.find(fire.object_id))
        {
            if (world_fire_source* live = live_fire(*record))
                live->lit = fire.is_lit ? 1 : 0;
            // Kept for the fire's next instantiation.
            record->is_fire_lit = fire.is_lit;
        }
        return true;
    }
    // An explosion is set only on a live fire. Unlike lit and magnitude it is not kept in the
    // record, so an object without an instance shows no trace of it later.
    case c_server_to_client_event_set_fire_explode::event_kind:
        if (dynamic_object_data* record = scene.dynamic_objects.find(server_event_as<c_server_to_client_event_set_fire_explode>(event).object_id))
            if (world_fire_source* live = live_fire(*record))
                live->exploded = 1;
        return true;
    case c_server_to_client_event_sync_fire_magnitude::event_kind:
    {
        const auto& fire = server_event_as<c_server_to_client_event_sync_fire_magnitude>(event);
        // Magnitude and lit state are written twice, to the live fire if there is one and to the
        // record in any case. Updating only one of them would let the record and the running fire
        // drift apart.
        if (dynamic_object_data* record = scene.dynamic_objects.find(fire.object_id))
        {
            if (world_fire_source* live = live_fire(*record))
            {
                live->magnitude = fire.magnitude;
                live->lit = fire.is_lit ? 1 : 0;
            }
            record->is_fire_lit = fire.is_lit;
            record->fire_magnitude = fire.magnitude;
        }
        return true;
    }
    default:
        return false;
    }
}

// (7) Creatures.
// A creature's call from its kind's ambient, alarm or hurt list, pitched by its size, kept
// in the creature so that it follows it.
void apply_creature_sound(server_event_walk& walk, const c_server_to_client_event_play_creature_sfx& event)
{
    struct list_sound
    {
        float range;
        float gain;
        float priority;
    };
    // Range, gain and priority for the groups 0 ambient, 1 alarm and 2 hurt. The rows must stay in
    // the same order as the pointers in sounds below, because sound_group indexes both, and a new
    // group needs an entry in each.
    static constexpr list_sound lists[] = {{60.0f, 0.8f, 0.6f}, {40.0f, 0.4f, 0.4f}, {40.0f, 0.6f, 0.5f}};
    dynamic_object_data* record = walk.scene->dynamic_objects.find(event.object_id);
    c_scene_object_creature* creature =
        record != nullptr && record->instance != nullptr ? record->instance->creature : nullptr;
    // The group is tested against this table before either array is indexed; a creature without
    // type information has no lists to choose from.
    if (creature == nullptr || creature->type_info == nullptr || event.sound_group >= std::size(lists))
        return;
    const creature_type_info& kind = *creature->type_info;
    const mm_queue<uint32_t>* const sounds[] = {&kind.sounds_ambient, &kind.sounds_alarm, &kind.sounds_hurt};
    const mm_queue<uint32_t>& list = *sounds[event.sound_group];
    // The index is tested before the list is read with it, in this order within one condition. The
    // sound id found there must in turn be below the number of sounds, as it picks a slot of the
    // bank.
    if (event.sound_index >= list.size() || list.get(event.sound_index) >= audio_sound_count)
        return;
    // Sizes from 0.5 to 2.0 map to 0 to 1, and others are clamped. Size 0.5 gives a pitch of 0.8,
    // size 1.25 gives 1.0 and size 2.0 gives 1.2, so a larger creature calls at a higher pitch,
    // before the random shift of up to 0.1 either way.
    const float grown = std::clamp((creature->size - 0.5f) / 1.5f, 0.0f, 1.0f);
    const float pitch = 0.8f + 0.4f * grown + math_random_float(-0.1f, 0.1f);
    const list_sound& how = lists[event.sound_group];
    const mm_vec3_f64& at = math_mat4_f64_translation(creature->transform);
    // Written as a negation so that NaN is refused as well: a NaN size passes through clamp into
    // the pitch, and any comparison with NaN is false.
    if (!(pitch > 0.0f) || !physics_finite(at))
        return;
    const double position[3] = {at.x, at.y, at.z};
    // The previous call is released before its handle is overwritten, so a creature has one call
    // at a time. All refusals come earlier, which means a refused event leaves the current call
    // playing.
    creature->call_sound.remove_and_release();
    creature->call_sound =
        walk.scene->positional_audio.play_sound(walk.scene->audio.bank.get_slot(list.get(event.sound_index)), position,
                                                2.0f, how.range, how.gain, pitch, how.priority, false, true);
}

// Handles events for creatures and animals, which are reached through a dynamic object's instance.
// Their state lives in that instance, so a sync for an object not instantiated here is dropped.
bool apply_creature_event(server_event_walk& walk, const c_server_to_client_event& event)
{
    c_scene& scene = *walk.scene;
    switch (event.kind)
    {
    case c_server_to_client_event_set_shark_state::event_kind:
    {
        const auto& shark = server_event_as<c_server_to_client_event_set_shark_state>(event);
        dynamic_object_data* record = scene.dynamic_objects.find(shark.object_id);
        // The object must be live and its instance must be an animal; the id alone does not prove
        // that, because all dynamic objects share one lookup.
        if (record != nullptr && record->instance != nullptr && record->instance->animal != nullptr)
        {
            c_scene_object_animal& animal = *record->instance->animal;
            animal.swim_direction = shark.vector;
            animal.target_position = shark.position;
            animal.behaviour_state = int32_t(shark.state);
        }
        return true;
    }
    case c_server_to_client_event_launch_animal_from_perch::event_kind:
    {
        dynamic_object_data* record =
            scene.dynamic_objects.find(server_event_as<c_server_to_client_event_launch_animal_from_perch>(event).object_id);
        if (record == nullptr)
            return true;
        // The record loses its perch mark even if the animal is not instantiated, so the launch is
        // remembered there; only a live animal is actually launched.
        record->is_animal_perch = false;
        if (record->instance != nullptr && record->instance->animal != nullptr)
            record->instance->animal->launch_from_perch(scene.physics);
        return true;
    }
    case c_server_to_client_event_sync_creature_state::event_kind:
    {
        const auto& sync = server_event_as<c_server_to_client_event_sync_creature_state>(event);
        dynamic_object_data* record = scene.dynamic_objects.find(sync.object_id);
        if (record == nullptr || record->instance == nullptr || record->instance->creature == nullptr)
            return true;
        // The event carries loosely named fields, and this is where they get their meaning. The
        // four entries of values are, in order, the counter, the random state, the target id and
        // the chased object's id.
        creature_state_sync state;
        state.state = int32_t(sync.value_a);
        state.state_ticks = sync.value_b;
        state.target_position = sync.position;
        state.state_counter = sync.values[0];
        state.random_state = sync.values[1];
        state.target_id = sync.values[2];
        state.chase_object_id = sync.values[3];
        record->instance->creature->apply_state_sync(state);
        return true;
    }
    case c_server_to_client_event_play_creature_sfx::event_kind:
        apply_creature_sound(walk, server_event_as<c_server_to_client_event_play_creature_sfx>(event));
        return true;
    default:
        return false;
    }
}

// (8) Effects.
void apply_detonation(server_event_walk& walk, uint32_t object_id, bool bomb, uint16_t value)
{
    c_scene& scene = *walk.scene;
    dynamic_object_data* record = scene.dynamic_objects.find(object_id);
    if (record == nullptr)
        return;
    // This is a reference into the record's transform, not a copy where the function returns one
    // by reference, so the hit is added before the record is marked for discard.
    const mm_vec3_f64& at = math_mat4_f64_translation(record->transform);
    if (bomb)
    {
        // Elements 4 to 6 are the transform's second axis. A bomb uses it both as the hit's
        // direction and as its surface normal, so a tilted bomb tilts its blast.
        const mm_vec3 up{float(record->transform.m[4]), float(record->transform.m[5]), float(record->transform.m[6])};
        scene.projectiles.add_hit(12, object_id, value, at, up, up, 1.0f);
    }
    else
        scene.projectiles.add_hit(12, object_id, 2, at, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.75f);
    // The object is used up by going off. Marking the record comes last, once its position has
    // been read.
    record->mark_discard();
}

// A hand-held weapon's shot leaves its shooter's character, which on this peer must be
// another player's; a vehicle's shot is placed as it is.
void apply_spawn_projectile(server_event_walk& walk, const c_server_to_client_event_spawn_projectile& event)
{
    c_scene& scene = *walk.scene;
    // For a shot without a shooter this is already a world position. For a player's shot it is an
    // offset from the character, completed below.
    mm_vec3_f64 at = event.position;
    // 0xFFFF stands for no player. Looking it up as a peer would find no character and drop the
    // vehicle's shot.
    if (event.peer_id != 0xFFFF)
    {
        c_scene_object_character* shooter = scene.find_player_character(walk.session, event.peer_id);
        if (shooter == nullptr || shooter->is_local)
            return;
        const mm_vec3_f64& from = math_mat4_f64_translation(shooter->transform);
        // The offset is added without turning it by the character's rotation. A character at (100,
        // 20, -50) and an offset of (0.5, 1.5, 0) start the projectile at (100.5, 21.5, -50).
        at = {from.x + at.x, from.y + at.y, from.z + at.z};
    }
    scene.projectiles.add_projectile(int32_t(event.projectile_kind), int32_t(event.peer_id), at, event.velocity,
                                     event.owner_value);
}

// One burst of an effect the host shows everybody; an effect this build does not know, or
// a place that is not a number, shows nothing.
void apply_play_once(server_event_walk& walk, const c_server_to_client_event_pfx_play_once& event)
{
    // The type is checked against the number of effects and the position and value_a for
    // finiteness before anything is spawned, so a bad event costs nothing but this test.
    if (event.effect_type >= particle_effect_count || !physics_all_finite(event.position, event.value_a))
        return;
    // The three unit axes leave the effect unrotated. They are static because they are the same
    // for each burst.
    static const mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    // value_a is scaled by ten for the effect: 0.5 in the event is passed as 5.
    walk.scene->particles.spawn_effect(event.effect_type, event.position, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                       event.value_a * 10.0f, 1.0f, axes, 1.0f);
}

// Handles one-off effects and hits. Like the helpers before it, it returns true for a kind it
// knows even when the effect itself was refused.
bool apply_effect_event(server_event_walk& walk, const c_server_to_client_event& event)
{
    switch (event.kind)
    {
    case c_server_to_client_event_detonate_bomb::event_kind:
    {
        const auto& bomb = server_event_as<c_server_to_client_event_detonate_bomb>(event);
        apply_detonation(walk, bomb.object_id, true, bomb.value);
        return true;
    }
    case c_server_to_client_event_detonate_grenade::event_kind:
        // The 2 only fills the value parameter, which the grenade branch does not read.
        apply_detonation(walk, server_event_as<c_server_to_client_event_detonate_grenade>(event).object_id, false, 2);
        return true;
    case c_server_to_client_event_spawn_projectile::event_kind:
        apply_spawn_projectile(walk, server_event_as<c_server_to_client_event_spawn_projectile>(event));
        return true;
    // The hit is described in full by the event, so its fields go straight to the projectiles with
    // no object looked up here.
    case c_server_to_client_event_spawn_impact::event_kind:
    {
        const auto& impact = server_event_as<c_server_to_client_event_spawn_impact>(event);
        walk.scene->projectiles.add_hit(impact.impact_kind, impact.object_id, impact.value, impact.position,
                                        impact.direction, impact.surface_normal, impact.amount);
        return true;
    }
    case c_server_to_client_event_spawn_chaff::event_kind:
    {
        // The cloud as everybody sees it; no radar of this build reads chaff, so no list is kept.
        const auto& chaff = server_event_as<c_server_to_client_event_spawn_chaff>(event);
        if (!physics_finite(chaff.position))
            return true;
        static const mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        walk.scene->particles.spawn_effect(particle_effect_vehicle_impact_smoke, chaff.position, {0.0f, 0.0f, 0.0f},
                                           {0.0f, 0.0f, 0.0f}, 2.0f, 1.0f, axes, 1.0f);
        return true;
    }
    case c_server_to_client_event_clear_radiation::event_kind:
        // The fallout the host cleared; reactors keep their own sources.
        walk.scene->sources.clear_fallout();
        return true;
    case c_server_to_client_event_pfx_play_once::event_kind:
        apply_play_once(walk, server_event_as<c_server_to_client_event_pfx_play_once>(event));
        return true;
    default:
        return false;
    }
}

// (9) Research and rewards.
void apply_give_rewards(server_event_walk& walk, const c_server_to_client_event_give_rewards& event)
{
    c_scene& scene = *walk.scene;
    // Collects one record per reward for the notification. Applying and announcing are separate:
    // the rewards take effect in any case, while the notification depends on the event's flag and
    // on a queue being there.
    mm_queue<mission_reward_record> records;
    for (const c_reward& reward : event.rewards)
    {
        mission_reward_record record;
        record.kind = int32_t(reward.kind);
        record.name = reward.name;
        record.amount = int32_t(reward.amount);
        // Only a component reward has a definition to look up by name; for the other kinds the
        // record's component keeps its initial value.
        if (reward.kind == c_reward::kind_component)
            record.component = scene.components.find_by_name(reward.name);
        reward_apply(reward, scene.career, scene.components);
        records.push_back(record);
    }
    // The records are pushed together after the loop, so one event gives one notification however
    // many rewards it holds.
    if (event.flag && walk.logic_to_game != nullptr)
        walk.logic_to_game->push_add_reward_notification(records);
}

// (10) Vehicle components.
c_scene_vehicle_body* spawned_body_by_id(c_scene& scene, uint32_t vehicle_id, uint32_t body_id)
{
    // Finds a body by its id, which is not its index: door seal and magnet events carry an id,
    // while contact and weapon events carry an index into the group's bodies. Null covers an
    // unknown vehicle and one not yet spawned, and callers also have to expect it for an unknown
    // body.
    c_vehicle_local_container_entry* entry = scene.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || !entry->is_spawned())
        return nullptr;
    return entry->group->find_body_by_id(body_id);
}

// Updates the door's state first and plays its sound afterwards, so that a missing sound or
// physics object silences the door but does not leave it in the wrong state.
void apply_door_seal(server_event_walk& walk, const c_server_to_client_event_update_door_seal_state& event)
{
    c_scene& scene = *walk.scene;
    c_scene_vehicle_body* body = spawned_body_by_id(scene, event.vehicle_id, event.body_id);
    if (body == nullptr || event.opening_index >= body->door_seals.size())
        return;
    vehicle_door_seal& door = *body->door_seals.get(event.opening_index);
    // Sealed and open are two separate facts taken from two fields of the event; neither is
    // derived from the other.
    door.sealed = event.is_sealed ? 1 : 0;
    door.is_open = event.flag ? 1 : 0;
    // Sealing plays sound a and unsealing plays sound b. The choice follows is_sealed alone, not
    // whether the door is open.
    const c_audio_sound* sound = event.is_sealed ? walk.door_open_sound_a : walk.door_open_sound_b;
    if (sound == nullptr || body->physics_object == nullptr)
        return;
    // The door's corner cell, a quarter metre a voxel, in the world.
    const mm_vec3_f64 corner{door.corner.x * 0.25, door.corner.y * 0.25, door.corner.z * 0.25};
    const mm_vec3_f64 at = math_mat4_f64_transform_point(body->physics_object->get_transform(), corner);
    const double position[3] = {at.x, at.y, at.z};
    scene.positional_audio.play_sound(*sound, position, 5.0f, 30.0f, 1.0f, 1.0f, 0.6f, false, true);
}

// A magnet that took hold or let go on the host, with the load it carries; its hum starts
// again where it sits.
void apply_magall_state(server_event_walk& walk, const c_server_to_client_event_update_magall_state& event)
{
    c_scene_vehicle_body* body = spawned_body_by_id(*walk.scene, event.vehicle_id, event.body_id);
    // The magnet is found by its voxel within the body. A voxel may hold another kind of
    // component, for which as_magall has to give null, and the event is then ignored.
    c_scene_vehicle_component_base* component =
        body != nullptr ? body->find_component_at_voxel(event.voxel_position) : nullptr;
    c_scene_vehicle_component_magall* magnet = component != nullptr ? component->as_magall() : nullptr;
    if (magnet == nullptr)
        return;
    // The attached state and the two outputs are set before the physics object is tested, so the
    // magnet's readings are right even when no place for its sound can be worked out.
    magnet->is_attached = event.is_connected ? 1 : 0;
    magnet->output_bool.value = event.is_connected;
    magnet->output_float.value = float(event.state);
    if (body->physics_object == nullptr)
        return;
    // The magnet's point is worked out relative to the body's centre of mass, then carried into
    // the world by the body's transform.
    const mm_vec3_f64 at =
        math_mat4_f64_transform_point(body->physics_object->get_transform(), magnet->magnet_point(body->center_of_mass));
    const double position[3] = {at.x, at.y, at.z};
    // The old loop is stopped before a new one starts at the current place. This happens both on
    // taking hold and on letting go.
    magnet->sound.stop();
    magnet->sound.start_loop(1.0f, 1.0f, position);
}

// Begins a weapon's cook-off. The body is chosen by index, so the index is checked against the
// group's size after the entry is known to be spawned, and the voxel then picks the component.
void apply_weapon_detonate(server_event_walk& walk, const c_server_to_client_event_vehicle_weapon_detonate& event)
{
    c_vehicle_local_container_entry* entry = walk.scene->vehicles.find_entry(event.vehicle_id);
    if (entry == nullptr || !entry->is_spawned() || event.body_index >= entry->group->bodies.size())
        return;
    c_scene_vehicle_component_base* component =
        entry->group->bodies.get(event.body_index)->find_component_at_voxel(event.voxel_position);
    c_scene_vehicle_component_weapon* weapon = component != nullptr ? component->as_weapon() : nullptr;
    // Covers an empty voxel as well as a component that is not a weapon.
    if (weapon == nullptr)
        return;
    weapon->start_cook_off();
}

// (11) Vehicle records: the entry and the scene's record, whichever exist.
void apply_vehicle_record(server_event_walk& walk, const c_server_to_client_event& event)
{
    c_scene& scene = *walk.scene;
    // Only two kinds may be passed in: whatever is not a tooltip event is read below as a vehicle
    // data event.
    if (event.kind == c_server_to_client_event_set_vehicle_tooltip::event_kind)
    {
        const auto& tooltip = server_event_as<c_server_to_client_event_set_vehicle_tooltip>(event);
        if (c_vehicle_local_container_entry* entry = scene.vehicles.find_entry(tooltip.vehicle_id))
            entry->custom_tooltip = tooltip.tooltip;
        if (c_vehicle_spawn_record* record = scene.vehicle_spawns.find(tooltip.vehicle_id))
            record->custom_tooltip = tooltip.tooltip;
        return;
    }
    const auto& data = server_event_as<c_server_to_client_event_set_vehicle_data>(event);
    // Types are 0 editable, 1 shown on the map and 2 invulnerable. Higher ones are dropped here,
    // so the default case of the switch below means exactly 2.
    if (data.data_type > 2)
        return;
    // The entry and the spawn record are looked up separately, since either can be missing. Each
    // case updates both so that they agree, the entry with 0 or 1 and the record with the bool
    // itself.
    c_vehicle_local_container_entry* entry = scene.vehicles.find_entry(data.vehicle_id);
    c_vehicle_spawn_record* record = scene.vehicle_spawns.find(data.vehicle_id);
    switch (data.data_type)
    {
    case 0:
        if (entry != nullptr)
            entry->is_editable = data.value ? 1 : 0;
        if (record != nullptr)
            record->is_editable = data.value;
        return;
    case 1:
        if (entry != nullptr)
            entry->map_mode = data.value ? 1 : 0;
        if (record != nullptr)
            record->on_map = data.value;
        return;
    default:
        if (entry != nullptr)
            entry->is_invulnerable = data.value ? 1 : 0;
        if (record != nullptr)
            record->is_invulnerable = data.value;
        return;
    }
}

} // namespace

// The event is passed without const because one case, the audio mood, writes the value it applied
// back into it. False means that no helper and no case here knows the kind.
bool server_event_apply_world(server_event_walk& walk, c_server_to_client_event& event)
{
    c_scene& scene = *walk.scene;
    // The first helper that knows the kind ends the search, so a kind handled by one of them does
    // not reach the switch. A new case added below for such a kind would not run.
    if (apply_object_event(walk, event) || apply_creature_event(walk, event) || apply_effect_event(walk, event) ||
        server_event_apply_world_state(walk, event))
        return true;
    switch (event.kind)
    {
    case c_server_to_client_event_add_vehicle::event_kind:
        apply_add_vehicle(walk, server_event_as<c_server_to_client_event_add_vehicle>(event));
        return true;
    case c_server_to_client_event_remove_vehicle::event_kind:
        apply_remove_vehicle(walk, server_event_as<c_server_to_client_event_remove_vehicle>(event));
        return true;
    case c_server_to_client_event_add_vehicle_physics_contact::event_kind:
        apply_vehicle_contact(walk, server_event_as<c_server_to_client_event_add_vehicle_physics_contact>(event));
        return true;
    case c_server_to_client_event_load_tree_states::event_kind:
    {
        const mm_byte_buffer& states = server_event_as<c_server_to_client_event_load_tree_states>(event).tree_states;
        // The old states are cleared before the new ones are read, so a tree missing from the
        // buffer does not keep what it had.
        scene.trees.clear_tree_states();
        // The stream only reads the event's buffer.
        mm_stream reader(const_cast<mm_byte_buffer*>(&states), false);
        scene.trees.read_tree_states(reader, &scene.particles.forest_fire_lists);
        return true;
    }
    case c_server_to_client_event_update_tree::event_kind:
        apply_update_tree(walk, server_event_as<c_server_to_client_event_update_tree>(event));
        return true;
    case c_server_to_client_event_update_tree_dynamic::event_kind:
    {
        const auto& tree = server_event_as<c_server_to_client_event_update_tree_dynamic>(event);
        // Fallen trees are addressed by id instead of cell and index. Action 0, the fall itself,
        // does not apply to them, so only 1 to 3 pass.
        if (tree.action >= 1 && tree.action <= 3)
            scene.trees.apply_fallen_tree_update(tree.action, tree.tree_id, tree.tree_state);
        return true;
    }
    case c_server_to_client_event_sync_tree_velocity::event_kind:
    {
        const auto& spin = server_event_as<c_server_to_client_event_sync_tree_velocity>(event);
        scene.trees.apply_sync_tree_velocity(spin.tree_id, spin.angular_velocity, scene.physics);
        return true;
    }
    case c_server_to_client_event_init_tile::event_kind:
        apply_init_tile(walk, server_event_as<c_server_to_client_event_init_tile>(event));
        return true;
    case c_server_to_client_event_initialise_map_data::event_kind:
        server_event_apply_map_data(walk, server_event_as<c_server_to_client_event_initialise_map_data>(event));
        return true;
    case c_server_to_client_event_set_map_label::event_kind:
        server_event_apply_map_labels(walk, server_event_as<c_server_to_client_event_set_map_label>(event));
        return true;
    case c_server_to_client_event_set_unlocked_research::event_kind:
        // The list is replaced and not extended: after {1, 2}, an event with {3} leaves just {3},
        // and an empty event leaves none. The list itself is optional in the walk.
        if (walk.unlocked_research != nullptr)
        {
            walk.unlocked_research->clear();
            for (uint32_t id : server_event_as<c_server_to_client_event_set_unlocked_research>(event).research_ids)
                walk.unlocked_research->push_back(id);
        }
        return true;
    case c_server_to_client_event_give_rewards::event_kind:
        apply_give_rewards(walk, server_event_as<c_server_to_client_event_give_rewards>(event));
        return true;
    case c_server_to_client_event_update_door_seal_state::event_kind:
        apply_door_seal(walk, server_event_as<c_server_to_client_event_update_door_seal_state>(event));
        return true;
    case c_server_to_client_event_update_magall_state::event_kind:
        apply_magall_state(walk, server_event_as<c_server_to_client_event_update_magall_state>(event));
        return true;
    case c_server_to_client_event_vehicle_weapon_detonate::event_kind:
        apply_weapon_detonate(walk, server_event_as<c_server_to_client_event_vehicle_weapon_detonate>(event));
        return true;
    // Both kinds share one helper, which tells them apart by the event's kind.
    case c_server_to_client_event_set_vehicle_tooltip::event_kind:
    case c_server_to_client_event_set_vehicle_data::event_kind:
        apply_vehicle_record(walk, event);
        return true;
    case c_server_to_client_event_set_audio_mood::event_kind:
    {
        // Moods above 4 ask for the loudest; the event keeps the value applied.
        auto& mood = static_cast<c_server_to_client_event_set_audio_mood&>(event);
        // A mood of 7 is stored as 4, and 3 stays 3. The write goes into the event itself, which
        // is why the cast here yields a reference that is not const.
        mood.mood = std::min<uint32_t>(mood.mood, 4);
        if (walk.audio_mood != nullptr)
            *walk.audio_mood = mood.mood;
        // The timer starts again at zero with each mood event, even if the mood is the one already
        // set.
        if (walk.audio_mood_timer != nullptr)
            *walk.audio_mood_timer = 0;
        return true;
    }
    case c_server_to_client_event_set_wildlife_enabled::event_kind:
    {
        // (13) The host's setting: the birds and fish come or go with their resources.
        const bool enabled = server_event_as<c_server_to_client_event_set_wildlife_enabled>(event).is_enabled;
        // A repeated setting stops here. Without this test the resources would be loaded a second
        // time or released when they are not held.
        if (enabled == scene.start_settings.wildlife)
            return true;
        scene.start_settings.wildlife = enabled;
        if (enabled)
            scene.wildlife.load_resources(walk.resources, walk.platform.file_system);
        else
            scene.wildlife.release_resources(walk.resources, scene.physics);
        return true;
    }
    case c_server_to_client_event_update_workbench_inventory::event_kind:
    {
        const auto& stock = server_event_as<c_server_to_client_event_update_workbench_inventory>(event);
        // The workbench's stock is created on first mention of its cell. It is held by reference,
        // so the amounts below are written into the stored inventory.
        tile_inventory& store =
            scene.tile_layout.workbench_inventories.get_or_create(stock.tile_cell.x, stock.tile_cell.y);
        // The amounts are totals that replace the old ones: coal of 30 followed by an event with
        // 10 leaves 10, not 40.
        store.coal = stock.coal;
        store.uranium = stock.uranium;
        store.diesel = stock.diesel;
        store.jet_fuel = stock.jet_fuel;
        return true;
    }
    case c_server_to_client_event_sync_mineral_deposit::event_kind:
    {
        const auto& deposit = server_event_as<c_server_to_client_event_sync_mineral_deposit>(event);
        // An index past the end of the rocks is ignored. The event's amount is what remains in the
        // deposit, so it overwrites the count and applying the same event twice does no harm.
        if (deposit.deposit_index < scene.minerals.rocks.size())
            scene.minerals.rocks.get(deposit.deposit_index).count = deposit.amount;
        return true;
    }
    default:
        return false;
    }
}
