/*
 * Sets up targets in a physics scene for an explosion to hit and collects what it does to them.
 * Helpers place bodies whose user data leads back to their owner, and `world` hands the scene, the
 * store, the fish and the players to the code under test. Afterwards a test reads the queued
 * impulses, the events in each player's list and the wildlife disturbances. Helpers that create a
 * body apply the scene's queue before they return, which also uses up impulses still waiting
 * there. So place the targets first, run the explosion, then take the impulses.
 */
#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/explosions/explosion_world.h"
#include "support/vehicle_block_rig.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

// The wildlife as the explosions see it: fish made here with real capsules, and the
// disturbances asked for, in order.
struct explosion_rig_wildlife : c_explosion_wildlife
{
    struct fish_entry
    {
        // The capsule's user data points at this record, and its address is what identifies the
        // fish.
        physics_user_record record;
        explosion_fish fish;
    };
    // A deque, as adding at its end leaves earlier entries where they are: capsules point at their
    // records and tests hold references to their fish.
    std::deque<fish_entry> fish;
    std::vector<std::pair<mm_vec3_f64, float>> disturbances;

    bool find_fish(const physics_user_record& record, explosion_fish& out) override
    {
        // Compared by address, since the records made by `fish()` share one kind and have no owner
        // set. `out` receives a copy, so writing to it does not change the entry; when no fish
        // matches it is left untouched.
        for (const fish_entry& entry : fish)
            if (&entry.record == &record)
            {
                out = entry.fish;
                return true;
            }
        return false;
    }

    void add_disturbance(const mm_vec3_f64& position, float radius) override
    {
        disturbances.emplace_back(position, radius);
    }
};

// Two players of the session, each with the event list of its update.
struct explosion_rig_players
{
    // The sink holds pointers to these lists. `player` in the methods below is a plain index into
    // the array, 0 or 1, and is not checked.
    c_server_to_client_event_list lists[2];
    c_network_message_sink sink;

    explosion_rig_players()
    {
        for (c_server_to_client_event_list& list : lists)
            sink.peers.push_back({&list, 0, false});
    }

    template <class event_t>
    std::vector<const event_t*> of(uint32_t player) const
    {
        // Picks events by their C++ class, in list order; a list without that class gives an empty
        // vector. The pointers are the list's own events, not copies, so read them before
        // `clear()`.
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : lists[player].events)
            if (auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
        return found;
    }

    // Counts events of every class; use the size of `of<event_t>()` for one class.
    uint32_t count(uint32_t player) const { return lists[player].events.size(); }

    void clear()
    {
        for (c_server_to_client_event_list& list : lists)
            list.events.clear();
    }
};

// One world's members the explosions use, in a real physics scene the caller keeps: live
// dynamic objects of a real store (props, animals, creatures, characters on the generated
// body), fish, a calm sea at height 0, and two players. Impulses stay queued until
// `take_impulses`.
struct explosion_rig
{
    // Only a reference: the scene must outlive the rig, whose destructor still destroys bodies
    // through it.
    mm_physics_scene& scene;
    c_resource_manager_deferred resources;
    mm_file_system files;
    scoped_game_settings kept_settings;
    dynamic_object_store store;
    c_projectile_list projectiles;
    c_particle_system particles;
    c_scene_ocean ocean;
    c_world_source_registry sources;
    c_tree_manager trees;
    explosion_rig_wildlife wildlife;
    explosion_rig_players players;
    mm_queue<meteor_impact> impacts;
    mm_queue<bomb_fuse> fuses;
    mm_queue<uint32_t> despawned;
    explosion_world world;

    // `world` and the sink point at members of this very object, so a copy would go on working on
    // the source's store and lists.
    explosion_rig(const explosion_rig&) = delete;
    explosion_rig& operator=(const explosion_rig&) = delete;

    explicit explosion_rig(mm_physics_scene& physics) : scene(physics)
    {
        world.physics = &scene;
        world.projectiles = &projectiles;
        world.particles = &particles;
        world.ocean = &ocean;
        world.sources = &sources;
        world.trees = &trees;
        world.dynamic_objects = &store;
        world.wildlife = &wildlife;
        world.players = &players.sink;
        world.meteor_impacts = &impacts;
        world.bomb_fuses = &fuses;
        world.despawned_vehicles = &despawned;
    }

    ~explosion_rig()
    {
        // The instances are released first but kept until the queue has run, because bodies carry
        // pointers to records inside the objects the instances hold. Only after that does the last
        // loop destroy them.
        for (dynamic_object_data* record : store.live_records)
            if (record->instance != nullptr)
                record->instance->release(&resources, scene, nullptr);
        // The downcast holds because `fish()` fills this pointer from `create_capsule` alone.
        for (explosion_rig_wildlife::fish_entry& entry : wildlife.fish)
            scene.destroy_capsule(static_cast<mm_physics_scene_object_capsule*>(entry.fish.capsule));
        scene.apply_queued_events();
        for (dynamic_object_data* record : store.live_records)
            record->destroy_instance();
    }

