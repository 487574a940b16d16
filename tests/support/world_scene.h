#pragma once

#include "engine/physics/mm_physics_scene.h"

// A physics world as the game makes it, with its queued events applied.
struct world_scene : mm_physics_scene
{
    world_scene()
    {
        create_world(nullptr, nullptr);
        apply_queued_events();
    }
};
