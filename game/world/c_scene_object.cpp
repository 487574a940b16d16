/*
 * Places and moves objects, keeps their parent and child links, and stores their common keys.
 * attach_to_parent turns parent_id into a pointer and fixes the offset from the parent; from then
 * on, update on the topmost object carries its transform down to all descendants. The links are
 * plain pointers kept on both sides, so whatever changes one side must change the other.
 */
#include "game/world/c_scene_object.h"

#include "engine/foundation/mm_document.h"
#include "game/world/c_properties_element_container.h"
#include "game/world/c_scene_object_container.h"

void c_scene_object::construct_with_params(const mm_vec3_f64& position, uint32_t object_numeric_id,
                                           const mm_string& object_id)
{
    // The previous transform gets the same position, so a new object does not appear to have
    // moved. The rotation is left as it was.
    math_mat4_f64_translation(transform) = position;
    math_mat4_f64_translation(transform_prev) = position;
    numeric_id = object_numeric_id;
    id = object_id;
}

void c_scene_object::construct_with_transform(const mm_mat4_f64& at, uint32_t object_numeric_id,
                                              const mm_string& object_id)
{
    construct_with_params(math_mat4_f64_translation(at), object_numeric_id, object_id);
    // The full matrices replace the translation set by the call above, which is still needed for
    // the ids.
    transform = at;
    transform_prev = at;
}

c_scene_object::~c_scene_object()
{
    // Without this the parent would keep a pointer to a destroyed child and follow it on its next
    // update.
    if (parent != nullptr)
        parent->children.remove_value(this);
    // Children are not destroyed with their parent; with a null parent, update treats them as
    // topmost objects.
    for (c_scene_object* child : children)
        child->parent = nullptr;
}

void c_scene_object::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    (void)physics;
    math_mat4_f64_translation(transform) = mm_vec3_f64{x, y, z};
}

mm_vec3_f64 c_scene_object::get_position()
{
    return math_mat4_f64_translation(transform);
}

void c_scene_object::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    (void)physics;
    // Both matrices are stored by column, with four numbers against three: column 1, row 2 goes
    // from m[5] to m[6]. The translation in m[12] to m[14] is untouched.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            transform.m[column * 4 + row] = double(rotation.m[column * 3 + row]);
}

void c_scene_object::set_transform(mm_physics_scene* physics, const mm_mat4_f64& to)
{
    // The comparison is exact, so the smallest difference counts as a move.
    bool equal = true;
    for (int i = 0; i < 16 && equal; ++i)
        equal = to.m[i] == transform.m[i];
    if (equal)
        return;
    // Position keeps double precision, but the rotation passes through float, so the stored axes
    // can differ slightly from those given.
    set_position(physics, to.m[12], to.m[13], to.m[14]);
    mm_mat3 rotation;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            rotation.m[column * 3 + row] = float(to.m[column * 4 + row]);
    set_rotation(physics, rotation);
}

mm_vec3_f64 c_scene_object::get_world_position()
{
    mm_vec3_f64 p = get_position();
    return {double(tile_x) * 1000.0 + p.x, p.y, double(tile_z) * 1000.0 + p.z};
}

void c_scene_object::propagate_child_transforms(mm_physics_scene* physics)
{
    for (c_scene_object* child : children)
    {
        // The child moves before its own children are visited, since they build on its new
        // transform.
        child->set_transform(physics, math_mat4_f64_mul(transform, child->transform_parent_relative));
        child->propagate_child_transforms(physics);
    }
}

void c_scene_object::update(mm_physics_scene* physics)
{
    // Children are reached through their topmost ancestor, so updating one directly does nothing.
    if (parent == nullptr)
        propagate_child_transforms(physics);
}

void c_scene_object::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                      c_scene_object_container* tile)
{
    (void)files;
    (void)resources;
    if (parent_id.empty() || tile == nullptr)
        return;
    c_scene_object* found = tile->find_object(parent_id, 0);
    // An unknown parent, or the object naming itself, leaves it without a parent.
    if (found == nullptr || found == this)
        return;
    parent = found;
    found->children.push_back(this);
    // The inverse takes the parent's transform out again: with no rotation, a parent at x 10 and
    // an object at 13 give 3, so a parent moved to 20 puts the object at 23.
    transform_parent_relative = math_mat4_f64_mul(math_mat4_f64_inverse(found->transform), transform);
}

void c_scene_object::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    static const mm_mat4_f64 identity;
    document.serialise_string(node, "id", id, empty);
    document.serialise_string(node, "parent_id", parent_id, empty);
    document.serialise_string(node, "purchase_interactable_id", purchase_interactable_id, empty);
    document.serialise_u32(node, "seasonal_flags", seasonal_flags, 0);
    if (!document.writing)
    {
        // The matrix is kept as stored, relative to the tile; the cell offset is not added here.
        document.serialise_mat4_f64(node, "transform", transform, identity);
        return;
    }
    // Works on a copy so that saving does not move the object. With tile_x 2, an x of 2030 is
    // written as 30.
    mm_mat4_f64 relative = transform;
    relative.m[12] -= double(tile_x) * 1000.0;
    relative.m[14] -= double(tile_z) * 1000.0;
    document.serialise_mat4_f64(node, "transform", relative, identity);
}

// The same keys in the same order as serialise, for an XML archive instead of a document.
void c_scene_object::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    static const mm_mat4_f64 identity;
    archive.serialise_string(node, "id", id, empty);
    archive.serialise_string(node, "parent_id", parent_id, empty);
    archive.serialise_string(node, "purchase_interactable_id", purchase_interactable_id, empty);
    archive.serialise_u32(node, "seasonal_flags", seasonal_flags, 0);
    if (!archive.writing)
    {
        archive.serialise_mat4_f64(node, "transform", transform, identity);
        return;
    }
    // Files hold positions relative to the tile; a placed object is offset by its cell.
    mm_mat4_f64 relative = transform;
    relative.m[12] -= double(tile_x) * 1000.0;
    relative.m[14] -= double(tile_z) * 1000.0;
    archive.serialise_mat4_f64(node, "transform", relative, identity);
}
