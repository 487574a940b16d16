#pragma once

class c_scene_object_movable;
class dynamic_object_data;
class mm_physics_scene;

// Fixes the movable where it is to the record's live object: its movable's body, else its
// character's capsule, else its animal's body. Nothing without a live instance or a body.
void attach_object_to_object(mm_physics_scene& scene, c_scene_object_movable& movable, dynamic_object_data* record);

// Frees the movable from the record's object as a vehicle fixing is freed: the list entry,
// the constraint, the links and a charge's target fields go, and the movable falls.
void detach_object_from_object(mm_physics_scene& scene, c_scene_object_movable& movable, dynamic_object_data* record);
