/*
 * Turns a component definition into a live block object. A switch maps the definition's type
 * number to one concrete class, and the creating function then fills in the address, definition,
 * logic nodes, colours and ports in a fixed order. The two stages are separate so that a caller
 * can take the bare object and do the setup itself. Both hand sole ownership to the caller, and a
 * null result means that the type number has no class.
 */
#include "game/vehicle/framework/create_vehicle_component.h"

#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/components/c_scene_vehicle_component_basic.h"
#include "game/vehicle/components/c_scene_vehicle_component_basic_dynamic.h"
#include "game/vehicle/components/c_scene_vehicle_component_block.h"
#include "game/vehicle/components/c_scene_vehicle_component_buoyancy.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/components/c_scene_vehicle_component_fire.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/c_scene_vehicle_component_no_sleep.h"
#include "game/vehicle/components/parachute/c_scene_vehicle_component_parachute.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/c_scene_vehicle_component_transmission_line.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_custom.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/c_scene_vehicle_component_flare_launcher.h"
#include "game/vehicle/components/c_scene_vehicle_component_friction_block.h"
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"
#include "game/vehicle/components/c_scene_vehicle_component_heater.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light_dynamic.h"
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/components/c_scene_vehicle_component_pump.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/tool/c_scene_vehicle_component_tool.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"
#include "game/vehicle/definitions/component_definition.h"

// A failed allocation throws from make_unique and does not give null, so null has the single
// meaning of an unknown type. The result is held as a pointer to the base class, so deleting it
// relies on the base having a virtual destructor.
std::unique_ptr<c_scene_vehicle_component_base> construct_vehicle_component(int32_t type)
{
    // The numbers come from the definitions, so they must stay tied to their classes: renumbering
    // a case would build a different block from the same definition. A new kind needs its own case
    // here, or it ends in the default and gives null.
    switch (type)
    {
    // make_unique value-initialises the object, so a class without a constructor of its own starts
    // with its plain members at zero, not at leftover heap contents. A bare new without
    // parentheses would not promise that.
    case 0:
        return std::make_unique<c_scene_vehicle_component_block>();
    case 1:
        return std::make_unique<c_scene_vehicle_component_seat>();
    case 2:
        return std::make_unique<c_scene_vehicle_component_force_emitter>();
    case 3:
        return std::make_unique<c_scene_vehicle_component_buoyancy>();
    case 4:
        return std::make_unique<c_scene_vehicle_component_wheel>();
    case 5:
        return std::make_unique<c_scene_vehicle_component_engine>();
    case 6:
        return std::make_unique<c_scene_vehicle_component_transmission_line>();
    case 7:
        return std::make_unique<c_scene_vehicle_component_multibody>();
    case 8:
        return std::make_unique<c_scene_vehicle_component_button>();
    // Basic and basic_dynamic are separate kinds, 9 and 12, as light and light_dynamic are 10 and
    // 11. The type number alone decides between them; nothing else in the definition is looked at
    // here.
    case 9:
        return std::make_unique<c_scene_vehicle_component_basic>();
    case 10:
        return std::make_unique<c_scene_vehicle_component_light>();
    case 11:
        return std::make_unique<c_scene_vehicle_component_light_dynamic>();
    case 12:
        return std::make_unique<c_scene_vehicle_component_basic_dynamic>();
    // The door classes are spread over 13, 29, 30, 50 and 51, so a change meant for doors as a
    // group has to look at all five cases.
    case 13:
        return std::make_unique<c_scene_vehicle_component_door>();
    case 14:
        return std::make_unique<c_scene_vehicle_component_gyro>();
    // There is no case for 15, and the kinds after it keep their numbers instead of closing the
    // gap.
    case 16:
        return std::make_unique<c_scene_vehicle_component_logic_gate>();
    case 17:
        return std::make_unique<c_scene_vehicle_component_connector>();
    case 18:
        return std::make_unique<c_scene_vehicle_component_rudder>();
    case 19:
        return std::make_unique<c_scene_vehicle_component_ladder>();
    case 20:
        return std::make_unique<c_scene_vehicle_component_winch>();
    case 21:
        return std::make_unique<c_scene_vehicle_component_indicator>();
    case 22:
        return std::make_unique<c_scene_vehicle_component_handle>();
    // 23 is left out in the same way as 15: type 22 gives a handle, 23 gives null and 24 gives a
    // water block.
    case 24:
        return std::make_unique<c_scene_vehicle_component_water>();
    case 25:
        return std::make_unique<c_scene_vehicle_component_pump>();
    case 26:
        return std::make_unique<c_scene_vehicle_component_fire>();
    case 27:
        return std::make_unique<c_scene_vehicle_component_magall>();
    case 28:
        return std::make_unique<c_scene_vehicle_component_sign>();
    case 29:
        return std::make_unique<c_scene_vehicle_component_door_dock>();
    case 30:
        return std::make_unique<c_scene_vehicle_component_door_custom>();
    case 31:
        return std::make_unique<c_scene_vehicle_component_electric>();
    case 32:
        return std::make_unique<c_scene_vehicle_component_inventory>();
    case 33:
        return std::make_unique<c_scene_vehicle_component_torque>();
    case 34:
        return std::make_unique<c_scene_vehicle_component_jet_engine>();
    case 35:
        return std::make_unique<c_scene_vehicle_component_parachute>();
    case 36:
        return std::make_unique<c_scene_vehicle_component_train>();
    case 37:
        return std::make_unique<c_scene_vehicle_component_microprocessor>();
    case 38:
        return std::make_unique<c_scene_vehicle_component_composite>();
    case 39:
        return std::make_unique<c_scene_vehicle_component_heater>();
    case 40:
        return std::make_unique<c_scene_vehicle_component_ski>();
    // A kind of its own beside the wheel of case 4; a definition gets one or the other by its
    // number.
    case 41:
        return std::make_unique<c_scene_vehicle_component_wheel_advanced>();
    case 42:
        return std::make_unique<c_scene_vehicle_component_camera>();
    case 43:
        return std::make_unique<c_scene_vehicle_component_monitor>();
    case 44:
        return std::make_unique<c_scene_vehicle_component_weapon>();
    case 45:
        return std::make_unique<c_scene_vehicle_component_rx>();
    case 46:
        return std::make_unique<c_scene_vehicle_component_no_sleep>();
    case 47:
        return std::make_unique<c_scene_vehicle_component_solid_rocket>();
    case 48:
        return std::make_unique<c_scene_vehicle_component_rope_hook>();
    case 49:
        return std::make_unique<c_scene_vehicle_component_flare_launcher>();
    case 50:
        return std::make_unique<c_scene_vehicle_component_door_manual>();
    case 51:
        return std::make_unique<c_scene_vehicle_component_door_manual_sliding>();
    // Separate from the engine of case 5 and the jet engine of case 34, with no fallback from one
    // to another.
    case 52:
        return std::make_unique<c_scene_vehicle_component_modular_engine>();
    case 53:
        return std::make_unique<c_scene_vehicle_component_steam>();
    case 54:
        return std::make_unique<c_scene_vehicle_component_nuclear>();
    case 55:
        return std::make_unique<c_scene_vehicle_component_friction_block>();
    case 56:
        return std::make_unique<c_scene_vehicle_component_radar>();
    case 57:
        return std::make_unique<c_scene_vehicle_component_sonar>();
    case 58:
        return std::make_unique<c_scene_vehicle_component_tool>();
    // The highest number in use. Type 60 or a negative type, which the signed parameter allows,
    // goes to the default.
    case 59:
        return std::make_unique<c_scene_vehicle_component_oil_rig>();
    default:
        // 15 and 23 are kinds no longer made; anything else is no kind at all.
        return nullptr;
    }
}

