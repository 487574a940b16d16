/*
 * Builds the property rows that show and edit the base fields of a scene object. Each row gets a
 * label, a pointer to the live field, a setter and the object itself as the untyped user pointer,
 * which the setter casts back. Those pointers are good only while the object lives.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object.h"

namespace
{
void scene_object_set_name(void* user, const mm_string& text)
{
    // Lower-cased like the two link ids below, because find_object compares ids byte for byte:
    // "Door_A" typed in any of these rows becomes "door_a" and still matches.
    static_cast<c_scene_object*>(user)->id = text.to_lower();
}

void scene_object_set_parent_id(void* user, const mm_string& text)
{
    // Changes the text only; the parent pointer and the relative transform are set in
    // attach_to_parent.
    static_cast<c_scene_object*>(user)->parent_id = text.to_lower();
}

void scene_object_set_purchase_id(void* user, const mm_string& text)
{
    static_cast<c_scene_object*>(user)->purchase_interactable_id = text.to_lower();
}

// Row edits change the fields only: bodies and children follow at the next propagation.
void scene_object_set_translation(void* user, double x, double y, double z)
{
    math_mat4_f64_translation(static_cast<c_scene_object*>(user)->transform) = mm_vec3_f64{x, y, z};
}

void scene_object_set_rotation_values(void* user, const mm_mat3& rotation)
{
    mm_mat4_f64& transform = static_cast<c_scene_object*>(user)->transform;
    math_mat4_f64_set_rotation(transform, rotation);
}

void scene_object_set_season_bit(void* user, uint32_t bit_index, bool bit_value)
{
    uint32_t& flags = static_cast<c_scene_object*>(user)->seasonal_flags;
    // The remainder keeps the shift below 32, as a wider shift of a 32-bit value is undefined.
    const uint32_t bit = 1u << (bit_index % 32u);
    // With flags 1, setting bit 1 gives 3, and then clearing bit 0 gives 2. Clearing the last bit
    // gives 0, which means every season.
    flags = bit_value ? (flags | bit) : (flags & ~bit);
}
} // namespace

void c_scene_object::populate_properties(c_properties_element_container& container)
{
    container.add_string(mm_string("name"), &id, scene_object_set_name, this);
    container.add_string(mm_string("parent id"), &parent_id, scene_object_set_parent_id, this);
    container.add_xyz_f64(mm_string("position"), &transform.m[12], scene_object_set_translation, this);
    container.add_rotation_f64(mm_string("rotation"), &transform, scene_object_set_rotation_values, this);
    container.add_string(mm_string("purchase interactable id"), &purchase_interactable_id, scene_object_set_purchase_id, this);
    // The number is a bit index, not a mask: 0 matches season_halloween (1) and 1 matches
    // season_christmas (2). With both set, the object is present in either season.
    container.add_flag(mm_string("halloween only"), &seasonal_flags, 0, scene_object_set_season_bit, this);
    container.add_flag(mm_string("christmas only"), &seasonal_flags, 1, scene_object_set_season_bit, this);
}

void c_scene_object::populate_name_and_transform_properties(c_properties_element_container& container)
{
    container.add_string(mm_string("name"), &id, scene_object_set_name, this);
    container.add_xyz_f64(mm_string("position"), &transform.m[12], scene_object_set_translation, this);
    container.add_rotation_f64(mm_string("rotation"), &transform, scene_object_set_rotation_values, this);
}
