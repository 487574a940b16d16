/*
 * Carries out the edits made in the property rows and reads back their current choices. Each
 * function gets the editor as an untyped pointer, finds the definition or the selected entry in it
 * and works on that. Entries are looked up afresh on every call, so no pointer to one is kept
 * between calls, and an index outside its list turns the call into nothing. Some edits reach
 * further than their field: a new type requests a panel rebuild, a surface shape rebuilds
 * geometry, and the light's angle also changes the camera.
 */
#include "game/editors/component/component_editor_setters.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <memory>
#include <string>
#include <string_view>

namespace component_editor_setters
{
namespace
{

// The cast is unchecked, so a row must be registered with the address of the editor itself as its
// user value.
c_application_state_component_editor& editor(void* user)
{
    return *static_cast<c_application_state_component_editor*>(user);
}

// Shifting a 32-bit value by 32 or more is undefined in C++, so such bits are ignored. Bit 3
// switched on in 0 gives 8; switched off again it gives 0, with other bits untouched.
void apply_bit(uint32_t& word, uint32_t bit, bool on)
{
    if (bit >= 32)
        return;
    if (on)
        word |= 1u << bit;
    else
        word &= ~(1u << bit);
}

template <typename T>
T* entry_at(mm_queue<T>& list, int32_t index)
{
    return index >= 0 && uint32_t(index) < list.size() ? list.at(uint32_t(index)) : nullptr;
}

// In this kind of list an element is itself a pointer to the entry, hence the extra dereference.
// Overloading lets the lookups below ignore which kind a list is.
template <typename T>
T* entry_at(mm_queue_owned<T>& list, int32_t index)
{
    return index >= 0 && uint32_t(index) < list.size() ? *list.at(uint32_t(index)) : nullptr;
}

component_voxel_definition* voxel(void* user)
{
    return entry_at(editor(user).definition.voxels, editor(user).selected_voxel);
}

// The same selected index serves both lists, so surface_list decides which surface it means.
component_surface_definition* surface(void* user)
{
    c_application_state_component_editor& e = editor(user);
    if (e.surface_list == 0)
        return entry_at(e.definition.surfaces, e.selected_surface);
    if (e.surface_list == 1)
        return entry_at(e.definition.buoyancy_surfaces, e.selected_surface);
    return nullptr;
}

component_logic_node_definition* node(void* user)
{
    return entry_at(editor(user).definition.logic_nodes, editor(user).selected_logic_node);
}

component_coupling_definition* coupling(void* user)
{
    return entry_at(editor(user).definition.couplings, editor(user).selected_coupling);
}

// Column by column, as the voxel's matrix is stored.
void turn_voxel(void* user, uint32_t axis, int32_t button)
{
    component_voxel_definition* v = voxel(user);
    if (v == nullptr)
        return;
    // Button 0 gives n = 1 and button 1 gives n = -1, opposite quarter turns, so one press undoes
    // the other.
    const int32_t n = 1 - 2 * button;
    const int32_t c = math_quarter_turn_cos(n);
    const int32_t s = math_quarter_turn_sin(n);
    mm_mat3_s32 r;
    // Read three numbers at a time as columns. With cosine 0 and sine 1 the second column is (0,
    // 0, 1), so y goes to z while x stays.
    if (axis == 0)
        r = {{1, 0, 0, 0, c, s, 0, -s, c}};
    else if (axis == 1)
        r = {{c, 0, -s, 0, 1, 0, s, 0, c}};
    else
        r = {{c, s, 0, -s, c, 0, 0, 0, 1}};
    // The new turn is the second factor; swapping the factors would turn about different axes once
    // the voxel is already rotated. Integer entries keep repeated turns free of rounding.
    v->physics_shape_rotation = math_mat3_s32_mul(v->physics_shape_rotation, r);
}

// Reads the file into a record of its own, loading nothing it names, only to see that it is
// a definition; the name is the file's.
bool definition_file_name(void* user, const mm_string& path, mm_string& name)
{
    mm_file_system* files = editor(user).files;
    if (files == nullptr)
        return false;
    mm_xml_archive archive(false);
    if (!archive.load(*files, mm_file_path(mm_file_root_rom, path)))
        return false;
    mm_xml_node* element = archive.child_element(&archive, "definition");
    if (element == nullptr)
        return false;
    // The probe is freed on return, so the definition being edited is not touched by the reading.
    auto probe = std::make_unique<component_definition>();
    probe->serialise_xml(archive, element);
    const std::string_view text(path.c_str(), path.length);
    // Both slash kinds count. For "parts/door.xml" the slash is at 5, start is 6 and the dot is at
    // 10, which leaves "door".
    const std::size_t slash = text.find_last_of("/\\");
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = text.rfind('.');
    // A dot before start belongs to a folder, as in "a.b/door", and does not end the name.
    const std::size_t end = dot == std::string_view::npos || dot < start ? text.size() : dot;
    // A path ending in a slash, or a name such as ".xml", leaves nothing to store.
    if (end == start)
        return false;
    // The part taken from the path has no terminating zero, so it is copied into a std::string
    // before c_str is used.
    name = mm_string(std::string(text.substr(start, end - start)).c_str());
    return true;
}

} // namespace

// On failure the previous child name stays, because the name is written only after every check has
// passed.
void set_child_component(void* user, const mm_string& path)
{
    mm_string name;
    if (definition_file_name(user, path, name))
        editor(user).definition.child_name = name;
}

void set_extender_component(void* user, const mm_string& path)
{
    mm_string name;
    if (definition_file_name(user, path, name))
        editor(user).definition.extender_name = name;
}

// An entry of 60 is stored as about 1.047 radians; 5 would be 0.087 and becomes 0.1, and 120
// becomes 1.5707964.
void set_light_fov(void* user, float degrees)
{
    float radians = degrees * 0.0174532924f;
    radians = radians < 0.1f ? 0.1f : (radians > 1.5707964f ? 1.5707964f : radians);
    editor(user).definition.light_fov = radians;
    editor(user).camera.field_of_view = radians;
}

// Only requests the rebuild, since filling the panel clears its rows, including the type row in
// use. Fields of the former type keep their values.
void set_type(void* user, int32_t value)
{
    editor(user).definition.type = value;
    editor(user).rebuild_panel = 1;
}

// The opposite bit is cleared only when switching on: with bit 7 set, ticking bit 6 turns 128 into
// 64. Switching either off leaves the other alone.
void set_definition_flag(void* user, uint32_t bit, bool on)
{
    uint32_t& flags = editor(user).definition.flags;
    if (on && bit == 6)
        flags &= ~component_definition::flag_multibody_child;
    if (on && bit == 7)
        flags &= ~component_definition::flag_multibody_parent;
    apply_bit(flags, bit, on);
}

void set_plain_flag(void* user, uint32_t bit, bool on)
{
    apply_bit(editor(user).definition.flags, bit, on);
}

void set_voxel_flag(void* user, uint32_t bit, bool on)
{
    if (component_voxel_definition* v = voxel(user))
        apply_bit(v->flags, bit, on);
}

void set_voxel_pipe(void* user, uint32_t bit, bool on)
{
    if (component_voxel_definition* v = voxel(user))
        apply_bit(v->buoy_pipes, bit, on);
}

// Without a selected voxel *out is left as it was, so the caller must give it a value beforehand.
// The other entry getters behave the same way.
void get_voxel_shape(void* user, int32_t* out)
{
    if (component_voxel_definition* v = voxel(user))
        *out = v->physics_shape;
}

void set_voxel_shape(void* user, int32_t value)
{
    if (component_voxel_definition* v = voxel(user))
        v->physics_shape = value;
}

void turn_voxel_x(void* user, int32_t button) { turn_voxel(user, 0, button); }
void turn_voxel_y(void* user, int32_t button) { turn_voxel(user, 1, button); }
void turn_voxel_z(void* user, int32_t button) { turn_voxel(user, 2, button); }

void get_surface_shape(void* user, int32_t* out)
{
    if (component_surface_definition* s = surface(user))
        *out = s->shape;
}

// The shape is stored before build_geometry runs on the surface. The argument is true for the
// buoyancy list.
void set_surface_shape(void* user, int32_t value)
{
    if (component_surface_definition* s = surface(user))
    {
        s->shape = value;
        s->build_geometry(editor(user).surface_list == 1);
    }
}

void get_surface_rotation(void* user, int32_t* out)
{
    if (component_surface_definition* s = surface(user))
        *out = s->rotation;
}

void set_surface_rotation(void* user, int32_t value)
{
    if (component_surface_definition* s = surface(user))
        s->rotation = value;
}

void get_surface_transmission(void* user, int32_t* out)
{
    if (component_surface_definition* s = surface(user))
        *out = s->trans_type;
}

void set_surface_transmission(void* user, int32_t value)
{
    if (component_surface_definition* s = surface(user))
        s->trans_type = value;
}

void set_node_label(void* user, const mm_string& text)
{
    if (component_logic_node_definition* n = node(user))
        n->label = text;
}

void get_node_mode(void* user, int32_t* out)
{
    if (component_logic_node_definition* n = node(user))
        *out = n->mode;
}

void set_node_mode(void* user, int32_t value)
{
    if (component_logic_node_definition* n = node(user))
        n->mode = value;
}

void get_node_type(void* user, int32_t* out)
{
    if (component_logic_node_definition* n = node(user))
        *out = n->type;
}

void set_node_type(void* user, int32_t value)
{
    if (component_logic_node_definition* n = node(user))
        n->type = value;
}

void get_node_orientation(void* user, int32_t* out)
{
    if (component_logic_node_definition* n = node(user))
        *out = n->orientation;
}

void set_node_orientation(void* user, int32_t value)
{
    if (component_logic_node_definition* n = node(user))
        n->orientation = value;
}

// Lower case makes "Hose" and "hose" the same stored type.
void set_coupling_type(void* user, const mm_string& text)
{
    if (component_coupling_definition* c = coupling(user))
        c->coupling_type = text.to_lower();
}

void set_coupling_name(void* user, const mm_string& text)
{
    if (component_coupling_definition* c = coupling(user))
        c->coupling_name = text.to_lower();
}

void get_coupling_gender(void* user, int32_t* out)
{
    if (component_coupling_definition* c = coupling(user))
        *out = int32_t(c->coupling_gender);
}

// The field is unsigned while the row works with int32_t, hence the casts here and in the getter.
void set_coupling_gender(void* user, int32_t value)
{
    if (component_coupling_definition* c = coupling(user))
        c->coupling_gender = uint32_t(value);
}

void get_coupling_alignment(void* user, int32_t* out)
{
    if (component_coupling_definition* c = coupling(user))
        *out = c->alignment;
}

void set_coupling_alignment(void* user, int32_t value)
{
    if (component_coupling_definition* c = coupling(user))
        c->alignment = value;
}

void set_coupling_alignment_required(void* user, bool on)
{
    if (component_coupling_definition* c = coupling(user))
        c->alignment_required = on;
}

void set_coupling_bipolar(void* user, bool on)
{
    if (component_coupling_definition* c = coupling(user))
        c->allow_bipolar_alignment = on;
}

} // namespace component_editor_setters
