/*
 * Saves a perch's type, offers it as a property row and creates perches in an owning list. All
 * three work on the one `perch_type` field, with 0 as both its starting value and its key default.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

namespace
{
void perch_get_type(void* user, int32_t* out)
{
    *out = static_cast<c_scene_object_perch*>(user)->perch_type;
}

void perch_set_type(void* user, int32_t value)
{
    static_cast<c_scene_object_perch*>(user)->perch_type = value;
}
} // namespace

void c_scene_object_perch::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_enum(node, "type", perch_type, 0);
}

void c_scene_object_perch::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // `add_mode` returns the new row, so the single option can be chained on; its value 0 matches
    // what a new perch starts with.
    container.add_mode(mm_string("type"), perch_get_type, perch_set_type, this)->add_option(0, mm_string("bird"));
}

c_scene_object_perch* scene_object_create_perch(mm_queue_owned<c_scene_object_perch>& list,
                                                const mm_mat4_f64& transform, uint32_t numeric_id,
                                                const mm_string& id)
{
    auto* perch = new c_scene_object_perch();
    perch->construct_with_transform(transform, numeric_id, id);
    perch->perch_type = 0;
    list.push_back_owned(perch);
    return perch;
}
