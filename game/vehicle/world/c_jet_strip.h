#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// States of a jet point.
enum e_jet_point_state : uint32_t
{
    // The head point the nozzle is still dragging: it neither moves nor ages.
    jet_point_open = 0,
    jet_point_flying = 1,
    jet_point_landed = 2,
};

// One water point of a jet.
struct jet_point
{
    mm_vec3_f64 position;
    // Metres per tick.
    mm_vec3 velocity{};
    uint32_t state = jet_point_open;
    // Ticks; 300 when sprayed.
    uint32_t life = 300;
    // Uniform in [-0.5, 0.5], for the shader.
    float random_a = 0.0f;
    float random_b = 0.0f;
    // (life / 300)², written when the quads are built.
    float age = 0.0f;
    // Set once the point has doused a fire: it douses no more.
    uint8_t used = 0;
    float width = 0.0f;
    uint8_t own_colour = 0;
    mm_color8 colour;
};

// The points of one jet, oldest first. The jet list owns it; a spraying holder keeps a
// handle and sets `released` when it stops.
struct c_jet_strip
{
    mm_queue<jet_point> points;
    uint8_t released = 0;
    // Set: the points are ray-tested against the physics world as they fly.
    uint8_t collide = 0;
};
