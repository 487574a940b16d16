/*
 * Adds the choice of kind to a movable's editor properties; the callbacks get the object as an
 * untyped pointer, and a change reloads through the services that supplied the current mesh.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

namespace
{

void movable_get_kind(void* user, int32_t* out)
{
    *out = static_cast<c_scene_object_movable*>(user)->kind;
}

void movable_set_kind(void* user, int32_t value)
{
    auto* movable = static_cast<c_scene_object_movable*>(user);
    movable->set_kind_from_editor(value, movable->mesh_files, movable->mesh_resources);
}

} // namespace

void c_scene_object_movable::populate_properties(c_properties_element_container& container)
{
    populate_name_and_transform_properties(container);
    c_properties_element_mode* type = container.add_mode(mm_string("Type"), movable_get_kind, movable_set_kind, this);
    if (type == nullptr)
        return;
    // Each listed kind has a label, so no null text reaches mm_string.
    for (const e_movable_kind option : movable_kind_editor_order())
        type->add_option(option, mm_string(movable_kind_label(option)));
}
