/*
 * Implements a usable box that passes trigger and release on to a linked target. The target is
 * stored as an id and becomes a pointer in attach_to_parent(), which also works out from the
 * purchase flags whether the object is enabled. The pick box is derived from `size` and kept in
 * the object's frame, so the pick places it with the current transform. Code that writes `size`
 * directly must call update_local_box() afterwards, or picks use the old box.
 */
#include "game/world/objects/zones/c_scene_object_interactable.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/scene_object_create.h"
#include "game/world/objects/scene_object_pick.h"

namespace
{

// One template serves both the document and the tile archive, which keeps their keys, order and
// defaults the same.
template <class archive_t>
void interactable_keys(c_scene_object_interactable& interactable, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_vec3(node, "size", interactable.size, mm_vec3{});
    archive.serialise_string(node, "target_object_id", interactable.target_object_id, empty);
    // Written against the empty text, so "use" is saved; a file without it keeps "use".
    const mm_string label_default = archive.writing ? empty : interactable.label;
    archive.serialise_string(node, "label", interactable.label, label_default);
    archive.serialise_u32(node, "use_case", interactable.use_case, 0);
    archive.serialise_u32(node, "interact_type", interactable.interact_type, 0);
    archive.serialise_bool(node, "is_purchased", interactable.is_purchased, false);
    archive.serialise_bool(node, "is_ignore_purchased", interactable.is_ignore_purchased, false);
    // The box itself is not saved, so it is rebuilt from the size just read.
    interactable.update_local_box();
}

c_scene_object_interactable* interactable_of(void* user)
{
    return static_cast<c_scene_object_interactable*>(user);
}

} // namespace

void c_scene_object_interactable::update_local_box()
{
    local_box.min = {-double(size.x) * 0.5, -double(size.y) * 0.5, -double(size.z) * 0.5};
    local_box.max = {double(size.x) * 0.5, double(size.y) * 0.5, double(size.z) * 0.5};
}

// Does nothing until a target is linked. Neither `use_case` nor `is_enabled` is looked at here.
void c_scene_object_interactable::trigger()
{
    if (target != nullptr)
        target->trigger();
}

void c_scene_object_interactable::release()
{
    if (target != nullptr)
        target->release();
}

void c_scene_object_interactable::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    // The box is relative to the object, so a move leaves its values unchanged; this only brings
    // it in line with `size`.
    update_local_box();
}

void c_scene_object_interactable::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    c_scene_object::set_rotation(physics, rotation);
    update_local_box();
}

// The values are kept as given, with no snapping to the voxel grid.
void c_scene_object_interactable::set_size(float x, float y, float z)
{
    size = {x, y, z};
    update_local_box();
}

void c_scene_object_interactable::get_size(float& x, float& y, float& z)
{
    x = size.x;
    y = size.y;
    z = size.z;
}

void c_scene_object_interactable::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                                   c_scene_object_container* tile)
{
    c_scene_object::attach_to_parent(files, resources, tile);
    // With no tile or an empty id, `target` keeps its earlier value.
    if (tile != nullptr && !target_object_id.empty())
        target = tile->find_object(target_object_id, 0);
    // An object that names a purchase interactable is enabled exactly when that one is purchased.
    // If the id finds nothing, or something that is not an interactable, is_enabled stays as it
    // was. This rule comes first, so the one for the purchase type below is not reached while an
    // id is set.
    if (!purchase_interactable_id.empty())
    {
        c_scene_object* found = tile != nullptr ? tile->find_object(purchase_interactable_id, 0) : nullptr;
        // The null test has to come before as_interactable(), which is called on the found object.
        if (c_scene_object_interactable* purchase = found != nullptr ? found->as_interactable() : nullptr)
            is_enabled = purchase->is_purchased;
    }
    else if (interact_type == interact_type_purchase)
        is_enabled = !is_purchased;
}

void c_scene_object_interactable::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    interactable_keys(*this, document, node);
}

void c_scene_object_interactable::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    interactable_keys(*this, archive, node);
}

// Both flags travel because either can differ from what the tile file gave. Reading a state after
// attach_to_parent() replaces the is_enabled value worked out there.
void c_scene_object_interactable::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    stream.serialise_bool(is_purchased);
    stream.serialise_bool(is_enabled);
}

void c_scene_object_interactable::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The callbacks capture nothing and reach the object through `user`. Going through set_size()
    // keeps the pick box in step with the edit.
    container.add_xyz(mm_string("size"), &size.x,
                      [](void* user, float x, float y, float z) { interactable_of(user)->set_size(x, y, z); }, this);
    // The typed id is lower-cased, so "Gate_1" is stored as "gate_1"; an id read from a file is
    // kept as written. The edit changes only the text: `target` still points to the old object
    // until attach_to_parent() runs again.
    container.add_string(mm_string("target logic id"), &target_object_id,
                         [](void* user, const mm_string& text) { interactable_of(user)->target_object_id = text.to_lower(); },
                         this);
    container.add_string(mm_string("interaction label"), &label,
                         [](void* user, const mm_string& text) { interactable_of(user)->label = text; }, this);
    // Mode rows work with int32_t while the field is unsigned, hence the casts both ways.
    c_properties_element_mode* type = container.add_mode(
        mm_string("type"),
        [](void* user, int32_t* out) { *out = int32_t(interactable_of(user)->interact_type); },
        [](void* user, int32_t value) { interactable_of(user)->interact_type = uint32_t(value); }, this);
    type->add_option(int32_t(interact_type_mechanical), mm_string("mechanical"));
    type->add_option(int32_t(interact_type_sleep), mm_string("*DEPRECATED* sleep"));
    type->add_option(int32_t(interact_type_workbench), mm_string("workbench"));
    type->add_option(int32_t(interact_type_purchase), mm_string("purchase"));
    type->add_option(int32_t(interact_type_wardrobe), mm_string("wardrobe"));
    c_properties_element_mode* use = container.add_mode(
        mm_string("use case"),
        [](void* user, int32_t* out) { *out = int32_t(interactable_of(user)->use_case); },
        [](void* user, int32_t value) { interactable_of(user)->use_case = uint32_t(value); }, this);
    use->add_option(int32_t(use_case_always), mm_string("always"));
    use->add_option(int32_t(use_case_target_active), mm_string("target active"));
    use->add_option(int32_t(use_case_target_inactive), mm_string("target inactive"));
    use->add_option(int32_t(use_case_development_only), mm_string("development only"));
    container.add_bool(mm_string("ignore purchased"), &is_ignore_purchased,
                       [](void* user, bool value) { interactable_of(user)->is_ignore_purchased = value; }, this);
}

// The stored distance is squared, so a box 3 m away gives 9. Compare it only with other squared
// distances, not with hits from scene_object_pick_box().
bool interactable_ray_hit(c_scene_object_interactable* interactable, mm_queue<scene_object_hit>& hits,
                          const mm_ray& ray)
{
    return scene_object_pick_box_squared(interactable, hits, ray, interactable->local_box);
}

c_scene_object_interactable* scene_object_create_interactable(mm_queue_owned<c_scene_object_interactable>& list,
                                                               uint32_t numeric_id, const mm_string& id,
                                                               const mm_mat4_f64& transform, const mm_vec3& size)
{
    c_scene_object_interactable* interactable = scene_object_create_in_list(list, numeric_id, id, transform);
    // Goes through set_size() rather than assigning `size`, so that the new object has a matching
    // pick box at once.
    interactable->set_size(size.x, size.y, size.z);
    return interactable;
}
