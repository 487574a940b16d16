/*
 * Builds the property rows for edit areas and screens and holds the callbacks that apply an edit.
 * Each row is given `this` as its user pointer, and the callback casts it back to reach the
 * object. Edits to an area's size or preset also refresh its bounds; the other setters only store
 * the value.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

namespace
{

// The cast is unchecked: `user` must be the same c_scene_object_edit_grid pointer that
// populate_properties() passed as `this`.
c_scene_object_edit_grid* edit_grid_row_target(void* user)
{
    return static_cast<c_scene_object_edit_grid*>(user);
}

c_scene_object_screen* scene_screen_row_target(void* user)
{
    return static_cast<c_scene_object_screen*>(user);
}

// Typing a size makes the area custom, so the preset does not put its own size back.
void edit_grid_set_custom_size(void* user, float x, float y, float z)
{
    c_scene_object_edit_grid* grid = edit_grid_row_target(user);
    // Must come before set_size(), whose get_bounds() call reads grid_size.
    grid->grid_size = c_scene_object_edit_grid::grid_size_custom;
    grid->set_size(x, y, z);
}

void edit_grid_get_preset(void* user, int32_t* out)
{
    *out = edit_grid_row_target(user)->grid_size;
}

void edit_grid_set_preset(void* user, int32_t value)
{
    c_scene_object_edit_grid* grid = edit_grid_row_target(user);
    grid->grid_size = value;
    // Copies the preset's size into the area. Going from "bed" to "custom" keeps 0.75, 0.25, 1.75
    // as the starting size.
    grid->get_bounds();
}

void edit_grid_set_static(void* user, bool value)
{
    edit_grid_row_target(user)->is_static = value;
}

void edit_grid_set_default_vehicle(void* user, const mm_string& text)
{
    // The text is stored as typed; get_vehicle_path() checks it when the path is built.
    edit_grid_row_target(user)->default_vehicle = text;
}

void edit_grid_set_invisible_vehicle(void* user, bool value)
{
    edit_grid_row_target(user)->is_invisible_vehicle = value;
}

void scene_screen_get_type(void* user, int32_t* out)
{
    *out = scene_screen_row_target(user)->type;
}

void scene_screen_set_type(void* user, int32_t value)
{
    scene_screen_row_target(user)->type = value;
}

void scene_screen_set_width(void* user, float value)
{
    // The value is a half extent, so 2 makes the screen 4 m wide.
    scene_screen_row_target(user)->width = value;
}

void scene_screen_set_height(void* user, float value)
{
    scene_screen_row_target(user)->height = value;
}

// A new resolution reaches the target only when a fresh screen is attached.
void scene_screen_set_resolution_x(void* user, uint32_t value)
{
    scene_screen_row_target(user)->resolution_x = value;
}

void scene_screen_set_resolution_y(void* user, uint32_t value)
{
    scene_screen_row_target(user)->resolution_y = value;
}

void scene_screen_set_background(void* user, float r, float g, float b, float a)
{
    scene_screen_row_target(user)->background_color = mm_vec4{r, g, b, a};
}

} // namespace

void c_scene_object_edit_grid::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The address of x stands for all three floats, so x, y and z must lie next to each other in
    // mm_vec3.
    container.add_xyz(mm_string("size"), &size.x, edit_grid_set_custom_size, this);
    c_properties_element_mode* presets =
        container.add_mode(mm_string("size"), edit_grid_get_preset, edit_grid_set_preset, this);
    // An option carries the preset's stored value, not its place in the table: "custom" comes last
    // but sets 0.
    for (const edit_grid_preset& preset : edit_grid_presets)
        presets->add_option(preset.value, mm_string(preset.name));
    container.add_bool(mm_string("is static"), &is_static, edit_grid_set_static, this);
    container.add_string(mm_string("default vehicle"), &default_vehicle, edit_grid_set_default_vehicle, this);
    container.add_bool(mm_string("is invisible vehicle"), &is_invisible_vehicle, edit_grid_set_invisible_vehicle,
                       this);
}

void c_scene_object_screen::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The map, value 0, is the one type offered.
    container.add_mode(mm_string("Type"), scene_screen_get_type, scene_screen_set_type, this)->add_option(0, mm_string("Map"));
    container.add_f32(mm_string("Width"), &width, scene_screen_set_width, this);
    container.add_f32(mm_string("Height"), &height, scene_screen_set_height, this);
    container.add_u32(mm_string("X resolution"), &resolution_x, scene_screen_set_resolution_x, this);
    container.add_u32(mm_string("Y resolution"), &resolution_y, scene_screen_set_resolution_y, this);
    // As with the size row, the address of x covers four consecutive floats, in the order red,
    // green, blue, alpha.
    container.add_rgba(mm_string("Background color"), &background_color.x, scene_screen_set_background, this);
}
