#pragma once

// What the map's icons draw for one map view: its queues come with the map screen's icons.
class c_map_render_list
{
};
