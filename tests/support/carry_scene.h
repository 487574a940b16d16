/*
 * Builds small physics scenes for tests: each factory method makes a record, an object that points
 * to it and a body in the shared scene, then applies the scene's queued events so the body can be
 * used at once. The fixture owns everything it makes, and the returned references stay valid for
 * its lifetime. tick advances the physics and the characters together, and the destructor hands
 * the bodies back before the members go.
 */
#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

// Survivors on the generated body, movables, and creatures and animals whose main bodies
// are real Bullet capsules made here, all in one physics scene and each with its record.
struct carry_scene
{
    // Declared first and therefore destroyed last, after the objects that point into it.
    world_scene scene;
    c_resource_manager_deferred queue;
    mm_file_system files;
    // A deque, because objects keep pointers to their records and emplace_back must not move the
    // earlier ones.
    std::deque<dynamic_object_data> records;
    std::vector<std::unique_ptr<c_scene_object_character>> characters;
    std::vector<std::unique_ptr<c_scene_object_movable>> movables;
    std::vector<std::unique_ptr<c_scene_object_creature>> creatures;
    std::vector<std::unique_ptr<c_scene_object_animal>> animals;
    world_noise_list noises;
    c_water_splash_list splashes;
    mm_queue<c_scene_vehicle_body*> vehicle_bodies;

    // Runs while all members are still alive: bodies are given up first, then the queued events
    // are applied, and the splashes are released last.
    ~carry_scene()
    {
        for (auto& character : characters)
            character->release_render_resources(&queue, &scene);
        for (auto& movable : movables)
            if (movable->box_body != nullptr)
                scene.destroy_box(movable->box_body);
        // The cast to a capsule holds because creature() makes no other shape; a test that swaps
        // in another kind of body must not leave it here.
        for (auto& creature : creatures)
            if (creature->body != nullptr)
                scene.destroy_capsule(static_cast<mm_physics_scene_object_capsule*>(creature->body));
        for (auto& animal : animals)
            if (animal->body != nullptr)
                scene.destroy_capsule(static_cast<mm_physics_scene_object_capsule*>(animal->body));
        scene.apply_queued_events();
        splashes.release_all(&queue);
    }

    dynamic_object_data& record(e_dynamic_object_type type)
    {
        // Records are only added, so ids do not repeat: the first is 100, the third 102.
        const uint32_t id = uint32_t(records.size()) + 100;
        return records.emplace_back(id, mm_mat4_f64{}, type);
    }

    // A player (ai_kind 0) or an AI survivor on the generated male body.
    c_scene_object_character& character(const mm_vec3_f64& at, int32_t ai_kind = 0)
    {
        dynamic_object_data& owner = record(dynamic_object_type_character);
        owner.char_type = ai_kind;
        auto& made = *characters.emplace_back(
            std::make_unique<c_scene_object_character>(&owner, at.x, at.y, at.z, ai_kind));
        made.ai_kind = ai_kind;
        // The rig is loaded before create_physics. A failed load marks the test as failed but does
        // not stop it here.
        made.rigs[c_scene_object_character::rig_body].load_file(queue, files, mm_string("meshes/survivor_male.anim"));
        EXPECT_TRUE(made.rigs[c_scene_object_character::rig_body].is_loaded);
        made.has_rig = true;
        made.create_physics(scene, false);
        scene.apply_queued_events();
        return made;
    }

    c_scene_object_movable& movable(const mm_vec3_f64& at, e_movable_kind kind = 1)
    {
        dynamic_object_data& owner = record(dynamic_object_type_none);
        movable_construct_params params;
        params.owner_record = &owner;
        params.object_id = owner.id;
        params.physics = &scene;
        // The function returns a reference into the matrix, so this assignment writes the position
        // in place.
        math_mat4_f64_translation(params.transform) = at;
        params.kind = kind;
        params.name = mm_string("prop");
        auto& made = *movables.emplace_back(std::make_unique<c_scene_object_movable>());
        made.construct(params);
        scene.apply_queued_events();
        // Read back after the events are applied, so the object starts exactly where its body is.
        made.transform = made.body->get_transform();
        return made;
    }

    // A creature whose main body is a 40 kg capsule; its head looks along -z at 0.5 m up.
    c_scene_object_creature& creature(const mm_vec3_f64& at)
    {
        // No construct call here, unlike movable(): just the fields below are set, and the rest
        // keep their defaults.
        dynamic_object_data& owner = record(dynamic_object_type_creature);
        auto& made = *creatures.emplace_back(std::make_unique<c_scene_object_creature>());
        made.record = &owner;
        made.object_id = owner.id;
        math_mat4_f64_translation(made.transform) = at;
        math_mat4_translation(made.head_matrix) = {0.0f, 0.5f, -0.4f};
        made.body = scene.create_capsule(at, 0.3f, 0.6f, 40.0f, 1, 0xFFFFFFFFu, false, false, 1);
        scene.apply_queued_events();
        return made;
    }

    // `size` goes into size_multiplier alone; the capsule has the same measures whatever its
    // value.
    c_scene_object_animal& animal(const mm_vec3_f64& at, float size = 1.0f)
    {
        dynamic_object_data& owner = record(dynamic_object_type_animal);
        auto& made = *animals.emplace_back(std::make_unique<c_scene_object_animal>());
        made.record = &owner;
        made.size_multiplier = size;
        math_mat4_f64_translation(made.transform) = at;
        made.body = scene.create_capsule(at, 0.5f, 2.0f, 500.0f, 1, 0xFFFFFFFFu, false, false, 1);
        scene.apply_queued_events();
        return made;
    }

    // Takes the place from the body, which the step moves, and not from the object's own
    // transform.
    static mm_vec3_f64 position_of(const mm_physics_scene_object* body)
    {
        return math_mat4_f64_translation(body->get_transform());
    }

    // Fixed constraints of the scene besides the characters' own foot and crouch joints.
    uint32_t link_constraints() const
    {
        uint32_t count = 0;
        for (const mm_physics_constraint* record : scene.fixed_constraints)
        {
            // Joints are told apart by address. With two characters holding four joints among five
            // fixed constraints, the count is 1.
            bool own = false;
            for (const auto& c : characters)
                own = own || record == c->feet_joint || record == c->crouch_joint;
            count += own ? 0u : 1u;
        }
        return count;
    }

    // As the world ticks: the step, then the characters follow their bodies and update.
    void tick()
    {
        // Two separate loops, so that every character has taken its new place before the first one
        // updates. Movables, creatures and animals are not synced here, so their transforms can
        // lag behind their bodies after a tick.
        scene.step();
        for (auto& c : characters)
            c->sync_from_physics(scene);
        for (auto& c : characters)
            c->update(&queue, scene, noises, nullptr, nullptr, &splashes, vehicle_bodies);
    }
};
