/*
 * Puts into words what the previewed piece would do to one end of the hovered part. The early
 * returns leave an empty verdict unless a single piece is previewed in build mode, in the same
 * body, over the cell that end looks into. The piece's ends then come from
 * vehicle_editor_collect_port_marks and are compared with the hovered end, and the outcome picks
 * one of three sentences. Both the cells and the directions are compared in body axes.
 */
#include "game/editors/vehicle/preview/vehicle_editor_port_verdict.h"

#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

namespace
{
constexpr int32_t kind_fluid = 2;

// A wheel's torque end is its axle, any other piece's its shaft; fluid goes through pipes.
const char* end_noun(int32_t type, int32_t kind)
{
    // The kind is tested first, so a wheel's fluid end is a pipe and not an axle.
    if (kind == kind_fluid)
        return "pipe";
    return type == vehicle_component_type_wheel || type == vehicle_component_type_wheel_advanced ? "axle" : "shaft";
}

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The three turn keys as bound, "j/k/l" by default.
mm_string turn_keys()
{
    mm_string keys;
    // The order of the actions is the order of the keys in the tooltip.
    for (const char* action : {"action_editor_rotate_x", "action_editor_rotate_y", "action_editor_rotate_z"})
    {
        const c_input_action* found = input_get_bindings().find_by_name(mm_string(action));
        if (!keys.empty())
            keys = keys.concat_c_string("/");
        // An action that is not found still takes its place as "?", so the other keys keep their
        // positions, as in "j/?/l".
        keys = keys.concat(found != nullptr ? found->get_binding_text() : mm_string("?"));
    }
    return keys;
}
} // namespace

vehicle_editor_port_verdict vehicle_editor_describe_port_verdict(const c_game_state_vehicle_editor& editor,
                                                                 const c_scene_vehicle_component_base& hovered,
                                                                 const port_face& end)
{
    vehicle_editor_port_verdict verdict;
    // With several entries in the list there is no single piece the sentence could be about.
    if (editor.mode != mode_build || editor.placement_list.size() != 1)
        return verdict;
    const vehicle_editor_placement_entry& entry = editor.placement_list.get(0);
    // `end` is in the axes of hovered.body, so cells of another body could not be compared with
    // it.
    if (entry.definition == nullptr || entry.address.body != hovered.body)
        return verdict;
    const component_definition& piece = *entry.definition;
    const microprocessor_definition* design = editor.microcontroller_definition.get();
    const bool microcontroller = design != nullptr && component_definition_is_microprocessor(piece);
    const mm_mat3_s32 r = editor.placement.placed_rotation();
    // For an end on (4, 1, 0) looking along (0, 0, 1) this is (4, 1, 1), the cell the piece must
    // cover.
    const mm_vec3_s32 beyond = add(end.cell, end.direction);

    // Only a piece that takes the cell the end looks into has a word to say about it.
    bool takes = false;
    for (const component_voxel_definition& cell : microcontroller ? design->voxels : piece.voxels)
        takes = takes || math_vec3_s32_equal(add(entry.address.voxel_position,
                                                 math_mat3_s32_mul_vec3_s32(r, cell.position)),
                                             beyond);
    if (!takes)
        return verdict;

    vehicle_editor_port_marks marks;
    // Passing null for a piece that is no microcontroller keeps the editor's current design out of
    // its marks.
    vehicle_editor_collect_port_marks(editor, entry.address, piece, microcontroller ? design : nullptr, marks);
    bool has_kind = false;
    for (const vehicle_editor_port_marks::mark& m : marks.ends)
    {
        if (m.face.kind != end.kind)
            continue;
        // Set for an end of this kind anywhere on the piece, whichever way it looks; it later
        // separates "faces away" from "blocks".
        has_kind = true;
        const mm_vec3_s32 d = math_mat3_s32_mul_vec3_s32(r, m.face.direction);
        // The joined state alone is not enough, since this end may be joined to some other
        // neighbour. It must also sit on `beyond` and look straight back at the hovered end. Marks
        // keep the piece's own axes, hence the turn by `r`.
        if (m.state == port_face_joined &&
            math_vec3_s32_equal(add(entry.address.voxel_position, math_mat3_s32_mul_vec3_s32(r, m.face.cell)),
                                beyond) &&
            d.x == -end.direction.x && d.y == -end.direction.y && d.z == -end.direction.z)
            verdict.joins = true;
    }
    mm_string name;
    hovered.get_display_name(name);
    const mm_string theirs = name.concat_c_string("'s ").concat_c_string(end_noun(hovered.get_component_type(), end.kind));
    // Joining wins over the rest. Turning is suggested only when the piece has an end of the right
    // kind to bring round; otherwise it can only block.
    if (verdict.joins)
        verdict.text = mm_string("joins ").concat(theirs);
    else if (has_kind)
        verdict.text = mm_string(end_noun(piece.type, end.kind))
                           .concat_c_string(" faces away: turn with ")
                           .concat(turn_keys());
    else
        verdict.text = mm_string("blocks ").concat(theirs);
    return verdict;
}
