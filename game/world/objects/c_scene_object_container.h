#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_properties_element_container;
class c_resource_manager_deferred;
class c_scene_object;
class mm_physics_scene;

// How scene objects reach the tile that holds them (a child finds its parent, a logic
// object its targets).
class c_scene_object_container
{
public:
    virtual ~c_scene_object_container() = default;
    // The first object, in the order of the lists, whose id equals `object_id` byte for
    // byte; null when none does. `unused` has no effect.
    virtual c_scene_object* find_object(const mm_string& object_id, int32_t unused) = 0;
    // Deletes one object of the container; false when it holds no such object.
    virtual bool remove_object(c_scene_object* object, c_resource_manager_deferred* resources, mm_physics_scene* physics) = 0;
    // The container's own property rows (shown when no object is selected).
    virtual void populate_properties(c_properties_element_container& container) = 0;
};
