/*
 * Turns what the player has lined up into changes on the vehicle, each recorded as a single
 * history step. A build tests a piece with placement_fits, creates it with build_piece, which also
 * snapshots it into a build_step, and ends in finish_build. With a symmetry plane active, the
 * image takes the same path once the original has been tried. Erasing copies the erase list,
 * removes each component together with its image and pushes the snapshots of whatever really went.
 * When nothing was built or removed, no history step is pushed.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/input/primary_part.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

namespace
{
using snapshot = c_scene_object_construction_info_vehicle_component;

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Gives a reference, so the caller can write one axis as well as read it. Anything other than 0 or
// 1 means z, so a "no axis" value of -1 has to be ruled out before the call.
int32_t& coordinate(mm_vec3_s32& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Told by the definition's file name, not by its type.
bool is_microprocessor(const component_definition& definition)
{
    return definition.file_name == mm_string("microprocessor");
}

// Child parts and microcontrollers are never held back by research.
bool is_research_exempt(const component_definition& definition)
{
    return (definition.flags & component_definition::flag_multibody_child) != 0 ||
           definition.type == c_game_state_vehicle_editor::always_available_type;
}

// The caller owns the new record; build_piece puts it straight into an owning queue.
snapshot* snapshot_of(c_scene_vehicle_component_base& component, mm_document& document)
{
    auto* record = new snapshot();
    record->construct_from_component(&component, document);
    return record;
}

// Compares pointers only and never reads through the one it is given.
bool holds(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_component_base* component)
{
    for (const c_scene_vehicle_body* body : vehicle.bodies)
        for (const c_scene_vehicle_component_base* each : body->components)
            if (each == component)
                return true;
    return false;
}

}

// The tests run from body and blocking, through research, to the bounds of the bench. For an image
// the caller passes the original definition with mirrored set: the offsets are flipped here, so
// passing the mirrored variant as well would flip them twice.
bool c_game_state_vehicle_editor::placement_fits(const component_definition& definition,
                                                 const vehicle_voxel_address& at, bool mirrored) const
{
    const microprocessor_definition* design = microcontroller_definition.get();
    if (at.body == nullptr || vehicle_editor_is_placement_blocked(at, definition, design, mirrored))
        return false;
    // The unlocked flag is read from the primary definition, so a mirrored variant is judged by
    // its primary's research.
    if (!is_research_exempt(definition) && !game_settings_get_game_mode_settings().unlock_all_components &&
        definition.get_primary().unlocked == 0)
        return false;

    // Every voxel of the piece, and of a jointed piece's child, inside the bench.
    const mm_mat3_s32 r = math_mat3_s32_mul(placement.rotation, placement.base);
    // Planes 1 to 3 stand for axes 0 to 2, and -1 means no flip. Plane 2, for example, gives axis
    // 1 and negates y.
    const int32_t axis = mirrored && symmetry_plane_active >= 1 && symmetry_plane_active <= 3
                             ? symmetry_plane_active - 1
                             : -1;
    // Turns first and flips second, so the flipped axis is that of the placed piece and not of its
    // unturned design. With no rotation and plane 1, offset (2, 0, 1) becomes (-2, 0, 1).
    const auto placed = [&](const mm_vec3_s32& offset) {
        mm_vec3_s32 turned = math_mat3_s32_mul_vec3_s32(r, offset);
        if (axis >= 0)
            coordinate(turned, axis) = -coordinate(turned, axis);
        return turned;
    };
    // Stops at the first cell outside the bench; an empty list of cells counts as inside.
    const auto inside = [&](const mm_queue<component_voxel_definition>& cells, const mm_vec3_s32& origin) {
        for (const component_voxel_definition& cell : cells)
            if (!vehicle_editor_is_voxel_inside_workbench({plus(origin, placed(cell.position)), at.body}))
                return false;
        return true;
    };
    // A microcontroller's extent comes from its design, so its definition's own voxels are passed
    // over. A design that is loaded while another kind of piece is placed has no say here.
    const bool chip = design != nullptr && is_microprocessor(definition);
    if (!inside(chip ? design->voxels : definition.voxels, at.voxel_position))
        return false;
    // The child's cells are laid out from their own origin, turned and flipped like the parent's.
    // A parent at (5, 0, 0) with an unturned child offset of (0, 1, 0) tests the child from (5, 1,
    // 0). If no variant of the child is found, the parent's voxels alone decide.
    if ((definition.flags & component_definition::flag_multibody_parent) != 0)
        if (const component_definition* child = component_definition_library::find_variant(
                &scene->components, definition.child_name, definition.mirror_flags))
            return inside(child->voxels, plus(at.voxel_position, placed(definition.voxel_location_child)));
    return true;
}

namespace
{
// The variant a mirrored copy is built as, under the current placement rotation.
const component_definition& mirrored_variant_of(const c_game_state_vehicle_editor& editor,
                                                const component_definition& definition)
{
    // An empty variant slot falls back to the definition itself, so the caller gets something it
    // can build in either case.
    const component_definition* variant = definition.variants[editor.mirror_variant(definition)];
    return variant != nullptr ? *variant : definition;
}

// What one release builds: the snapshots of one addition step and its sound.
struct build_step
{
    mm_queue_owned<snapshot> records;
    // Shared by all the snapshots of the step.
    mm_document document{mm_document_binary, 1};
    const component_definition* sounded = nullptr;
};
}

// Builds one piece and records it; the counts follow.
static c_scene_vehicle_component_base* build_piece(c_game_state_vehicle_editor& editor, build_step& step,
                                                   const component_definition& definition,
                                                   const vehicle_voxel_address& at)
{
    // A piece that can't be created leaves the records, the costs and the sound as they were, and
    // the null result tells a drag to try it again in a later pass.
    c_scene_vehicle_component_base* made = editor.create_component(definition, at, editor.microcontroller_definition.get());
    if (made == nullptr)
        return nullptr;
    // Taken after create_component, so the snapshot holds the piece with its rotation, paint and
    // design already set.
    step.records.push_back_owned(snapshot_of(*made, step.document));
    if (c_game_state_vehicle_editor::counts_toward_cost(definition))
    {
        editor.component_costs.add(definition, 1);
        // Copied after the add, since the total changes with it.
        editor.vehicle_cost = editor.component_costs.total;
    }
    if (step.sounded == nullptr)
        step.sounded = &definition;
    return made;
}

// Ends both kinds of build. A step without records returns early, which keeps empty steps out of
// the undo history and plays no sound.
static void finish_build(c_game_state_vehicle_editor& editor, build_step& step)
{
    if (step.records.empty())
        return;
    editor.history.push_components_added(step.records, &editor);
    // Definitions carry no sound class of their own yet: every placement clicks alike.
    editor.vehicle_editor_play_edit_sound(0, true);
    editor.refresh_cost_label();
}

// The first entry of the placement list wins; without one, the selected definition is tried at the
// cursor's anchor. A missing definition or a piece that doesn't fit is refused with a sound,
// before the image is considered.
void c_game_state_vehicle_editor::commit_build_click()
{
    vehicle_editor_placement_entry target;
    if (!placement_list.empty())
        target = placement_list.get(0);
    else if (cursor_anchor.body != nullptr)
        target = {cursor_anchor, selected_definition};
    if (target.definition == nullptr || !placement_fits(*target.definition, target.address, false))
    {
        play_refusal_sound();
        return;
    }
    build_step step;
    build_piece(*this, step, *target.definition, target.address);
    if (symmetry_plane_active != 0)
    {
        const vehicle_voxel_address hit{cursor_voxel, target.address.body};
        vehicle_voxel_address anchor;
        // If no mirrored anchor is found, the piece's own address serves as the reference for the
        // image.
        const vehicle_voxel_address reference =
            find_mirrored_anchor(hit, target.address, anchor) ? anchor : target.address;
        vehicle_voxel_address image;
        // By now the piece itself has been built, so the image is tested against a vehicle that
        // contains it. An image that doesn't fit is dropped without the refusal sound, and the
        // piece stays.
        if (mirror_placement(*target.definition, microcontroller_definition.get(), target.address, reference, image) &&
            placement_fits(*target.definition, image, true))
            build_piece(*this, step, mirrored_variant_of(*this, *target.definition), image);
    }
    finish_build(*this, step);
}

// Pieces that never fit are left out silently; the rest become one history step, images included.
void c_game_state_vehicle_editor::commit_build_drag()
{
    build_step step;
    // Passes until one builds nothing: a piece may only attach once another is built.
    const auto build_in_passes = [&](mm_queue<vehicle_editor_placement_entry>& pending, bool mirrored,
                                     mm_queue<vehicle_editor_placement_entry>* images) {
        // Say C, B and A are listed in that order, and each can only attach to the next, with A
        // touching the vehicle. The first pass builds A, the second B and the third C. A pass
        // without success ends the loop, so pieces that can't attach don't keep it running.
        bool built = true;
        while (built && !pending.empty())
        {
            built = false;
            for (uint32_t i = 0; i < pending.size();)
            {
                // Copied, because the entry is still needed after it has been removed from the
                // queue.
                const vehicle_editor_placement_entry entry = pending.get(i);
                // An image is tested as the piece with its offsets mirrored, and built as the
                // mirrored variant.
                if (entry.definition == nullptr || !placement_fits(*entry.definition, entry.address, mirrored) ||
                    build_piece(*this, step, mirrored ? mirrored_variant_of(*this, *entry.definition) : *entry.definition,
                                entry.address) == nullptr)
                {
                    ++i;
                    continue;
                }
                // The index stays put after a removal, as another entry may have moved into this
                // place.
                pending.remove_at(i);
                built = true;
                if (images != nullptr)
                    images->push_back(entry);
            }
        }
    };

    mm_queue<vehicle_editor_placement_entry> pending;
    // The passes remove entries as they build, so they work on a copy of the placement list.
    for (const vehicle_editor_placement_entry& entry : placement_list)
        pending.push_back(entry);
    mm_queue<vehicle_editor_placement_entry> built;
    // Only pieces that were really built are collected, so a refused piece gets no image.
    build_in_passes(pending, false, symmetry_plane_active != 0 ? &built : nullptr);

    if (symmetry_plane_active >= 1 && symmetry_plane_active <= 3 && drag_hit_start.body != nullptr)
    {
        vehicle_voxel_address anchor;
        const bool anchored = find_mirrored_anchor(drag_hit_start, drag_place_start, anchor);
        const int32_t axis = symmetry_plane_active - 1;
        mm_vec3_s32 plane_voxel = symmetry_voxel;
        const int32_t plane = coordinate(plane_voxel, axis);
        // Voxel positions belong to a body, so the start and the images are converted to the
        // vehicle's grid before their sides are compared.
        mm_vec3_s32 start = vehicle_grid_voxel(*drag_hit_start.body, drag_hit_start.voxel_position);
        const int32_t start_side = coordinate(start, axis);
        mm_queue<vehicle_editor_placement_entry> images;
        for (const vehicle_editor_placement_entry& entry : built)
        {
            vehicle_editor_placement_entry image;
            image.definition = entry.definition;
            if (!mirror_placement(*entry.definition, microcontroller_definition.get(), entry.address,
                                  anchored ? anchor : entry.address, image.address))
                continue;
            // Images beyond the start voxel, on its side of the plane, belong to its body;
            // with the start on the plane every image does.
            mm_vec3_s32 grid = vehicle_grid_voxel(*image.address.body, image.address.voxel_position);
            const int32_t c = coordinate(grid, axis);
            // With the plane at 10 and the start at 13, an image at 15 moves to the start's body,
            // while images at 12 or 5 keep the body they were given.
            if (start_side == plane || (start_side > plane && c > start_side) || (start_side < plane && c < start_side))
                image.address = {vehicle_grid_to_body(*drag_hit_start.body, grid), drag_hit_start.body};
            images.push_back(image);
        }
        // Runs after all the originals, so an image can attach to any of them. No queue is passed
        // for the results, since images aren't mirrored again.
        build_in_passes(images, true, nullptr);
    }
    finish_build(*this, step);
}

// With whole_list false, only the first listed component goes, along with its image if there is
// one.
void c_game_state_vehicle_editor::commit_erase(bool whole_list)
{
    mm_queue_owned<snapshot> records;
    // Takes a component away as a snapshot; false when it is already gone.
    const auto take = [&](c_scene_vehicle_component_base* component) {
        component = primary_part(component);
        if (component == nullptr)
            return;
        auto* record = new snapshot();
        // The position is all that the removal is given to find the component by, and it must be
        // read before the component goes.
        record->address.voxel_position = component->voxel_position;
        // On success the queue takes over the record; otherwise it is deleted here.
        if (history_remove_component(*record))
            records.push_back_owned(record);
        else
            delete record;
    };
    // The list is emptied by each removal: work from a copy.
    mm_queue<c_scene_vehicle_component_base*> listed;
    for (c_scene_vehicle_component_base* component : erase_list)
    {
        listed.push_back(component);
        if (!whole_list)
            break;
    }
    for (uint32_t i = 0; i < listed.size(); ++i)
    {
        c_scene_vehicle_component_base* component = primary_part(listed.get(i));
        // An earlier removal may have taken it already (as a mirror image); only the
        // addresses are compared until it is found.
        if (!holds(*vehicle, component))
            continue;
        if (symmetry_plane_active != 0 && component->body != nullptr)
        {
            // The image is looked up and taken first, while the component is still there to give
            // its position and body. Comparing primary parts keeps a component that is its own
            // image from being taken twice.
            c_scene_vehicle_component_base* image =
                find_mirrored_component({component->voxel_position, component->body});
            if (primary_part(image) != component)
                take(image);
        }
        take(component);
    }
    // Cleared even when nothing was removed, so that it can't go on pointing at a component that
    // has gone.
    hovered_component = nullptr;
    if (records.empty())
        return;
    history.push_components_removed(records, this);
    vehicle_editor_play_edit_sound(0, false);
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    refresh_cost_label();
}
