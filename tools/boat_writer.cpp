// Writes the small test boat from the generated component definitions.
//
//   boat_writer output.xml
//
// The definitions are read from the data folder (TIDEHOLLOW_DATA, as the game reads them);
// the boat is built from the vehicle's own classes and written by the vehicle serialiser,
// so the file reads back to the vehicle it was written from.
//
// The boat (tools/journey_boat_layout.h), in voxels of 0.25 m, its bow along +z:
// - a closed hull 9 wide (x 0 to 8), 7 high (y 0 to 6) and 20 long (z 0 to 19), whose
//   inside is one dry cabin;
// - at the stern: the engine inside, turned so that its shaft faces aft, a battery set into
//   the bottom wall beside it (its starter's power; it closes the wall as the block it
//   replaces would), a shaft block set in the stern wall and the marine propeller behind it,
//   pushing along +z;
// - the seat facing the bow, the space its occupant takes rising over it, wired straight to
//   the engine: its axis 2 output (the forward axis) to the throttle and its hotkey 1 output
//   (a toggle) to the engine's switch. Every wire ends at the cell of the node it names.

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_link.h"
#include "tools/journey_boat_layout.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace
{

using namespace journey_boat_layout;

// Turned a quarter about y: the block's +x points along the body's -z.
constexpr int32_t shaft_aft[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};

class boat_builder
{
public:
    bool load(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            component_definition* loaded = library.load_definition(files, resources, mm_string(name), sounds);
            if (loaded == nullptr || loaded->type < 0)
            {
                std::fprintf(stderr, "boat_writer: no definition \"%s\"\n", name);
                return false;
            }
            library.primary_definitions.push_back(loaded);
        }
        return true;
    }

    // A block of the named definition at the voxel, set up as the editor places it.
    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel, const int32_t* rotation = nullptr)
    {
        const component_definition* definition = component_definition_library::find_variant(&library, mm_string(name), 0);
        if (definition == nullptr)
        {
            std::fprintf(stderr, "boat_writer: no definition \"%s\"\n", name);
            failed = true;
            return nullptr;
        }
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(*definition, address, body->unique_id);
        if (made == nullptr)
        {
            failed = true;
            return nullptr;
        }
        if (rotation != nullptr)
            std::copy(rotation, rotation + 9, made->rotation);
        return add(std::move(made));
    }

    c_scene_vehicle_component_base* add(std::unique_ptr<c_scene_vehicle_component_base> made)
    {
        if (!body->add_component(made.get()))
        {
            std::fprintf(stderr, "boat_writer: a block overlaps at %d,%d,%d\n", made->voxel_position.x,
                         made->voxel_position.y, made->voxel_position.z);
            failed = true;
            return nullptr;
        }
        return made.release();
    }

    // The body cell of the block's node with that label: its definition's cell, turned with
    // the block.
    mm_vec3_s32 node_cell(const c_scene_vehicle_component_base& block, const char* label)
    {
        if (block.definition != nullptr)
            for (const component_logic_node_definition& node : block.definition->logic_nodes)
                if (std::strcmp(node.label.c_str(), label) == 0)
                {
                    const int32_t* r = block.rotation;
                    const mm_vec3_s32& p = node.position;
                    return {block.voxel_position.x + r[0] * p.x + r[3] * p.y + r[6] * p.z,
                            block.voxel_position.y + r[1] * p.x + r[4] * p.y + r[7] * p.z,
                            block.voxel_position.z + r[2] * p.x + r[5] * p.y + r[8] * p.z};
                }
        std::fprintf(stderr, "boat_writer: no node \"%s\"\n", label);
        failed = true;
        return block.voxel_position;
    }

    // Output end first: the wire carries its value from `from` to `to`.
    void link(const mm_vec3_s32& from, const mm_vec3_s32& to, e_logic_node_type type)
    {
        vehicle.links.push_back(vehicle_link{from, to, nullptr, nullptr, type});
    }

    // The library gives its meshes back to the resource manager as it goes: it goes first.
    mm_file_system files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    component_definition_library library;
    c_scene_vehicle_group vehicle;
    c_scene_vehicle_body* body = vehicle.add_body(1);
    bool failed = false;

};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: boat_writer output.xml\n");
        return 2;
    }
    boat_builder boat;
    if (!boat.load({"01_block", "engine", "battery_small", "trans_block_straight",
                    "propeller_marine", "seat"}))
        return 1;

    // The working blocks first; the hull then fills every cell of its walls they leave.
    c_scene_vehicle_component_base* engine = boat.place("engine", engine_at, shaft_aft);
    c_scene_vehicle_component_base* battery = boat.place("battery_small", battery_at);
    boat.place("trans_block_straight", shaft_at);
    boat.place("propeller_marine", propeller_at);
    c_scene_vehicle_component_base* seat = boat.place("seat", seat_at);
    if (boat.failed || engine == nullptr || battery == nullptr || seat == nullptr)
        return 1;
    for (int32_t x = 0; x < hull_width; ++x)
        for (int32_t y = 0; y < hull_height; ++y)
            for (int32_t z = 0; z < hull_length; ++z)
            {
                const bool inside = x > 0 && x < hull_width - 1 && y > 0 && y < hull_height - 1 && z > 0 &&
                                    z < hull_length - 1;
                if (!inside && boat.body->find_component_at_voxel({x, y, z}) == nullptr)
                    boat.place("01_block", {x, y, z});
            }
    if (boat.failed)
        return 1;

    // Each wire ends at the cell of the node it names.
    const mm_vec3_s32 forward_axis = boat.node_cell(*seat, "Axis 2");
    const mm_vec3_s32 hotkey = boat.node_cell(*seat, "Hotkey 1");
    const mm_vec3_s32 throttle = boat.node_cell(*engine, "Throttle");
    const mm_vec3_s32 switch_on = boat.node_cell(*engine, "On");
    const mm_vec3_s32 engine_power = boat.node_cell(*engine, "Electric");
    const mm_vec3_s32 battery_power = boat.node_cell(*battery, "Electric");
    if (boat.failed)
        return 1;
    boat.link(forward_axis, throttle, logic_node_type_number);
    boat.link(hotkey, switch_on, logic_node_type_on_off);
    boat.link(battery_power, engine_power, logic_node_type_electric);

    vehicle_serialise_context context;
    context.definition_library = &boat.library;
    const mm_string text = boat.vehicle.write_xml(context);
    tool_output output;
    output.raw(text.c_str(), text.length);
    if (!output.save(argv[1]))
    {
        std::fprintf(stderr, "boat_writer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
