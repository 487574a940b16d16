/*
 * Holds the shared behaviour of placed scene objects: their transform, their parent and child
 * links, and their saved form. attach_to_parent turns the saved parent_id into a link and records
 * where the object sits relative to its parent. From then on, update on an object without a parent
 * carries its movement down through all descendants. Saved positions are relative to the tile, and
 * both serialise methods subtract the tile offset when writing.
 */
#include "game/world/objects/c_scene_object.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"

#include <vector>

// Sets only the translation and leaves the rotation as it was. The previous transform gets the
// same position, so the new object does not seem to have moved there.
void c_scene_object::construct_with_params(const mm_vec3_f64& position, uint32_t object_numeric_id,
                                           const mm_string& object_id)
{
    math_mat4_f64_translation(transform) = position;
    math_mat4_f64_translation(transform_prev) = position;
    numeric_id = object_numeric_id;
    id = object_id;
}

void c_scene_object::construct_with_transform(const mm_mat4_f64& at, uint32_t object_numeric_id,
                                              const mm_string& object_id)
{
    construct_with_params(math_mat4_f64_translation(at), object_numeric_id, object_id);
    transform = at;
    transform_prev = at;
}

// Both directions of the link are cleared, so neither the parent nor a child is left with a
// dangling pointer. The children are not destroyed; they become roots.
c_scene_object::~c_scene_object()
{
    if (parent != nullptr)
        parent->children.remove_value(this);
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
    math_mat4_f64_set_rotation(transform, rotation);
}

// Goes through set_position and set_rotation instead of copying the matrix. An exactly equal
// transform returns early, so a child whose parent stood still costs only the comparison.
void c_scene_object::set_transform(mm_physics_scene* physics, const mm_mat4_f64& to)
{
    bool equal = true;
    for (int i = 0; i < 16 && equal; ++i)
        equal = to.m[i] == transform.m[i];
    if (equal)
        return;
    set_position(physics, to.m[12], to.m[13], to.m[14]);
    const mm_mat3 rotation = math_mat3_from_mat4_f64(to);
    set_rotation(physics, rotation);
}

mm_vec3_f64 c_scene_object::get_world_position()
{
    mm_vec3_f64 p = get_position();
    // A tile is 1000 wide in x and z: tile_x 2 with a position of 150 gives 2150. Height has no
    // tile offset.
    return {double(tile_x) * 1000.0 + p.x, p.y, double(tile_z) * 1000.0 + p.z};
}

void c_scene_object::propagate_child_transforms(mm_physics_scene* physics)
{
    if (children.empty())
        return;
    // Depth first on a stack of its own: a chain of parents as long as a tile file allows
    // would overflow the call stack.
    struct pending_children
    {
        c_scene_object* object;
        uint32_t next;
    };
    std::vector<pending_children> stack{{this, 0}};
    while (!stack.empty())
    {
        c_scene_object* placed = stack.back().object;
        // The index is advanced before the push_back below, which may move the stack's entries;
        // for the same reason the object pointer is copied out and no reference is held.
        const uint32_t index = stack.back().next++;
        if (index >= placed->children.size())
        {
            stack.pop_back();
            continue;
        }
        c_scene_object* child = placed->children.get(index);
        // The child is placed before it goes on the stack, so its own children are computed from
        // its new transform.
        child->set_transform(physics, math_mat4_f64_mul(placed->transform, child->transform_parent_relative));
        stack.push_back({child, 0});
    }
}

void c_scene_object::update(mm_physics_scene* physics)
{
    // Only roots start a walk. An object with a parent is placed by the walk from its root, and
    // starting again here would repeat that work.
    if (parent == nullptr)
        propagate_child_transforms(physics);
}

// Needs the parent to be on the tile already and both transforms to be in place, as the offset is
// taken from them. An early return changes no link.
void c_scene_object::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                      c_scene_object_container* tile)
{
    (void)files;
    (void)resources;
    if (parent_id.empty() || tile == nullptr)
        return;
    c_scene_object* found = tile->find_object(parent_id, 0);
    if (found == nullptr || found == this)
        return;
    // Attached again (a reload in the editor): the old link goes first, so the parent
    // never lists this object twice.
    if (parent != nullptr)
        parent->children.remove_value(this);
    parent = found;
    found->children.push_back(this);
    // The inverse makes parent × relative equal the present transform, so attaching moves nothing.
    // Without rotation, a parent at x 10 and a child at 12 give 2; when the parent goes to 15 the
    // child goes to 17.
    transform_parent_relative = math_mat4_f64_mul(math_mat4_f64_inverse(found->transform), transform);
}

void c_scene_object::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    static const mm_mat4_f64 identity;
    if (!document.writing)
    {
        // Each key lands only when it was read whole: a cut record leaves the rest of the
        // object as it was (the stream empties a string it cannot finish).
        mm_string read_id = id;
        // The copies start from the present values. Keys that landed before a failure stay, and
        // those after it are not read.
        mm_string read_parent_id = parent_id;
        mm_string read_purchase_id = purchase_interactable_id;
        uint32_t read_flags = seasonal_flags;
        mm_mat4_f64 read_transform = transform;
        document.serialise_string(node, "id", read_id, empty);
        if (document.failed())
            return;
        id = read_id;
        document.serialise_string(node, "parent_id", read_parent_id, empty);
        if (document.failed())
            return;
        parent_id = read_parent_id;
        document.serialise_string(node, "purchase_interactable_id", read_purchase_id, empty);
        if (document.failed())
            return;
        purchase_interactable_id = read_purchase_id;
        document.serialise_u32(node, "seasonal_flags", read_flags, 0);
        if (document.failed())
            return;
        seasonal_flags = read_flags;
        document.serialise_mat4_f64(node, "transform", read_transform, identity);
        if (!document.failed())
            transform = read_transform;
        return;
    }
    document.serialise_string(node, "id", id, empty);
    document.serialise_string(node, "parent_id", parent_id, empty);
    document.serialise_string(node, "purchase_interactable_id", purchase_interactable_id, empty);
    document.serialise_u32(node, "seasonal_flags", seasonal_flags, 0);
    // Files and snapshots hold positions relative to the tile.
    mm_mat4_f64 relative = transform;
    // Works on a copy, so saving does not move the live object. With tile_x 2, an x of 2150 is
    // written as 150.
    relative.m[12] -= double(tile_x) * 1000.0;
    relative.m[14] -= double(tile_z) * 1000.0;
    document.serialise_mat4_f64(node, "transform", relative, identity);
}

// Uses the same keys, order and defaults as serialise, so the two must be changed together.
// Reading goes straight into the fields, without the copies and failure checks used there.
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
