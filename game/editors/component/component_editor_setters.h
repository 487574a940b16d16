#pragma once

#include "game/editors/component/c_application_state_component_editor.h"

#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <type_traits>

// What the property rows call with the editor as their user value. The templates name the
// definition field they store into.
namespace component_editor_setters
{

inline component_definition& edited(void* user)
{
    return static_cast<c_application_state_component_editor*>(user)->definition;
}

// Store a number unchanged.
template <auto field>
void set_plain(void* user, float value)
{
    edited(user).*field = value;
}
template <auto field>
void set_plain_u32(void* user, uint32_t value)
{
    edited(user).*field = value;
}
template <auto field>
void set_triple(void* user, float x, float y, float z)
{
    edited(user).*field = {x, y, z};
}
template <auto field>
void set_triple_s32(void* user, int32_t x, int32_t y, int32_t z)
{
    edited(user).*field = {x, y, z};
}
// The absolute value of the entry.
template <auto field>
void set_magnitude(void* user, float value)
{
    edited(user).*field = value < 0.0f ? -value : value;
}
// The entry read as degrees.
template <auto field>
void set_degrees(void* user, float value)
{
    edited(user).*field = value * 0.0174532924f;
}
template <auto field>
void get_choice(void* user, int32_t* out)
{
    *out = int32_t(edited(user).*field);
}
template <auto field>
void set_choice(void* user, int32_t value)
{
    using value_t = std::remove_reference_t<decltype(edited(user).*field)>;
    edited(user).*field = value_t(value);
}
template <auto field>
void set_bool(void* user, bool on)
{
    edited(user).*field = on;
}
template <auto field>
void set_text(void* user, const mm_string& text)
{
    edited(user).*field = text;
}

// Also the camera's field of view; degrees, kept between 0.1 and a right angle.
void set_light_fov(void* user, float degrees);
// Raises the panel rebuild request, so the type's rows appear at the next fixed step.
void set_type(void* user, int32_t value);
// Setting bit 6 clears bit 7 and the reverse: a part is never parent and child at once.
void set_definition_flag(void* user, uint32_t bit, bool on);
void set_plain_flag(void* user, uint32_t bit, bool on);

// The selected voxel's words and shape; nothing for an index outside the list.
void set_voxel_flag(void* user, uint32_t bit, bool on);
void set_voxel_pipe(void* user, uint32_t bit, bool on);
void get_voxel_shape(void* user, int32_t* out);
void set_voxel_shape(void* user, int32_t value);
// Button 0 ("-90") turns a quarter one way, 1 ("+90") back, in the voxel's own frame.
void turn_voxel_x(void* user, int32_t button);
void turn_voxel_y(void* user, int32_t button);
void turn_voxel_z(void* user, int32_t button);

// The selected surface of the current list; nothing when there is none. A new shape
// rebuilds the surface's geometry.
void get_surface_shape(void* user, int32_t* out);
void set_surface_shape(void* user, int32_t value);
void get_surface_rotation(void* user, int32_t* out);
void set_surface_rotation(void* user, int32_t value);
void get_surface_transmission(void* user, int32_t* out);
void set_surface_transmission(void* user, int32_t value);

void set_node_label(void* user, const mm_string& text);
void get_node_mode(void* user, int32_t* out);
void set_node_mode(void* user, int32_t value);
void get_node_type(void* user, int32_t* out);
void set_node_type(void* user, int32_t value);
void get_node_orientation(void* user, int32_t* out);
void set_node_orientation(void* user, int32_t value);

// Type and name are kept in lower case.
void set_coupling_type(void* user, const mm_string& text);
void set_coupling_name(void* user, const mm_string& text);
void get_coupling_gender(void* user, int32_t* out);
void set_coupling_gender(void* user, int32_t value);
void get_coupling_alignment(void* user, int32_t* out);
void set_coupling_alignment(void* user, int32_t value);
void set_coupling_alignment_required(void* user, bool on);
void set_coupling_bipolar(void* user, bool on);

// The chosen file (below "rom/") names the child or extender by its name without folder and
// extension, kept only when the file reads as a definition.
void set_child_component(void* user, const mm_string& path);
void set_extender_component(void* user, const mm_string& path);

} // namespace component_editor_setters
