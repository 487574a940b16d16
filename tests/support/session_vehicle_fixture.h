#pragma once

#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include "support/spawned_vehicle_fixture.h"

#include <memory>

// A bare world with the session logic on it, whose vehicles the tests spawn from the
// generated blocks into the world's own container and physics.
class session_vehicle_test : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        world = std::make_unique<c_scene>();
        world->physics.create_world(nullptr, nullptr);
        world->physics.apply_queued_events();
        target_container = &world->vehicles;
        target_physics = &world->physics;
        logic = std::make_unique<c_game_state_logic>(world.get());
    }

    void TearDown() override
    {
        spawned_vehicle_test::TearDown();
        logic.reset();
    }

    std::unique_ptr<c_scene> world;
    std::unique_ptr<c_game_state_logic> logic;
};
