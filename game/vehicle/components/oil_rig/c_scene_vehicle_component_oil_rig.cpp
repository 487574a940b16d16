/*
 * Connects a drilling rig part to the vehicle framework: it finds the ports in the definition,
 * publishes them, saves and loads the part, binds its sounds and frees its joints. The kind read
 * from the definition decides little here: a swivel gets a coupling and a storage rack gets a
 * property row, while the remaining steps are the same for each kind. Ports and couplings are
 * handed out as pointers to members, so the block has to stay in place while those lists are in
 * use. Sounds are bound on attach and unbound on detach or destruction, whereas joints need the
 * physics scene and go through their own call.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"

#include <algorithm>

namespace
{

constexpr uint32_t text_spawn_drill_rod = 2381;
// The order has to match the sounds array in attach_runtime, which pairs name i with loop i;
// swapping two names would make the wrong loop play.
const char* const sound_names[] = {"grab", "slider", "connect", "drill_spin", "drill_grind", "strike"};

// An XML element holds a fluid volume when it carries the volume's keys; a port's element
// never does.
bool holds_volume(const mm_xml_node* element)
{
    return element != nullptr &&
           (element->first_attribute("temp") != nullptr || element->first_attribute("vol_total") != nullptr);
}

// The volume kept under a second element of the port's name. A port's element left empty
// is not written, so a lone element is the volume when it carries the volume's keys.
void read_second_volume_xml(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                            const char* key, fluid_volume& volume)
{
    // There is no XML archive when the document has another format, and the volume then keeps its
    // values.
    mm_xml_archive* archive = document.xml_archive();
    if (archive == nullptr || node == nullptr)
        return;
    mm_xml_node* first = archive->child_element(node, key);
    if (first == nullptr)
        return;
    mm_xml_node* second = first->next_sibling(key);
    // Two elements of the name: the second is the volume. One element with "temp" or "vol_total":
    // that one is the volume. One element with neither: it belongs to the port, and the volume is
    // left as it was.
    mm_xml_node* element = second != nullptr ? second : holds_volume(first) ? first : nullptr;
    if (element != nullptr)
        volume.serialise(context, document, element);
}

} // namespace

c_scene_vehicle_component_oil_rig::c_scene_vehicle_component_oil_rig()
{
    circulation.init();
    reservoir.init();
}

c_scene_vehicle_component_oil_rig::~c_scene_vehicle_component_oil_rig()
{
    // The string can outlive this block and points back at it, so its entries are cleared while
    // the block is still whole. Joints are not released here, because that takes the scene;
    // destroy_physics does it.
    forget_held_string();
    detach_runtime();
}

int32_t c_scene_vehicle_component_oil_rig::get_kind() const
{
    // Without a definition the result is 0, the same value as kind_grabber, so code that must tell
    // the two apart has to test the definition as well.
    return definition != nullptr ? definition->oil_component_type : 0;
}

// The index counts separately for each pairing of mode and type: the first on/off input, the first
// on/off output and the first number input are all 0. Both fluid ports are looked up among the
// inputs.
void c_scene_vehicle_component_oil_rig::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_on_off_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_on_off.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    output_on_off_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    output_float_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    fluid_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_fluid);
    input_torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    // Starting from an empty coupling drops whatever an earlier bind left, so a part that is not a
    // swivel ends up with no coupling definition.
    swivel_coupling = c_vehicle_component_coupling{};
    if (definition != nullptr && get_kind() == kind_swivel)
        swivel_coupling.definition = definition->find_coupling("oil_rig", "swivel", 2);
}

void c_scene_vehicle_component_oil_rig::register_slots()
{
    // Cleared first, so that registering again does not list a port twice. The lists store the
    // addresses of this block's own members.
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&input_on_off, &input_on_off_2, &output_on_off, &output_on_off_2,
                                                 &input_float,  &output_float,   &output_float_2};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
    slots.add_fluid_slot(&fluid, this);
    slots.add_fluid_slot(&fluid_2, this);
    slots.add_torque_slot(&input_torque, this);
}

void c_scene_vehicle_component_oil_rig::build_couplings()
{
    // The list stays empty for each kind but the swivel. It holds the address of swivel_coupling,
    // whose definition bind_logic_nodes fills in.
    couplings.clear();
    if (get_kind() == kind_swivel)
        couplings.push_back(&swivel_coupling);
}

void c_scene_vehicle_component_oil_rig::set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type,
                                                           bool connected)
{
    // The list is built afresh for each call and names only the two on/off inputs, both with an
    // empty text; the number, fluid and torque ports are not tracked here.
    component_required_ports ports;
    ports.add(input_on_off, "");
    ports.add(input_on_off_2, "");
    component_required_ports_set_connected(ports, x, y, z, node_type, connected);
}

void c_scene_vehicle_component_oil_rig::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_bool(node, "spawn_rod", spawn_rod, true);
    // Design data ends here. A document without runtime state carries no ports, volumes, anchor or
    // bore depth, and reading one leaves those members as they were.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
    serialise_logic_slot(context, document, node, "input_on_off_2", input_on_off_2);
    serialise_logic_slot(context, document, node, "output_on_off", output_on_off);
    serialise_logic_slot(context, document, node, "output_on_off_2", output_on_off_2);
    serialise_logic_slot(context, document, node, "input_float", input_float);
    serialise_logic_slot(context, document, node, "output_float", output_float);
    serialise_logic_slot(context, document, node, "output_float_2", output_float_2);
    serialise_fluid_slot(document, node, "fluid", fluid, true);
    serialise_fluid_slot(document, node, "fluid_2", fluid_2, true);
    serialise_torque_slot(document, node, "input_torque", input_torque);
    document.serialise_float(node, "slider_pos", slider_pos, 0.0f);
    document.serialise_float(node, "rps", rps, 0.0f);
    // Ports and volumes share the names "fluid" and "fluid_2". Only reading XML looks elements up
    // by name and would find the port's first, so writing, and formats other than XML, take the
    // plain path below.
    if (document.xml_archive() != nullptr && !document.writing)
    {
        // Reading XML the first element of a name is the port's: the volumes are the second.
        read_second_volume_xml(context, document, node, "fluid", circulation);
        read_second_volume_xml(context, document, node, "fluid_2", reservoir);
    }
    else
    {
        serialise_fluid_volume(context, document, node, "fluid", circulation, true);
        serialise_fluid_volume(context, document, node, "fluid_2", reservoir, true);
    }
    document.serialise_bool(node, "well_head_anchored", well_head_anchored, false);
    document.serialise_mat4_f64(node, "well_head_constraint_transform", well_head_constraint_transform,
                                math_mat4_f64_make_identity());
    document.serialise_float(node, "well_head_bore_depth", well_head_bore_depth, 0.0f);
    if (!document.writing)
    {
        // Numbers that are not numbers would drive the string and the bore without end.
        slider_pos = math_finite_or(slider_pos, 0.0f);
        // The finite test has to come before the clamp, because std::clamp hands a NaN straight
        // back. A stored 7 becomes 5, and a NaN becomes 0.
        rps = std::clamp(math_finite_or(rps, 0.0f), -5.0f, 5.0f);
        // std::max would likewise return a NaN given as its first argument, hence the inner test.
        // A stored depth of -3 becomes 0.
        well_head_bore_depth = std::max(math_finite_or(well_head_bore_depth, 0.0f), 0.0f);
    }
}

bool c_scene_vehicle_component_oil_rig::has_properties() const
{
    return get_kind() == kind_storage;
}

void c_scene_vehicle_component_oil_rig::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The checkbox receives the address of spawn_rod and so edits the member itself, which
    // serialise keeps with the design data.
    if (get_kind() == kind_storage)
        builder.add_checkbox(ctx, localisation_get_text(text_spawn_drill_rod), &spawn_rod);
}

void c_scene_vehicle_component_oil_rig::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    if (has_custom_name())
    {
        get_display_name(out);
        return;
    }
    // At detail 1 or below, a part without a custom name leaves the text as the caller passed it.
    if (detail <= 1)
        return;
    get_name_at(out, point);
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}

void c_scene_vehicle_component_oil_rig::attach_runtime(c_audio_positional_manager* pool)
{
    // Loops bound to an earlier pool are released before the new binding. This also clears
    // audio_manager, so the pool must be stored after it.
    detach_runtime();
    audio_manager = pool;
    // Write access creates the block of loops if it does not exist yet; from then on keeps_sounds
    // is true and detach_runtime has something to unbind.
    looped_sounds& loops = sounds_for_write();
    looped_sound_instance* const sounds[] = {&loops.grab_sound,       &loops.slider_sound,
                                             &loops.connect_sound,    &loops.drill_spin_sound,
                                             &loops.drill_grind_sound, &loops.strike_sound};
    // The bound 6 is the length of both sounds and sound_names. Without a definition each loop is
    // bound with a null effect.
    for (uint32_t i = 0; i < 6; ++i)
        sounds[i]->bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string(sound_names[i]))
                                                    : nullptr);
}

void c_scene_vehicle_component_oil_rig::detach_runtime()
{
    // Cleared ahead of the early return, so the pool is forgotten even when no loop was ever made.
    audio_manager = nullptr;
    // Unbinding a loop never made would change nothing.
    if (!keeps_sounds())
        return;
    looped_sounds& loops = sounds_for_write();
    looped_sound_instance* const sounds[] = {&loops.grab_sound,       &loops.slider_sound,
                                             &loops.connect_sound,    &loops.drill_spin_sound,
                                             &loops.drill_grind_sound, &loops.strike_sound};
    for (looped_sound_instance* sound : sounds)
        sound->unbind();
}

void c_scene_vehicle_component_oil_rig::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_oil_rig::destroy_physics(mm_physics_scene& scene)
{
    // Joints exist only on the host, so peers have nothing to destroy.
    if (!network_is_server())
        return;
    // Each joint goes back through the call for its own constraint type, so a pointer must never
    // be stored in another type's member.
    if (anchor_joint != nullptr)
        scene.destroy_constraint_fixed(anchor_joint);
    if (slider_joint != nullptr)
        scene.destroy_constraint_slider(slider_joint);
    if (swivel_joint != nullptr)
        scene.destroy_constraint_hinge(swivel_joint);
    if (hook_joint != nullptr)
        scene.destroy_constraint_ball_socket(hook_joint);
    // Nulling the pointers makes a second call harmless and keeps later code from using a
    // destroyed joint. Only the joints go: held_string and the string's entry for this part are
    // left alone.
    anchor_joint = nullptr;
    slider_joint = nullptr;
    swivel_joint = nullptr;
    hook_joint = nullptr;
}

void c_scene_vehicle_component_oil_rig::draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}
