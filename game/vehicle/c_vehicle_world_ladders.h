#pragma once

struct vehicle_body_ladder;

// The world's register of climbable ladders, reached from a body through this so that the
// vehicles stay below the world; the world registers its implementation.
class c_vehicle_world_ladders
{
public:
    virtual ~c_vehicle_world_ladders() = default;
    virtual void remove(vehicle_body_ladder* ladder) = 0;
};
