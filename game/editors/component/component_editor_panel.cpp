/*
 * Builds the rows of the component editor's property panel one page at a time: the whole
 * definition, or a single voxel, surface, logic node or coupling of it. fill_property_panel drops
 * the old rows, stores which entry is selected, calls the matching page function and then has the
 * layout redone. Each row is given functions from component_editor_setters with the editor as
 * their user value. On the entry pages those functions look the entry up again through the
 * selected index, so that index has to be stored before a row is used.
 */
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/component/component_editor_setters.h"
#include "game/editors/component/component_editor_type_rows.h"

#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <cstdint>

namespace
{
namespace set = component_editor_setters;
using editor_t = c_application_state_component_editor;
using component_editor_rows::add_labels;
using component_editor_rows::add_options;
using component_editor_rows::option;

// The names carry no value of their own, so the position in the array is the stored physics_shape:
// "box" is 0, "wedge 2a" 4, "pyramid 2a" 10 and "inv pyramid 4x4d" 41. Inserting or reordering a
// name would change what the numbers in existing definitions mean.
const char* const physics_shapes[] = {
    "box", "wedge", "pyramid", "inv pyramid", "wedge 2a", "wedge 2b", "wedge 4a", "wedge 4b", "wedge 4c",
    "wedge 4d", "pyramid 2a", "pyramid 2b", "pyramid 4a", "pyramid 4b", "pyramid 4c", "pyramid 4d",
    "pyramid 2x2a", "pyramid 2x2b", "pyramid 2x4a", "pyramid 2x4b", "pyramid 2x4c", "pyramid 2x4d",
    "pyramid 4x4a", "pyramid 4x4b", "pyramid 4x4c", "pyramid 4x4d", "inv pyramid 2a", "inv pyramid 2b",
    "inv pyramid 4a", "inv pyramid 4b", "inv pyramid 4c", "inv pyramid 4d", "inv pyramid 2x2a",
    "inv pyramid 2x2b", "inv pyramid 2x4a", "inv pyramid 2x4b", "inv pyramid 2x4c", "inv pyramid 2x4d",
    "inv pyramid 4x4a", "inv pyramid 4x4b", "inv pyramid 4x4c", "inv pyramid 4x4d",
};

// Position is the stored shape here as well: "none" is 0, "square" 1, "triangle 2a" 9 and
// "diagonal square 2a" 21. The numbering is separate from physics_shapes, so a number from one
// list has no meaning in the other.
const char* const surface_shapes[] = {
    "none", "square", "triangle", "transmission", "static", "weight", "diagonal square", "diagonal triangle",
    "diagonal inv_triangle", "triangle 2a", "triangle 2b", "triangle 2a alt", "triangle 2b alt", "triangle 4a",
    "triangle 4b", "triangle 4c", "triangle 4d", "triangle 4a alt", "triangle 4b alt", "triangle 4c alt",
    "triangle 4d alt", "diagonal square 2a", "diagonal square 2b", "diagonal square 4a", "diagonal square 4b",
    "diagonal square 4c", "diagonal square 4d", "diagonal triangle 2a", "diagonal triangle 2b",
    "diagonal triangle 4a", "diagonal triangle 4b", "diagonal triangle 4c", "diagonal triangle 4d",
    "diagonal triangle 2x2a", "diagonal triangle 2x2b", "diagonal triangle 2x4a", "diagonal triangle 2x4b",
    "diagonal triangle 2x4c", "diagonal triangle 2x4d", "diagonal triangle 2x4a alt", "diagonal triangle 2x4b alt",
    "diagonal triangle 2x4c alt", "diagonal triangle 2x4d alt", "diagonal triangle 4x4a", "diagonal triangle 4x4b",
    "diagonal triangle 4x4c", "diagonal triangle 4x4d", "diagonal inv_triangle 2a", "diagonal inv_triangle 2b",
    "diagonal inv_triangle 4a", "diagonal inv_triangle 4b", "diagonal inv_triangle 4c", "diagonal inv_triangle 4d",
    "diagonal inv_triangle 2x2a", "diagonal inv_triangle 2x2b", "diagonal inv_triangle 2x4a",
    "diagonal inv_triangle 2x4b", "diagonal inv_triangle 2x4c", "diagonal inv_triangle 2x4d",
    "diagonal inv_triangle 2x4a alt", "diagonal inv_triangle 2x4b alt", "diagonal inv_triangle 2x4c alt",
    "diagonal inv_triangle 2x4d alt", "diagonal inv_triangle 4x4a", "diagonal inv_triangle 4x4b",
    "diagonal inv_triangle 4x4c", "diagonal inv_triangle 4x4d",
};

// Indexed by the stored category, from "blocks" at 0 to "windows" at 15; a new category belongs at
// the end.
const char* const categories[] = {
    "blocks", "vehicle control", "mechanics", "propulsion", "specialist", "logic", "displays", "sensors",
    "decorative", "fluid", "electric", "jet engines", "weapons", "modular engines", "industry", "windows",
};

// In the order the buttons step through, which is not value order.
const option component_types[] = {
    {0, "block"}, {1, "seat"}, {2, "force emitter"}, {3, "buoyancy"}, {4, "wheel"}, {41, "wheel (advanced)"},
    {5, "engine"}, {6, "transmission"}, {7, "multibody"}, {8, "button"}, {9, "basic"}, {10, "light"},
    {11, "dynamic light"}, {12, "basic_dynamic"}, {13, "door"}, {14, "gyro"},
    {15, "multibody torque joint (deprecated)"}, {16, "logic gate"}, {17, "connector"}, {18, "rudder"},
    {19, "ladder"}, {20, "winch"}, {21, "indicator"}, {22, "handle"}, {23, "spawner(deprecated)"}, {24, "water"},
    {25, "pump"}, {26, "fire"}, {27, "magall"}, {28, "sign"}, {29, "door dock"}, {30, "door custom"},
    {31, "electric"}, {32, "inventory"}, {33, "torque"}, {34, "jet engine"}, {35, "parachute"}, {36, "train"},
    {37, "microprocessor"}, {38, "composite"}, {39, "heater"}, {40, "ski"}, {42, "camera"}, {43, "monitor"},
    {44, "weapon"}, {45, "radio rx"}, {46, "no sleep"}, {47, "solid rocket"}, {48, "rope hook"},
    {49, "flare launcher"}, {50, "door manual"}, {51, "door manual sliding"}, {52, "modular engine"},
    {53, "steam"}, {54, "nuclear"}, {55, "friction"}, {56, "radar"}, {57, "sonar"}, {58, "tool"}, {59, "oil rig"},
};

// Half the value, rounded down, gives the axis and an odd value means the negative side: 3 is axis
// 1, negative, so "y-". Logic node orientation and coupling alignment both use this numbering.
const option faces[] = {{0, "x+"}, {1, "x-"}, {2, "y+"}, {3, "y-"}, {4, "z+"}, {5, "z-"}};

mm_string text(const char* s)
{
    return mm_string(s);
}

// Rows appear in the order they are added here. Most are bound to a field's address in
// e.definition and paired with a setter that stores into the same field, so the two must name the
// same member.
void definition_page(editor_t& e)
{
    c_properties_element_container& p = e.properties;
    component_definition& d = e.definition;
    p.add_string(text("name"), &d.name, &set::set_text<&component_definition::name>, &e);
    add_labels(*p.add_mode(text("category"), &set::get_choice<&component_definition::category>,
                           &set::set_choice<&component_definition::category>, &e),
               categories);
    // Type has a setter of its own instead of set_choice, because the rows added further down
    // depend on it and the panel must be rebuilt after a change.
    add_options(*p.add_mode(text("type"), &set::get_choice<&component_definition::type>, &set::set_type, &e),
                component_types);
    p.add_f32(text("mass"), &d.mass, &set::set_plain<&component_definition::mass>, &e);
    p.add_u32(text("value"), &d.value, &set::set_plain_u32<&component_definition::value>, &e);
    const struct
    {
        const char* label;
        // A bit number, not a mask: 11 stands for 1 << 11, which is 2048.
        uint32_t bit;
    } flags[] = {
        {"is static", 11},          {"is deprecated", 29},       {"separate physics", 0},
        {"multibody parent", 6},    {"multibody child", 7},      {"draggable in x-axis", 3},
        {"draggable in y-axis", 4}, {"draggable in z-axis", 5},  {"bounding box physics", 10},
        {"renameable by player", 13},
    };
    // One setter serves the whole table. It treats bits 6 and 7 as exclusive, so ticking
    // "multibody parent" also changes the word behind the "multibody child" row.
    for (const auto& f : flags)
        p.add_flag(text(f.label), &d.flags, f.bit, &set::set_definition_flag, &e);
    // The row is given the address of x alone, while its setter receives the three numbers
    // together and replaces the whole vector.
    p.add_xyz(text("bounding box physics min"), &d.bb_physics_min.x,
              &set::set_triple<&component_definition::bb_physics_min>, &e);
    p.add_xyz(text("bounding box physics max"), &d.bb_physics_max.x,
              &set::set_triple<&component_definition::bb_physics_max>, &e);
    p.add_xyz_s32(text("compartment sample pos"), &d.compartment_sample_pos.x,
                  &set::set_triple_s32<&component_definition::compartment_sample_pos>, &e);
    // Reads the type as it is at this moment, which places the type's own rows between the general
    // rows and the mesh files.
    component_editor_rows::add_type_rows(e);

    // The mesh rows store the chosen text unchanged, unlike the child and extender rows, whose
    // setters cut a path down to a bare name.
    p.add_file(text("mesh static"), &d.mesh_data_name, &set::set_text<&component_definition::mesh_data_name>, &e);
    p.add_file(text("mesh dynamic 0"), &d.mesh_0_name, &set::set_text<&component_definition::mesh_0_name>, &e);
    p.add_file(text("mesh dynamic 1"), &d.mesh_1_name, &set::set_text<&component_definition::mesh_1_name>, &e);
    p.add_file(text("mesh dynamic 2"), &d.mesh_2_name, &set::set_text<&component_definition::mesh_2_name>, &e);
    p.add_file(text("mesh editor only"), &d.mesh_editor_only_name,
               &set::set_text<&component_definition::mesh_editor_only_name>, &e);
}

// Flag rows are bound to the words of v, while the shape and the turns reach the voxel through
// selected_voxel. Both must mean the same voxel, so the caller stores the index first.
void voxel_page(editor_t& e, component_voxel_definition& v)
{
    c_properties_element_container& p = e.properties;
    p.add_flag(text("Physics Voxel"), &v.flags, 0, &set::set_voxel_flag, &e);
    p.add_flag(text("Clickable Always Voxel"), &v.flags, 1, &set::set_voxel_flag, &e);
    p.add_flag(text("Clickable in Editor Voxel"), &v.flags, 2, &set::set_voxel_flag, &e);
    add_labels(*p.add_mode(text("physics shape"), &set::get_voxel_shape, &set::set_voxel_shape, &e), physics_shapes);
    // These rows show no value: each press multiplies a quarter turn into the voxel's matrix, and
    // there is no angle kept that could be displayed.
    p.add_prev_next(text("physics x rotation"), text("-90"), text("+90"), &set::turn_voxel_x, &e);
    p.add_prev_next(text("physics y rotation"), text("-90"), text("+90"), &set::turn_voxel_y, &e);
    p.add_prev_next(text("physics z rotation"), text("-90"), text("+90"), &set::turn_voxel_z, &e);
    // The position is the bit in buoy_pipes, with the negative sides in bits 0 to 2 and the
    // positive ones in 3 to 5. "+Y" is therefore bit 4, mask 16.
    const char* const pipes[] = {"Bouyancy Pipe -X", "Bouyancy Pipe -Y", "Bouyancy Pipe -Z",
                                 "Bouyancy Pipe +X", "Bouyancy Pipe +Y", "Bouyancy Pipe +Z"};
    for (uint32_t bit = 0; bit < 6; ++bit)
        p.add_flag(text(pipes[bit]), &v.buoy_pipes, bit, &set::set_voxel_pipe, &e);
}

// Takes no surface, since its rows work only through getters and setters that find the current one
// by surface_list and selected_surface.
void surface_page(editor_t& e)
{
    c_properties_element_container& p = e.properties;
    add_labels(*p.add_mode(text("shape"), &set::get_surface_shape, &set::set_surface_shape, &e), surface_shapes);
    add_options(*p.add_mode(text("rotation"), &set::get_surface_rotation, &set::set_surface_rotation, &e),
                {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}});
    add_options(*p.add_mode(text("transmission"), &set::get_surface_transmission, &set::set_surface_transmission, &e),
                {{0, "none"}, {1, "torque"}, {2, "water"}, {3, "electric"}});
}

