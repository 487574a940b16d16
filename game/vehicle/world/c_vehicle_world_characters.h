#pragma once

#include <cstdint>

class c_scene_vehicle_component_seat;
class c_scene_vehicle_group;
class mm_physics_scene;
class mm_physics_scene_object;

// A character as the vehicles' contacts see it. The contact counts for the character only
// with the right reference id (which of the two depends on the flag and the seat); the
// character reads the impact and push values in its own tick.
struct vehicle_character_contact_record
{
    uint32_t reference_ids[2] = {};
    uint8_t flag = 0;
    // Null while the character is not seated.
    const c_scene_vehicle_component_seat* seat = nullptr;
    float impact_value = 0.0f;
    float push_value = 0.0f;
};

// An object linked to a character (something it carries or rides); hits on it damage the
// character unless the record ignores them.
struct vehicle_character_link_record
{
    uint32_t reference_id = 0;
    uint8_t ignore = 0;
    float push_value = 0.0f;
    uint32_t character_id = 0;
};

// What a physics object belongs to, as far as vehicle contacts care: its kind (2 a
// character, 12 an object linked to one) and the record of that kind, or null.
struct vehicle_contact_owner
{
    uint32_t kind = 0;
    vehicle_character_contact_record* character = nullptr;
    vehicle_character_link_record* link = nullptr;
};

// The world's characters as the vehicles reach them.
class c_vehicle_world_characters
{
public:
    static constexpr uint32_t kind_character = 2;
    static constexpr uint32_t kind_character_link = 12;

    virtual ~c_vehicle_world_characters() = default;
    // The owner of the object; kind 0 with no records for anything that is not a
    // character's.
    virtual vehicle_contact_owner find_contact_owner(const mm_physics_scene_object& object) = 0;
    // Before the vehicle leaves the world: everyone seated in it, climbing its ladders or
    // gripping its handles is let go, and what is fixed to its bodies is freed.
    virtual void release_vehicle_occupants(mm_physics_scene& scene, c_scene_vehicle_group& vehicle)
    {
        (void)scene;
        (void)vehicle;
    }
};
