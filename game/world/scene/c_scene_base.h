#pragma once

class c_world_tile;

// What the world's tiles call back on the world that holds them.
class c_scene_base
{
public:
    virtual ~c_scene_base() = default;
    // A tile has just gone live; the world settles it (birds on its perches and the like).
    virtual void on_tile_activated(c_world_tile& tile) { (void)tile; }
    // A live tile is about to release its objects; nothing may keep pointers into them.
    virtual void on_tile_deactivating(c_world_tile& tile) { (void)tile; }
};
