#pragma once

// A section plane: the points p with dot(normal, p) + distance >= 0 are kept. The distance
// stays in double precision until it reaches the program.
struct c_clip_plane
{
    double distance = 0.0;
    float normal[3] = {0.0f, 1.0f, 0.0f};
};