    // Puts a record among the live ones by hand instead of through the store's `make_live`, so no
    // object is built from the type. The caller must hang its own object on the new instance,
    // which is also how the destructor finds it for release.
    dynamic_object_data& live_record(const mm_vec3_f64& at, e_dynamic_object_type type)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = at;
        dynamic_object_data& record = *store.add_object_without_notify(place, type);
        record.state = 4;
        record.instance = new dynamic_object_instance();
        store.live_records.push_back(&record);
        return record;
    }

    // A 1 m crate (kind 1), or a bomb when the type is 66.
    c_scene_object_movable& movable(const mm_vec3_f64& at, e_dynamic_object_type type = dynamic_object_type_none)
    {
        // The type goes into the record only. The parameters are the same for each type, so a bomb
        // of type 66 has the crate's body and differs from it by its record alone.
        dynamic_object_data& record = live_record(at, type);
        movable_construct_params params;
        params.owner_record = &record;
        params.object_id = record.id;
        params.physics = &scene;
        params.transform = record.transform;
        params.kind = 1;
        params.name = mm_string("prop");
        auto* made = new c_scene_object_movable();
        record.instance->object = made;
        made->construct(params);
        scene.apply_queued_events();
        return *made;
    }

    // A player (char_type 0) or a survivor on the generated male body.
    c_scene_object_character& character(const mm_vec3_f64& at, int32_t char_type = 0)
    {
        dynamic_object_data& record = live_record(at, dynamic_object_type_character);
        record.char_type = char_type;
        auto* made = new c_scene_object_character(&record, at.x, at.y, at.z, char_type);
        record.instance->character = made;
        // A failed load marks the test as failed through the check below but does not stop it: the
        // character is still given its physics and returned.
        made->rigs[c_scene_object_character::rig_body].load_file(resources, files,
                                                                 mm_string("meshes/survivor_male.anim"));
        EXPECT_TRUE(made->rigs[c_scene_object_character::rig_body].is_loaded);
        made->has_rig = true;
        made->create_physics(scene, false);
        scene.apply_queued_events();
        return *made;
    }

    // A 500 kg animal capsule.
    c_scene_object_animal& animal(const mm_vec3_f64& at)
    {
        dynamic_object_data& record = live_record(at, dynamic_object_type_animal);
        auto* made = new c_scene_object_animal();
        record.instance->animal = made;
        // The links run both ways: body to user record to store record to instance to animal, and
        // from the animal back to its record. Code that starts from a hit body depends on the
        // whole chain.
        made->record = &record;
        made->user_record.kind = physics_owner_animal;
        made->user_record.owner = &record;
        made->body = scene.create_capsule(at, 0.5f, 2.0f, 500.0f, 1, 0xFFFFFFFFu, false, false, 1);
        made->body->user_data = &made->user_record;
        scene.apply_queued_events();
        return *made;
    }

    // A 40 kg creature capsule.
    c_scene_object_creature& creature(const mm_vec3_f64& at)
    {
        dynamic_object_data& record = live_record(at, dynamic_object_type_creature);
        auto* made = new c_scene_object_creature();
        record.instance->creature = made;
        made->record = &record;
        // Animals and creatures both name a store record as owner, so the kind is what tells the
        // two apart when starting from a body.
        made->physics_user_data.kind = physics_owner_creature;
        made->physics_user_data.owner = &record;
        made->body = scene.create_capsule(at, 0.3f, 0.6f, 40.0f, 1, 0xFFFFFFFFu, false, false, 1);
        made->body->user_data = &made->physics_user_data;
        scene.apply_queued_events();
        return *made;
    }

    // A 2 kg fish capsule, or a fish without one.
    explosion_fish& fish(const mm_vec3_f64& at, uint32_t uid, bool with_capsule = true)
    {
        // Fish have no store record; they live in `wildlife` and are found through `find_fish`.
        // The returned reference stays good while more fish are added, so a test can go on
        // changing the entry.
        explosion_rig_wildlife::fish_entry& entry = wildlife.fish.emplace_back();
        entry.record.kind = physics_owner_fish;
        entry.fish.uid = uid;
        math_mat4_f64_translation(entry.fish.transform) = at;
        // Without a capsule no body leads to this fish, only its uid and transform are set, and
        // the scene's queue is left as it was.
        if (with_capsule)
        {
            entry.fish.capsule = scene.create_capsule(at, 0.1f, 0.3f, 2.0f, 1, 0xFFFFFFFFu, false, false, 0);
            entry.fish.capsule->user_data = &entry.record;
            scene.apply_queued_events();
        }
        return entry.fish;
    }

    // The impulses queued so far on `object`, in order; the queue is applied and emptied.
    std::vector<mm_vec3> take_impulses(const mm_physics_scene_object* object)
    {
        // Reads the queue before applying it, as applying empties it. Impulses on other objects
        // are used up too: if one blast pushes crates A and B, taking A's first leaves nothing to
        // find for B. Use `take_all_impulses` when several objects matter.
        std::vector<mm_vec3> found;
        for (uint32_t i = 0; i < scene.events.size(); ++i)
            if (auto* e = dynamic_cast<mm_physics_scene::event_set_impulse*>(scene.events.get(i)))
                if (e->object.get() == object)
                    found.push_back(e->force);
        // From here the impulses act on the bodies, so a later scene step moves them.
        scene.apply_queued_events();
        return found;
    }

    // Every impulse queued so far, by object; the queue is applied and emptied.
    std::vector<std::pair<const mm_physics_scene_object*, mm_vec3>> take_all_impulses()
    {
        // One entry for each impulse, not for each object: a body pushed twice appears twice, in
        // queue order. The object pointers keep nothing alive and serve for comparing with the
        // bodies a test placed.
        std::vector<std::pair<const mm_physics_scene_object*, mm_vec3>> found;
        for (uint32_t i = 0; i < scene.events.size(); ++i)
            if (auto* e = dynamic_cast<mm_physics_scene::event_set_impulse*>(scene.events.get(i)))
                found.emplace_back(e->object.get(), e->force);
        scene.apply_queued_events();
        return found;
    }
};

// The rig in a physics scene of its own.
struct explosion_world_rig
{
    // Declared before the rig, so it is built first and destroyed last, as the rig's reference
    // requires.
    world_scene scene;
    explosion_rig rig{scene};
};
