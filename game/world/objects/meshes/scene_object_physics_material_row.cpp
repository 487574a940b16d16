/*
 * Adds a choice row to a property container and binds it to the caller's unsigned material field,
 * converting to and from the row's signed value.
 */
#include "game/world/objects/meshes/scene_object_physics_material_row.h"

#include "game/world/objects/properties/c_properties_element_container.h"

namespace
{

void physics_material_row_get(void* user, int32_t* out)
{
    *out = int32_t(*static_cast<uint32_t*>(user));
}

void physics_material_row_set(void* user, int32_t value)
{
    *static_cast<uint32_t*>(user) = uint32_t(value);
}

} // namespace

void scene_object_add_physics_material_row(c_properties_element_container& container, uint32_t& material)
{
    // The row is given the field's address, so the field has to outlive it.
    c_properties_element_mode* row =
        container.add_mode(mm_string("Physics Material"), physics_material_row_get, physics_material_row_set, &material);
    row->add_option(0, mm_string("default"));
    row->add_option(1, mm_string("lava"));
}
