#pragma once

#include "engine/foundation/serialise/mm_document.h"

class c_scene_object_animal;
class c_scene_object_character;
class c_scene_object_movable;
class dynamic_object_instance;
class mm_physics_scene;
struct world_fire_source;

// The fast-changing state of live objects the host sends its clients, each moved through a
// document in both directions. Rigid-body states read are given to the bodies through the
// physics scene's queue; the rest is written straight into the objects.

// "character_health" and "attach_state" of the owner record, then the states of the main
// and crouched capsules and of the foot sphere.
void serialise_character_live_state(mm_physics_scene& physics, c_scene_object_character& character,
                                    mm_document& document, mm_xml_node* node);
// "physics": the state of the object's body.
void serialise_object_live_state(mm_physics_scene& physics, c_scene_object_movable& movable, mm_document& document,
                                 mm_xml_node* node);
// The fire's magnitude, size, ignition, lit flag, place on its vehicle and explosion fields.
void serialise_fire_live_state(world_fire_source& fire, mm_document& document, mm_xml_node* node);
// Where the animal steers and its behaviour state.
void serialise_animal_live_state(c_scene_object_animal& animal, mm_document& document, mm_xml_node* node);

// The state of the instance's first live object, in the order character, object, fire,
// animal (writer and reader choose alike). False when the instance holds none of them.
bool serialise_instance_live_state(mm_physics_scene& physics, dynamic_object_instance& instance,
                                   mm_document& document, mm_xml_node* node);
// Whether bytes hold a whole state for the instance's chosen kind, read without applying.
bool dynamic_object_live_state_reads_whole(mm_physics_scene& physics, const dynamic_object_instance& instance,
                                           const mm_byte_buffer& data);
