#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_bit_set.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "support/positional_pool_fixture.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A survivor on the generated male body in a real physics scene, its footstep and landing
// sounds distinct tones on a positional pool, ticked as the world ticks it: physics step,
// the character following its bodies, then its update.
struct character_tick_scene
{
    world_scene scene;
    c_resource_manager_deferred queue;
    mm_file_system files;
    c_scene_object_character character;
    // Before the sounds: their fixture points the data folder at its own files.
    bool rig_loaded = load_body_rig();
    positional_pool_fixture sounds;
    world_noise_list noises;
    c_water_splash_list splashes;
    mm_queue<c_scene_vehicle_body*> vehicle_bodies;
    const c_scene_ocean* ocean = nullptr;

    character_tick_scene(double x, double y, double z) : character(nullptr, x, y, z, 0)
    {
        EXPECT_TRUE(rig_loaded);
        character.has_rig = true;
        character.is_local = true;
        for (uint32_t i = 0; i < 10; ++i)
            character.footstep_sounds[i] = sounds.tone("footstep_" + std::to_string(i) + ".wav", 2400);
        for (uint32_t i = 0; i < 3; ++i)
            character.landing_sounds[i] = sounds.tone("landing_" + std::to_string(i) + ".wav", 2400);
        character.footstep_player = &sounds.pool;
        character.landing_player = &sounds.pool;
        character.create_physics(scene, false);
        scene.apply_queued_events();
    }

    bool load_body_rig()
    {
        c_anim_rig& body = character.rigs[c_scene_object_character::rig_body];
        body.load_file(queue, files, mm_string("meshes/survivor_male.anim"));
        return body.is_loaded;
    }

    ~character_tick_scene()
    {
        character.release_render_resources(&queue, &scene);
        scene.apply_queued_events();
        splashes.release_all(&queue);
    }

    void tick()
    {
        scene.step();
        character.sync_from_physics(scene);
        character.update(&queue, scene, noises, ocean, nullptr, &splashes, vehicle_bodies);
    }

    // The player's bits (the AI's when the character is AI-steered) for the next tick.
    void press(const std::vector<uint32_t>& bits)
    {
        c_input_state& input = character.ai_kind != 0 ? character.ai_controller.input : character.input;
        input.action_bits = {};
        for (uint32_t bit : bits)
            math_bits128_set(input.action_bits, bit, true);
    }

    mm_vec3_f64 position() const { return math_mat4_f64_translation(character.capsule->get_transform()); }

    // The sound file names the pool was asked to play, in order, from `first` on.
    std::vector<std::string> played(uint32_t first = 0) const
    {
        std::vector<std::string> out;
        for (uint32_t i = first; i < sounds.pool.pending.size(); ++i)
            out.emplace_back(sounds.pool.pending.at(i)->get_name().c_str());
        return out;
    }
};
