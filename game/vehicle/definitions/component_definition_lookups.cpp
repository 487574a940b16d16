/*
 * Answers questions about a loaded component definition: which logic node or coupling fits given
 * criteria, which axes are mirrored, and how far the voxels reach. The searches return a pointer
 * to an element of the definition's own lists, or nullptr when nothing fits, so a result is tied
 * to the life of those lists. Logic node searches read mirror_flags through get_mirror_signs. The
 * voxel bounds are stored values that must be recomputed after the voxel list changes, as
 * add_voxel does.
 */
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/surface_mirror.h"

const component_logic_node_definition* component_definition::find_logic_node(int32_t n, int32_t mode, int32_t type,
                                                                             bool check_direction,
                                                                             int32_t direction) const
{
    // For some types the mode takes no part in the match; the index class decides which, so the
    // scan below and the grouped lookup follow the same rule.
    const bool match_mode = component_logic_node_index::matches_mode(type);
    const bool match_direction = check_direction && (type == 2 || type == 3);
    const mm_vec3_s32 signs = get_mirror_signs();
    // The index serves only while it covers the present number of nodes; otherwise the full scan
    // below gives the answer.
    if (logic_node_index.covers(logic_nodes.size()))
    {
        if (!match_direction)
            return find_logic_node_any_direction(n, mode, type);
        // Counts matches passed over, so n is zero-based: n = 1 skips one match and returns the
        // second. A negative n, or one past the last match, ends in nullptr.
        int32_t skipped = 0;
        for (const uint16_t at : logic_node_index.group(type, mode))
        {
            const component_logic_node_definition* node = logic_nodes.at(at);
            if (mirror_face_index(node->orientation, signs) != direction)
                continue;
            if (skipped == n)
                return node;
            ++skipped;
        }
        return nullptr;
    }
    int32_t skipped = 0;
    for (const component_logic_node_definition& node : logic_nodes)
    {
        if (node.type != type || (match_mode && node.mode != mode))
            continue;
        if (match_direction)
        {
            if (mirror_face_index(node.orientation, signs) != direction)
                continue;
        }
        if (skipped == n)
            return &node;
        ++skipped;
    }
    return nullptr;
}

const component_logic_node_definition* component_definition::find_logic_node_facing(int32_t, int32_t mode,
                                                                                   int32_t type,
                                                                                   int32_t direction) const
{
    // Asks for match 0, the first node facing that way. For types other than 2 and 3 the direction
    // is not tested.
    return find_logic_node(0, mode, type, true, direction);
}

const component_coupling_definition* component_definition::find_coupling(const mm_string& coupling_type,
                                                                         const mm_string& coupling_name,
                                                                         int32_t gender) const
{
    // Views are built with the stored length, so no terminator is searched for.
    return find_coupling(std::string_view(coupling_type.c_str(), coupling_type.length),
                         std::string_view(coupling_name.c_str(), coupling_name.length), gender);
}

const component_coupling_definition* component_definition::find_coupling(std::string_view coupling_type,
                                                                         std::string_view coupling_name,
                                                                         int32_t gender) const
{
    const auto same = [](const mm_string& text, std::string_view other) {
        return std::string_view(text.c_str(), text.length) == other;
    };
    // Gender and name first: they tell a definition's couplings apart sooner than the type,
    // which most of them share.
    for (const component_coupling_definition& coupling : couplings)
    {
        if (int32_t(coupling.coupling_gender) == gender && same(coupling.coupling_name, coupling_name) &&
            same(coupling.coupling_type, coupling_type))
            return &coupling;
    }
    return nullptr;
}

mm_vec3_s32 mirror_signs_from_flags(uint8_t flags)
{
    // Bits 0, 1 and 2 stand for x, y and z: flags 5 gives {-1, 1, -1}. Higher bits are ignored.
    return {flags & 1u ? -1 : 1, flags & 2u ? -1 : 1, flags & 4u ? -1 : 1};
}

mm_vec3_s32 component_definition::get_mirror_signs() const
{
    return mirror_signs_from_flags(mirror_flags);
}

void component_definition::update_voxel_bounds()
{
    // Starting from zero keeps the origin inside the bounds: voxels at x 2 and 5 give 0 to 5, and
    // an empty list gives zeros.
    voxel_min = voxel_max = voxel_physics_min = voxel_physics_max = {};
    for (const component_voxel_definition& voxel : voxels)
    {
        math_vec3_s32_min(voxel_min, voxel_min, voxel.position);
        math_vec3_s32_max(voxel_max, voxel_max, voxel.position);
        if (voxel.flags & component_voxel_definition::flag_physics)
        {
            math_vec3_s32_min(voxel_physics_min, voxel_physics_min, voxel.position);
            math_vec3_s32_max(voxel_physics_max, voxel_physics_max, voxel.position);
        }
    }
}

void component_definition::add_voxel()
{
    component_voxel_definition* voxel = voxels.emplace_back();
    voxel->flags = component_voxel_definition::flag_physics;
    update_voxel_bounds();
}

bool component_definition_is_microprocessor(const component_definition& definition)
{
    // Decided by file name, not by type. The string is built once, on the first call.
    static const mm_string microprocessor("microprocessor");
    return definition.file_name.equals(microprocessor);
}
