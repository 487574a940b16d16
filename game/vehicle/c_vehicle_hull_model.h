#pragma once

// The body's hull: its voxel surface graph, compartments and force state. Only the
// emptying that a body's release needs exists so far.
class c_vehicle_hull_model
{
public:
    // Back to the state of a hull that was never built.
    void clear() {}
};
