#pragma once

#include <memory>

class c_resource_manager_deferred;
class c_scene_object_animal;
class c_scene_object_character;
class c_scene_object_creature;
class c_scene_object_movable;
class c_vehicle_world_radios;
class mm_physics_scene;

// An owned holder of a shared handle to an effect of the world's sources (a fire, a flare
// effect or a glow light); emptying it drops this record's share.
struct dynamic_object_effect_holder
{
    std::shared_ptr<void> handle;
};

// The world's lists a record's live objects join and leave.
struct dynamic_object_world_lists
{
    c_resource_manager_deferred* resources = nullptr;
    c_vehicle_world_radios* radios = nullptr;
};

// The live objects of one dynamic object record, each slot owned and null until built.
class dynamic_object_instance
{
public:
    c_scene_object_character* character = nullptr;
    c_scene_object_animal* animal = nullptr;
    c_scene_object_creature* creature = nullptr;
    c_scene_object_movable* object = nullptr;
    dynamic_object_effect_holder* fire = nullptr;
    dynamic_object_effect_holder* flare = nullptr;
    dynamic_object_effect_holder* glow = nullptr;

    dynamic_object_instance() = default;
    dynamic_object_instance(const dynamic_object_instance&) = delete;
    dynamic_object_instance& operator=(const dynamic_object_instance&) = delete;
    // Deletes whatever is still held.
    ~dynamic_object_instance();

    // Takes the live objects out of the physics, the radio list and the resource manager
    // and deletes them; every slot is null afterwards. Safe twice.
    void release(c_resource_manager_deferred* resources, mm_physics_scene& physics, c_vehicle_world_radios* radios);
    // Deletes the slots in their teardown order: glow, flare, fire, object, creature,
    // animal, character.
    void destroy();
};
