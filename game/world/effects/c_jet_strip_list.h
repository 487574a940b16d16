#pragma once

#include "engine/foundation/mm_geometry_types.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

// One point of a water or extinguisher jet. A point that has hit a fire is spent and puts
// out no more.
struct jet_point
{
    mm_vec3_f64 position;
    bool spent = false;
};

// The points of one jet, from the nozzle on.
struct c_jet_strip
{
    mm_queue<jet_point> points;
};

// The jets of one body, or of the hand-held equipment, with the box around all their points.
class c_jet_strip_list
{
public:
    mm_queue<c_jet_strip> strips;
    // Inverted while the set holds no point.
    mm_aabb_f64 bounds{{3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38},
                       {-3.4028234663852886e38, -3.4028234663852886e38, -3.4028234663852886e38}};

    // Appends a point to the strip (a new strip when `strip` is the count) and grows the box.
    // A strip beyond that is ignored.
    void add_point(uint32_t strip, const mm_vec3_f64& position);
    bool has_points() const;
};