void logic_node_page(editor_t& e, component_logic_node_definition& n)
{
    c_properties_element_container& p = e.properties;
    p.add_string(text("label"), &n.label, &set::set_node_label, &e);
    // Listed with input first although its value is 1; the explicit values keep the stored number
    // independent of the order shown.
    add_options(*p.add_mode(text("mode"), &set::get_node_mode, &set::set_node_mode, &e),
                {{1, "input"}, {0, "output"}});
    add_options(*p.add_mode(text("variable type"), &set::get_node_type, &set::set_node_type, &e),
                {{0, "bool"},
                 {1, "float"},
                 {2, "torque"},
                 {3, "water"},
                 {4, "electric"},
                 {5, "composite"},
                 {6, "video"},
                 {7, "audio"},
                 {8, "rope"}});
    add_options(*p.add_mode(text("orientation"), &set::get_node_orientation, &set::set_node_orientation, &e), faces);
}

// The text and bool rows are bound to c itself, the choices go through selected_coupling. The text
// setters store lower case, so the stored text can differ from what was typed.
void coupling_page(editor_t& e, component_coupling_definition& c)
{
    c_properties_element_container& p = e.properties;
    p.add_string(text("type"), &c.coupling_type, &set::set_coupling_type, &e);
    p.add_string(text("name"), &c.coupling_name, &set::set_coupling_name, &e);
    add_options(*p.add_mode(text("gender"), &set::get_coupling_gender, &set::set_coupling_gender, &e),
                {{0, "any"}, {1, "male"}, {2, "female"}});
    p.add_bool(text("alignment required"), &c.alignment_required, &set::set_coupling_alignment_required, &e);
    p.add_bool(text("allow bipolar alignment"), &c.allow_bipolar_alignment, &set::set_coupling_bipolar, &e);
    add_options(*p.add_mode(text("rotation"), &set::get_coupling_alignment, &set::set_coupling_alignment, &e), faces);
}

