/*
 * Loads a vehicle group for the editor and carries out the edits made to it afterwards. Both
 * loaders empty the group, read a document into it, repair its links, restore the back pointers
 * from parts to bodies and then pair the jointed parts. The edit methods treat a jointed parent
 * and its child as one unit: they are added together, each in its own body, and removed together
 * with their links. Bodies are created for children and dropped once empty, so body indices and
 * pointers held across an edit can go stale.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/vehicle/framework/editor/vehicle_part_paint.h"

#include <cmath>
#include <cstring>

namespace
{

// The root kind that load_file reads through user_file_read_text; other kinds go through the file
// system. It also silences the load warnings.
constexpr uint8_t root_user = 4;

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    // The sums are formed in 64 bits because overflow of a signed 32-bit addition is undefined.
    // 2147483647 + 1 becomes 2147483648 and is then narrowed back to 32 bits.
    return {int32_t(int64_t(a.x) + b.x), int32_t(int64_t(a.y) + b.y), int32_t(int64_t(a.z) + b.z)};
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

vehicle_serialise_context editing_context(component_definition_library& library, mm_physics_scene* scene)
{
    vehicle_serialise_context context;
    context.definition_library = &library;
    context.physics_scene = scene;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    return context;
}

} // namespace

// Takes a binary document and leaves at least one body in the group: when none results, a new body
// is made, with a starter block if the library has one. The result of read_document is not looked
// at, so whatever was read goes on through the same steps.
void c_scene_vehicle_group::load_for_editing(c_resource_manager_deferred& resources,
                                             component_definition_library& library, mm_physics_scene* scene,
                                             const mm_byte_buffer& bytes)
{
    clear(resources);
    links.clear();
    authors.clear();
    editor_placement_offset = {};
    load_failed = false;
    // An empty buffer is a valid request for a new vehicle. It skips the reader, and the empty
    // body list then leads to the starter block below.
    if (bytes.size != 0)
        read_document(editing_context(library, scene), mm_document_binary, bytes);

    mm_queue_owned<c_scene_vehicle_component_base> dropped;
    // Links are repaired before the parts are walked, and dropped stays in scope until the
    // function returns, so anything moved into it outlives the loops below.
    repair_links(dropped);
    for (c_scene_vehicle_body* body : bodies)
    {
        body->group = this;
        for (c_scene_vehicle_component_base* component : body->components)
            component->body = body;
    }
    link_jointed_parts();

    if (!bodies.empty())
        return;
    // The counter is raised before use, so with bodies_id at 7 the new body gets id 8 and the
    // counter stays at the last id given out.
    c_scene_vehicle_body* body = add_body(++bodies_id);
    const component_definition* block = component_definition_library::find_variant(&library, mm_string("01_block"), 0);
    if (block == nullptr)
        return;
    auto component = create_vehicle_component(*block, {{0, 0, 0}, body}, body->unique_id);
    c_scene_vehicle_component_base* child = nullptr;
    // The unique pointer lets go only after the add succeeds. On failure it still owns the block
    // and deletes it when the function returns.
    if (component != nullptr && add_component(library, component.get(), nullptr, child))
        component.release();
    mm_queue_owned<body_mesh_built_chunk> surface_lists;
    mm_queue_owned<body_mesh_built_chunk> damage_lists;
    body->build_render_geometry(surface_lists, damage_lists, 0);
    body->upload_render_geometry(resources, surface_lists, damage_lists);
}

// Reads an XML document from the place root_kind selects. The group is emptied before the file is
// opened, so a failed load does not keep the previous vehicle. Returns false when the text cannot
// be read or the document is rejected.
bool c_scene_vehicle_group::load_file(mm_file_system& files, c_resource_manager_deferred& resources,
                                      const mm_string& path, mm_physics_scene* scene,
                                      component_definition_library& library, mm_queue<name_count>& warnings,
                                      uint8_t root_kind)
{
    clear(resources);
    links.clear();
    authors.clear();
    editor_placement_offset = {};
    load_failed = false;

    mm_string text;
    // The file system's text read answers true on failure.
    const bool read = root_kind == root_user ? user_file_read_text(files, path, text)
                                             : !files.read_text(mm_file_path(root_kind, path), text);
    if (!read)
        return false;
    mm_byte_buffer bytes;
    bytes.resize(text.length);
    // An empty text skips the copy, because memcpy requires valid pointers even for a length of
    // zero.
    if (text.length != 0)
        std::memcpy(bytes.data, text.data, text.length);
    // A rejected document may have filled part of the group already, so bodies, links and authors
    // are emptied again before the failure is reported.
    if (!read_document(editing_context(library, scene), mm_document_xml, bytes))
    {
        clear(resources);
        links.clear();
        authors.clear();
        return false;
    }

    mm_queue_owned<c_scene_vehicle_component_base> dropped;
    repair_links(dropped);
    for (c_scene_vehicle_body* body : bodies)
    {
        // Pending entries reach the caller as warnings for roots other than the user's. They are
        // cleared from the body in both cases, so they are not handed out twice.
        if (root_kind != root_user)
            for (const name_count& warning : body->pending_entries)
                warnings.push_back(warning);
        body->pending_entries.clear();
        body->group = this;
        for (c_scene_vehicle_component_base* component : body->components)
            component->body = body;
    }
    link_jointed_parts();
    return true;
}

// Adds a part to the body it already points at and, for a jointed parent, makes its child in a new
// body. On true the body has taken the part; on false it still belongs to the caller. out_child is
// written only when both parts were placed, so the caller should set it beforehand.
bool c_scene_vehicle_group::add_component(component_definition_library& library,
                                          c_scene_vehicle_component_base* component, const vehicle_part_paint* paint,
                                          c_scene_vehicle_component_base*& out_child)
{
    if (component == nullptr || component->body == nullptr)
        return false;
    const component_definition* definition = component->definition;
    c_scene_vehicle_component_multibody* parent = component->as_multibody();
    c_scene_vehicle_body* child_body = nullptr;
    c_scene_vehicle_component_base* placed_child = nullptr;
    if (definition != nullptr && parent != nullptr &&
        (definition->flags & component_definition::flag_multibody_parent) != 0)
    {
        // The child is looked up with the parent's mirror flags, so a mirrored parent gets the
        // matching variant. If no definition is found, the parent is added alone.
        const component_definition* child_definition =
            component_definition_library::find_variant(&library, definition->child_name, definition->mirror_flags);
        if (child_definition != nullptr)
        {
            child_body = add_body(++bodies_id);
            // The child's offset is given in the parent's frame and must be turned before it is
            // added. An unrotated parent at (10, 0, 0) with offset (0, 1, 0) puts the child at
            // (10, 1, 0).
            const mm_vec3_s32 at =
                add(component->voxel_position, component_rotate(*component, definition->voxel_location_child));
            auto made = create_vehicle_component(*child_definition, {at, child_body}, child_body->unique_id);
            if (made != nullptr)
            {
                std::memcpy(made->rotation, component->rotation, sizeof(made->rotation));
                if (paint != nullptr)
                {
                    made->color_base = paint->color_base;
                    made->color_base_2 = paint->color_base_2;
                    made->color_base_3 = paint->color_base_3;
                    // Stops at the shorter of the two lists, so paint taken from a part with a
                    // different number of surfaces cannot index past either end.
                    for (uint32_t i = 0; i < made->surface_colors.size() && i < paint->surface_colors.size(); ++i)
                        made->surface_colors.set(i, paint->surface_colors.get(i));
                }
            }
            // Ownership passes to the child body only after its add succeeds; otherwise made
            // deletes the child at the end of this block. The pointers are then set in both
            // directions, since remove_component may start from either part.
            if (made != nullptr && child_body->add_component(made.get()))
            {
                placed_child = made.release();
                parent->child = placed_child->as_multibody();
                if (parent->child != nullptr)
                    parent->child->parent = parent;
            }
        }
    }
    // The parent goes in last, so the child is already in place when the result is known and has
    // to be taken back out if this add fails.
    const bool added = component->body->add_component(component);
    if (added && placed_child != nullptr)
        out_child = placed_child;
    if (child_body != nullptr && (!added || placed_child == nullptr))
    {
        // A child that cannot be placed, or whose parent cannot, leaves no body behind.
        if (placed_child != nullptr)
        {
            child_body->remove_component(placed_child);
            parent->child = nullptr;
        }
        // The index is looked up afresh because bodies are removed by position, not by pointer.
        uint32_t index = 0;
        if (find_body_index(child_body, index))
            bodies.remove_at(index);
    }
    return added;
}

// Removes a part together with its jointed partner, whichever of the two was given, and drops
// bodies that become empty. Removed links are appended to out_removed_links, which is not cleared
// first. When the part or its body is null, the function returns false and leaves the out
// parameters untouched.
bool c_scene_vehicle_group::remove_component(c_resource_manager_deferred& resources, mm_physics_scene* scene,
                                             c_scene_vehicle_component_base* component,
                                             c_scene_vehicle_body*& out_partner_body, bool& out_body_removed,
                                             mm_queue<vehicle_link>& out_removed_links)
{
    if (component == nullptr || component->body == nullptr)
        return false;
    c_scene_vehicle_component_base* partner = nullptr;
    // A parent finds its partner through child, and a child finds it through parent.
    if (c_scene_vehicle_component_multibody* part = component->as_multibody())
        partner = part->child != nullptr ? static_cast<c_scene_vehicle_component_base*>(part->child) : part->parent;

    // Links go before the parts do, because their ends are found by voxel and the parts must still
    // be in place for that. The index advances only past a link that stays, since erasing moves
    // the next one into the same position.
    for (uint32_t i = 0; i < links.size();)
    {
        const vehicle_link link = links.get(i);
        c_scene_vehicle_component_base* end_0 =
            find_component_at_voxel(link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z);
        c_scene_vehicle_component_base* end_1 =
            find_component_at_voxel(link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z);
        const auto goes = [&](const c_scene_vehicle_component_base* end) {
            return end != nullptr && (end == component || end == partner);
        };
        if (!goes(end_0) && !goes(end_1))
        {
            ++i;
            continue;
        }
        vehicle_link copy = link;
        // The slots belong to parts that are about to be removed, so the copy given to the caller
        // keeps the voxel positions and type but no slot pointers.
        copy.slot_0 = copy.slot_1 = nullptr;
        out_removed_links.push_back(copy);
        // Each end hears of it at its port in its own frame, as it was told of the link.
        for (const auto& [end, voxel] : {std::pair{end_0, link.voxel_pos_0}, std::pair{end_1, link.voxel_pos_1}})
            if (end != nullptr)
            {
                // Subtracting the part's position and undoing its rotation gives the port as the
                // definition states it. A link end at (12, 3, 5) on a part at (10, 3, 5) gives (2,
                // 0, 0) before the rotation is undone.
                const mm_vec3_s32 local = component_unrotate(
                    *end, {int32_t(int64_t(voxel.x) - end->voxel_position.x),
                           int32_t(int64_t(voxel.y) - end->voxel_position.y),
                           int32_t(int64_t(voxel.z) - end->voxel_position.z)});
                end->set_node_connected(local.x, local.y, local.z, int32_t(link.type), false);
            }
        links.erase(i);
    }

    // An empty body of this vehicle leaves with its part.
    const auto drop_if_empty = [&](c_scene_vehicle_body* body) {
        uint32_t index = 0;
        if (!body->components.empty() || !find_body_index(body, index))
            return false;
        if (scene != nullptr)
            body->remove_from_world(resources, *scene, nullptr);
        // Meshes are released while the body still exists, and only then is it taken out of the
        // list.
        body->release(resources);
        remove_body_at(index);
        return true;
    };

    bool removed = true;
    out_partner_body = nullptr;
    if (partner != nullptr && partner->body != nullptr)
    {
        c_scene_vehicle_body* partner_body = partner->body;
        if (c_scene_vehicle_component_dynamic_base* dynamic = partner->as_dynamic())
            dynamic->destroy_render_resources(resources);
        removed = partner_body->remove_component(partner);
        // A dropped body is reported as null, so the caller gets no pointer to a body that has
        // left the group.
        out_partner_body = drop_if_empty(partner_body) ? nullptr : partner_body;
    }

    c_scene_vehicle_body* body = component->body;
    if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
        dynamic->destroy_render_resources(resources);
    // The call stands on the left of && so that the part is removed even when its partner's
    // removal failed; the result is true only if both succeeded.
    removed = body->remove_component(component) && removed;
    out_body_removed = drop_if_empty(body);
    return removed;
}

// Moves the parts of source into target. The clean-up at the end looks at the whole group, so
// other bodies that were already empty are dropped along with source.
void c_scene_vehicle_group::merge_body_into(c_resource_manager_deferred& resources, c_scene_vehicle_body* target,
                                            c_scene_vehicle_body* source)
{
    if (target == nullptr || source == nullptr || target == source)
        return;
    // Index 0 is taken each time because detaching shortens the list; the loop ends when null
    // comes back.
    while (c_scene_vehicle_component_base* component = source->detach_component(0))
    {
        component->body = target;
        component->body_id = target->unique_id;
        // A block that overlaps one of the target's cannot join it and is dropped.
        if (!target->add_component(component))
            delete component;
    }
    // An emptied body's meshes go back to the manager before the body is deleted.
    for (uint32_t i = 0; i < bodies.size();)
        if (bodies.get(i)->components.empty())
        {
            bodies.get(i)->release(resources);
            bodies.remove_at(i);
        }
        else
            ++i;
}

// Tells whether a surface of one body lies against a surface of the other that it can connect to.
// Bodies joined by a parent and child pair answer false, since they meet at the joint by design.
// Both directions are checked, as the parent may be in either body.
bool c_scene_vehicle_group::bodies_touch(const c_scene_vehicle_body& a, const c_scene_vehicle_body& b) const
{
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}})
        for (c_scene_vehicle_component_dynamic_base* component : from->dynamic_components)
        {
            c_scene_vehicle_component_base* child = component->get_child_component();
            if (child != nullptr && child->body == to)
                return false;
        }

    // a's voxels seen from b: the difference of the bodies' places, in whole voxels.
    const mm_vec3_s32 shift = {int32_t(std::lround(double(a.local_transform.m[12] - b.local_transform.m[12]) * 4.0)),
                               int32_t(std::lround(double(a.local_transform.m[13] - b.local_transform.m[13]) * 4.0)),
                               int32_t(std::lround(double(a.local_transform.m[14] - b.local_transform.m[14]) * 4.0))};
    for (c_scene_vehicle_component_base* component : a.components)
    {
        const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*component);
        if (surfaces == nullptr)
            continue;
        for (const component_surface_definition* surface : *surfaces)
        {
            // The outward direction is turned with the part, so stepping one voxel along it gives
            // the cell that the surface looks into.
            const mm_vec3_s32 face = component_rotate(*component, voxel_direction_from_index(uint32_t(surface->orientation)));
            const mm_vec3_s32 neighbour =
                add(add(add(component->voxel_position, component_rotate(*component, surface->position)), face), shift);
            c_scene_vehicle_component_base* other = b.find_component_at_voxel(neighbour);
            if (other == nullptr)
                continue;
            const mm_queue_owned<component_surface_definition>* other_surfaces = component_surface_list(*other);
            if (other_surfaces == nullptr)
                continue;
            const mm_vec3_s32 facing = {-face.x, -face.y, -face.z};
            // A match needs three things: the other surface sits in that cell, it looks straight
            // back, and the two types can connect. A face along (1, 0, 0) needs one along (-1, 0,
            // 0).
            for (const component_surface_definition* candidate : *other_surfaces)
                if (same(add(other->voxel_position, component_rotate(*other, candidate->position)), neighbour) &&
                    same(component_rotate(*other, voxel_direction_from_index(uint32_t(candidate->orientation))),
                         facing) &&
                    component_surfaces_can_connect(surface, candidate))
                    return true;
        }
    }
    return false;
}

// Builds and uploads each body's meshes in turn; the lists are local to one pass, so no body's
// chunks are mixed with another's.
void c_scene_vehicle_group::rebuild_render_meshes(c_resource_manager_deferred& resources, uint32_t variant)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        mm_queue_owned<body_mesh_built_chunk> surface_lists;
        mm_queue_owned<body_mesh_built_chunk> damage_lists;
        body->build_render_geometry(surface_lists, damage_lists, variant);
        body->upload_render_geometry(resources, surface_lists, damage_lists);
    }
}