// Each step below works on what the earlier ones stored, so their order matters. If a step throws,
// the unique_ptr deletes the half-built block and the caller receives nothing.
std::unique_ptr<c_scene_vehicle_component_base> create_vehicle_component(const component_definition& definition,
                                                                         const vehicle_voxel_address& address,
                                                                         uint32_t body_id)
{
    std::unique_ptr<c_scene_vehicle_component_base> component = construct_vehicle_component(definition.type);
    // Has to come before the first member access, since a definition of type 15 or 23 arrives here
    // as a null pointer. The caller must make the same check on the result.
    if (component == nullptr)
        return nullptr;
    // The id comes from the caller as its own argument, while the position and the body value
    // below come from the address. Nothing here checks that the two agree, so the caller has to
    // pass a matching pair.
    component->body_id = body_id;
    component->voxel_position = address.voxel_position;
    component->body = address.body;
    // Must precede the logic node binding, because the nodes to bind are those of this definition.
    component->set_definition(&definition);
    component->bind_logic_nodes();
    // The surface colours get their number before the paint is applied, so that the white of the
    // next line reaches them as well as the base colours.
    component->resize_surface_colors();
    component->set_color(math_color8_from_u32(c_scene_vehicle_component_base::white));
    // The extended test comes first and the dynamic one is tried only when it fails, so a block
    // goes through one branch at most. A plain block answers null to both and is finished without
    // any port setup.
    if (c_scene_vehicle_component_extended_base* extended = component->as_extended())
        extended->fill_port_lists();
    else if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
    {
        // Slots are registered before the couplings are built, so the couplings find the complete
        // set of ports.
        dynamic->register_slots();
        dynamic->build_couplings();
    }
    // The block is set up but not yet in any body's list; adding it there is left to the caller
    // that now owns it.
    return component;
}