// Gives null for an index outside the list. The sign is tested first, so -1 is refused before the
// cast would make it 4294967295.
template <typename T>
T* entry(mm_queue<T>& list, int32_t index)
{
    return index >= 0 && uint32_t(index) < list.size() ? list.at(uint32_t(index)) : nullptr;
}

} // namespace

// Kind 0 is the definition, for which index is ignored; 1 is a voxel, 2 a surface, 3 a logic node
// and 4 a coupling. Other kinds leave the panel empty.
void c_application_state_component_editor::fill_property_panel(int32_t kind, int32_t index)
{
    // An existing panel is put back at the same y for every fill, whatever the page before left
    // there.
    if (properties.panel != nullptr)
        properties.panel->y = -10;
    // The page functions only add rows, so without this the new page would follow the old one.
    properties.clear();
    panel_kind = kind;
    // The rows of an entry are bound to its own words, so a page is only built for an entry
    // that exists; the tools rebuild it when they change the list.
    if (kind == 0)
        definition_page(*this);
    else if (kind == 1)
    {
        // The index is stored even when it is out of range; the setters then find no voxel and do
        // nothing.
        selected_voxel = index;
        if (component_voxel_definition* v = entry(definition.voxels, index))
            voxel_page(*this, *v);
    }
    else if (kind == 2)
    {
        selected_surface = index;
        // Binds to one of the two lists without copying it.
        const auto& list = surface_list == 0 ? definition.surfaces : definition.buoyancy_surfaces;
        if (index >= 0 && uint32_t(index) < list.size())
            surface_page(*this);
    }
    else if (kind == 3)
    {
        selected_logic_node = index;
        if (component_logic_node_definition* n = entry(definition.logic_nodes, index))
            logic_node_page(*this, *n);
    }
    else if (kind == 4)
    {
        selected_coupling = index;
        if (component_coupling_definition* c = entry(definition.couplings, index))
            coupling_page(*this, *c);
    }
    // Runs after the last row is added, and also when no page was built, so an emptied panel is
    // laid out too.
    ui.layout_and_init();
}
