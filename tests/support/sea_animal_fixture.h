#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "tests/support/world_scene.h"

#include <memory>

// Sea animals in a real physics world over a calm sea (the ocean's surface at height 0),
// with the rigs from the build's data folder.
struct sea_animal_world
{
    world_scene physics;
    c_resource_manager_deferred resources;
    mm_file_system files;
    c_scene_ocean ocean;
    c_water_splash_list splashes;
    uint32_t tick = 0;

    ~sea_animal_world() { splashes.release_all(nullptr); }

    // Constructed, perched as asked, set up; the body's create events applied.
    std::unique_ptr<c_scene_object_animal> make(int32_t type, float size, const mm_vec3_f64& at, bool perched = false)
    {
        auto animal = std::make_unique<c_scene_object_animal>();
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = at;
        animal->construct(nullptr, transform, type, size);
        animal->perched = perched ? 1 : 0;
        animal->setup_rig(&resources, &files, &physics);
        physics.apply_queued_events();
        return animal;
    }

    animal_update_context context()
    {
        animal_update_context c;
        c.ocean = &ocean;
        c.splashes = &splashes;
        c.tick = tick;
        return c;
    }

    // One logic tick of the animal, then one physics step.
    void run(c_scene_object_animal& animal, uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            animal.update(physics, context());
            physics.step();
            ++tick;
        }
    }

    // As the record store removes an animal: render resources, physics, then the splash.
    void remove(c_scene_object_animal& animal)
    {
        animal.release_render_resources(resources);
        animal.destroy_physics(physics);
        if (animal.splash != nullptr)
            animal.splash->released = true;
        animal.splash = nullptr;
        physics.apply_queued_events();
    }
};

// Sets the season flags for the life of the object.
struct sea_animal_season
{
    explicit sea_animal_season(uint8_t flags) : kept(game_settings_get().season_flags)
    {
        game_settings_get().season_flags = flags;
    }
    ~sea_animal_season() { game_settings_get().season_flags = kept; }
    uint8_t kept;
};
