/*
 * Gives the mineral rock its saved ore key, its ore row in the property panel and its creation
 * routine. The row reads and writes `ore_type` through two callbacks that get the rock back as an
 * untyped pointer, so the rock must outlive the row.
 */
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

namespace
{
// The cast from void* is unchecked: `user` has to be the `this` that `populate_properties` hands
// to `add_mode`.
void mineral_rock_get_ore(void* user, int32_t* out)
{
    *out = static_cast<c_scene_object_mineral_rock*>(user)->ore_type;
}

void mineral_rock_set_ore(void* user, int32_t value)
{
    static_cast<c_scene_object_mineral_rock*>(user)->ore_type = value;
}
} // namespace

void c_scene_object_mineral_rock::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_int(node, "ore_type", ore_type, 0);
}

void c_scene_object_mineral_rock::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    c_properties_element_mode* row =
        container.add_mode(mm_string("Type"), mineral_rock_get_ore, mineral_rock_set_ore, this);
    // Ore 3 is not placed in the world.
    row->add_option(0, mm_string("coal"));
    row->add_option(1, mm_string("iron"));
    row->add_option(2, mm_string("aluminium"));
    // Options carry their value, not their position: gold is the fourth entry but stores 4, not 3.
    row->add_option(4, mm_string("gold"));
    row->add_option(5, mm_string("uranium"));
}

c_scene_object_mineral_rock* scene_object_create_mineral_rock(mm_queue_owned<c_scene_object_mineral_rock>& list,
                                                              const mm_mat4_f64& transform, uint32_t numeric_id,
                                                              const mm_string& id)
{
    auto* rock = new c_scene_object_mineral_rock();
    rock->construct_with_transform(transform, numeric_id, id);
    rock->ore_type = 0;
    // The list takes ownership here; the returned pointer only borrows the rock.
    list.push_back_owned(rock);
    return rock;
}
