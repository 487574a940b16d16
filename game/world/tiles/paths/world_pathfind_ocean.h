#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

class c_world_tile_layout;

// A point of a route on the ground plane.
struct world_path_waypoint
{
    float x = 0.0f;
    float z = 0.0f;
};

// A* over the layout's path graph from the node nearest the start to the node nearest the
// goal, through nodes that carry every required tag (when any is given) and none of the
// excluded ones, in at most 512 expansions. Adds the route to `out` and answers whether the
// goal was reached; otherwise the route leads to the node estimated nearest the goal, or,
// with no node near the start or goal, one point at most 1000 m towards the goal.
// Intermediate waypoints move by up to 40 m on each axis (drawn with mm_rand), or by the
// number after a node's "precision=" tag.
bool world_pathfind_ocean(c_world_tile_layout& layout, float start_x, float start_z, float goal_x, float goal_z,
                          mm_queue<world_path_waypoint>& out, const mm_queue<mm_string>& required_tags,
                          const mm_queue<mm_string>& excluded_tags);
