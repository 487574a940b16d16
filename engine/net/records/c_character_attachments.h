#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"

#include <cstdint>

// A character's hold on a world object (something carried, a ladder, an animal).
class c_scene_object_attachment
{
public:
    uint32_t scene_object_id = 0;
    bool is_attached = false;

    // "scene_object_id" (default 0), "is_attached" (default false); 5 bytes in binary.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A character's hold on one block of a vehicle (a seat, a ladder, a handle).
class c_vehicle_attachment
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    bool is_attached = false;

    // "vehicle_id", "body_index", "voxel_position", "is_attached", all default 0 or
    // false; 21 bytes in binary.
    void serialise(mm_document& document, mm_xml_node* node);
};

// Everything a character is attached to.
class c_character_attachments
{
public:
    // Five + five + four times 21 + five.
    static constexpr uint32_t binary_size = 99;

    c_scene_object_attachment carrying_object;
    c_scene_object_attachment scene_ladder;
    c_scene_object_attachment animal;
    c_vehicle_attachment vehicle_seat;
    c_vehicle_attachment vehicle_ladder;
    c_vehicle_attachment vehicle_handle_left;
    c_vehicle_attachment vehicle_handle_right;

    // The attachments as the child records "attachment_carrying_object",
    // "attachment_scene_ladder", "attachment_vehicle_seat", "attachment_vehicle_ladder",
    // "attachment_vehicle_handle_left", "attachment_vehicle_handle_right" and
    // "attachment_animal", in that order; one holding only defaults leaves no element.
    void serialise(mm_document& document, mm_xml_node* node);
};
