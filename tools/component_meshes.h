#pragma once

// The meshes of the component definitions, made procedurally: every mesh file a definition
// names, the wheel and suspension files made from an advanced wheel's base name, and the fixed
// files of the kinds with extra parts. Shapes are simple and our own; what matters is the
// form the game reads: one vertex list in format 19, sub-meshes whose class field holds the
// material class (0 opaque, 1 glass, 2 additive), paintable faces in the three key colours,
// triangles clockwise seen from the side they face.

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_kind_mesh_files.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "tools/mesh_builder.h"

#include <set>
#include <string>
#include <utility>

namespace component_meshes
{

// The paint rule's key colours (red 255, 155, 55 with green 125 and no blue), 0xAABBGGRR.
constexpr uint32_t key_1 = 0xFF007DFFu;
constexpr uint32_t key_2 = 0xFF007D9Bu;
constexpr uint32_t key_3 = 0xFF007D37u;
constexpr uint32_t glass = 0x80FFE0C0u;
constexpr uint32_t glow = 0xFF40E0FFu;
constexpr uint32_t metal = 0xFF808080u;

// Adds every mesh file the definition names or makes from its names.
inline void collect(const component_definition& d, std::set<std::string>& files)
{
    for (const mm_string* name : {&d.mesh_data_name, &d.mesh_0_name, &d.mesh_1_name, &d.mesh_2_name,
                                  &d.mesh_editor_only_name})
        if (!name->empty())
            files.insert(name->c_str());
    if (d.type == vehicle_component_type_wheel_advanced && !d.mesh_0_name.empty())
    {
        for (const char* suffix : wheel_mesh_suffixes)
            files.insert(std::string(d.mesh_0_name.c_str()) + suffix);
        for (const char* suffix : suspension_mesh_suffixes)
            files.insert(std::string(d.mesh_0_name.c_str()) + suffix);
    }
}

// The fixed files of the microcontroller, instrument panel, weapon, storage and track kinds.
inline void collect_fixed(std::set<std::string>& files)
{
    for (const char* file : microprocessor_mesh_files)
        files.insert(file);
    for (const char* file : instrument_mesh_files)
        files.insert(file);
    for (const char* file : weapon_mesh_files)
        files.insert(file);
    for (const inventory_mesh_file& entry : inventory_mesh_files)
        files.insert(entry.file);
    for (const char* file : track_mesh_files)
        files.insert(file);
}

inline bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A wheel of radius r and width w turning about x.
inline void wheel(mesh_tool::builder& b, double radius, double width)
{
    const size_t first = b.vertices.size();
    b.color = metal;
    b.lathe(-width * 0.5, width * 0.5, radius, radius, 24);
    // Lathes run along y: turn the wheel onto the x axis.
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        std::swap(v.x, v.y);
        std::swap(v.nx, v.ny);
        v.x = -v.x;
        v.nx = -v.nx;
    }
}

// The microcontroller's frame pieces, placed by the block round its voxel centres: low
// plates that tile the block's footprint, a frame (corner and edge pieces) with an inset top
// layer and a plate wherever four voxels meet. A box or two squares each, so that a 32 x 32 block
// stays well inside one 16-bit geometry. False for any other file.
inline bool microprocessor_piece(const std::string& file, mesh_tool::builder& b)
{
    const double q = 0.125;
    const double base = -0.125;
    const double frame_top = -0.0625;
    const double top = -0.04;
    const double inset = 0.1;
    if (file == microprocessor_mesh_files[0])
    {
        b.color = key_1;
        b.box({-q, base, -q}, {0.0, frame_top, 0.0});
    }
    else if (file == microprocessor_mesh_files[1])
    {
        b.color = key_1;
        b.box({-q, base, -q}, {q, frame_top, 0.0});
    }
    else if (file == microprocessor_mesh_files[2])
    {
        b.color = key_2;
        b.box({-q, frame_top, -inset}, {q, top, 0.0});
    }
    else if (file == microprocessor_mesh_files[3])
    {
        b.color = key_2;
        b.box({-inset, frame_top, -inset}, {0.0, top, 0.0});
    }
    else if (file == microprocessor_mesh_files[4])
    {
        // Inside the frame only the top and the bottom show: two squares, the piece used most.
        b.color = key_1;
        for (const auto& [y, facing] : {std::pair{top, 1.0}, std::pair{base, -1.0}})
        {
            const mesh_tool::vec3 n{0.0, facing, 0.0};
            b.quad(b.vertex({-q, y, -q}, n), b.vertex({q, y, -q}, n), b.vertex({q, y, q}, n), b.vertex({-q, y, q}, n));
        }
    }
    else
        return false;
    return true;
}

// The moving parts the logic gate blocks draw themselves, in their own frames: a needle
// along +x over the top with a lit tip, a vane and the rotor above it, a clock hand with a
// lit tip, the clock face with a lit ring, and the pressure sensor's ball. Lit parts are
// each file's additive (third) list. False for any other file.
inline bool logic_gate_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (ends_with(file, "_needle.mesh"))
    {
        b.color = key_1;
        b.box({-0.09, 0.105, -0.008}, {0.06, 0.115, 0.008});
        b.begin_part(2);
        b.color = glow;
        b.box({0.06, 0.105, -0.01}, {0.1, 0.118, 0.01});
    }
    else if (ends_with(file, "_vane.mesh"))
    {
        b.color = key_2;
        b.lathe(0.1, 0.3, 0.01, 0.01, 8);
        b.box({-0.005, 0.2, -0.12}, {0.005, 0.28, -0.02});
        b.box({-0.02, 0.23, 0.02}, {0.02, 0.25, 0.12});
    }
    else if (ends_with(file, "_rotor.mesh"))
    {
        b.color = key_3;
        b.lathe(-0.02, 0.02, 0.02, 0.02, 8);
        for (const double sign : {1.0, -1.0})
        {
            b.box({0.02 * sign, -0.005, -0.02}, {0.09 * sign, 0.005, 0.02});
            b.box({-0.02, -0.005, 0.02 * sign}, {0.02, 0.005, 0.09 * sign});
        }
    }
    else if (ends_with(file, "_hand.mesh"))
    {
        b.color = metal;
        b.box({-0.01, 0.11, -0.006}, {0.06, 0.116, 0.006});
        b.begin_part(2);
        b.color = glow;
        b.box({0.06, 0.11, -0.006}, {0.075, 0.118, 0.006});
    }
    else if (ends_with(file, "_face.mesh"))
    {
        b.color = key_2;
        b.lathe(0.1, 0.105, 0.1, 0.1, 24);
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.105, 0.108, 0.1, 0.085, 24);
    }
    else if (ends_with(file, "_plunger.mesh"))
    {
        b.color = key_3;
        b.sphere(0.125, 8, 12, false);
    }
    else
        return false;
    return true;
}

// The moving parts the button blocks draw themselves, in their own frames above the mounting
// face: a round cap with a lit top, a hold button's cap with a notch and one light of its
// ring of six (placed a sixth of a turn apart), a hinged cover over a lock button, a lever
// arm with a knob and one of its two lamps, and keypad keys with a lit backlight and a
// status lamp. Lit parts are each file's additive (third) list. False for any other file.
inline bool button_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (file.rfind("meshes/component_button_", 0) != 0)
        return false;
    if (ends_with(file, "_cap.mesh"))
    {
        b.color = key_3;
        b.lathe(0.06, 0.09, 0.05, 0.05, 16);
        if (file.find("_key_") != std::string::npos)
        {
            b.color = metal;
            b.box({0.0, 0.09, -0.008}, {0.045, 0.095, 0.008});
        }
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.09, 0.094, 0.04, 0.04, 16);
    }
    else if (ends_with(file, "_ring_light.mesh"))
    {
        b.color = key_2;
        b.box({0.06, 0.06, -0.012}, {0.085, 0.066, 0.012});
        b.begin_part(2);
        b.color = glow;
        b.box({0.063, 0.066, -0.009}, {0.082, 0.07, 0.009});
    }
    else if (ends_with(file, "_cover.mesh"))
    {
        b.color = key_1;
        b.box({-0.08, 0.095, -0.135}, {0.08, 0.105, 0.08});
        b.box({-0.08, 0.06, 0.07}, {0.08, 0.095, 0.08});
    }
    else if (ends_with(file, "_arm.mesh"))
    {
        b.color = metal;
        b.box({-0.135, 0.09, -0.01}, {-0.115, 0.26, 0.01});
        b.color = key_1;
        b.box({-0.15, 0.26, -0.025}, {-0.1, 0.3, 0.025});
    }
    else if (ends_with(file, "_lamp.mesh") && file.find("_status_") == std::string::npos)
    {
        b.color = key_2;
        b.box({-0.205, 0.085, 0.06}, {-0.175, 0.1, 0.09});
        b.begin_part(2);
        b.color = glow;
        b.box({-0.2, 0.1, 0.065}, {-0.18, 0.106, 0.085});
    }
    else if (ends_with(file, "_keys.mesh"))
    {
        b.color = key_2;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
            {
                const double x = -0.1 + 0.03 * column;
                const double z = -0.06 + 0.03 * row;
                b.box({x - 0.012, 0.06, z - 0.012}, {x + 0.012, 0.075, z + 0.012});
            }
        b.begin_part(2);
        b.color = glow;
        b.box({-0.115, 0.058, -0.075}, {-0.025, 0.06, 0.045});
    }
    else if (ends_with(file, "_status_lamp.mesh"))
    {
        b.color = metal;
        b.lathe(0.06, 0.07, 0.016, 0.016, 10);
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.07, 0.078, 0.012, 0.012, 10);
    }
    else
        return false;
    return true;
}

// The moving parts the fluid blocks draw themselves, each in its own frame: a cannon's mount
// (turning about y) and barrel (along +z), a radiator's fan (turning about y), a jet's
// deflector plate, and the handles of the manual valve and the hand pump (turning about x).
// False for any other file.
inline bool fluid_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (file.rfind("meshes/component_fluid_part_", 0) != 0)
        return false;
    if (ends_with(file, "_cannon_mount.mesh"))
    {
        b.color = key_1;
        b.lathe(0.0, 0.3, 0.1, 0.08, 12);
        b.color = metal;
        b.box({-0.06, 0.3, -0.06}, {0.06, 0.45, 0.06});
    }
    else if (ends_with(file, "_cannon_barrel.mesh"))
    {
        b.color = key_2;
        b.box({-0.05, -0.05, -0.08}, {0.05, 0.05, 0.1});
        b.color = metal;
        b.box({-0.025, -0.025, 0.1}, {0.025, 0.025, 0.45});
    }
    else if (ends_with(file, "_radiator_fan.mesh"))
    {
        b.color = key_2;
        b.lathe(-0.01, 0.01, 0.03, 0.03, 8);
        b.color = metal;
        b.box({-0.11, -0.005, -0.02}, {0.11, 0.005, 0.02});
        b.box({-0.02, -0.005, -0.11}, {0.02, 0.005, 0.11});
    }
    else if (ends_with(file, "_jet_deflector.mesh"))
    {
        b.color = metal;
        b.box({-0.1, -0.005, -0.02}, {0.1, 0.005, 0.16});
    }
    else if (ends_with(file, "_valve_handle.mesh"))
    {
        b.color = key_3;
        b.box({-0.015, 0.0, -0.015}, {0.015, 0.06, 0.015});
        b.box({-0.12, 0.06, -0.015}, {0.12, 0.08, 0.015});
    }
    else if (ends_with(file, "_pump_handle.mesh"))
    {
        b.color = metal;
        b.box({-0.015, 0.0, -0.015}, {0.015, 0.02, 0.3});
        b.color = key_1;
        b.box({-0.06, 0.0, 0.28}, {0.06, 0.03, 0.32});
    }
    else
        return false;
    return true;
}

// The shape of one file, chosen by its name.
inline void build(const std::string& file, mesh_tool::builder& b)
{
    b.clockwise = true;
    b.begin_part(0);
    if (microprocessor_piece(file, b))
        return;
    if (logic_gate_moving_part(file, b))
        return;
    if (button_moving_part(file, b))
        return;
    if (fluid_moving_part(file, b))
        return;
    const bool wheel_file = file.find("wheel") != std::string::npos &&
                            (ends_with(file, "_l.mesh") || ends_with(file, "_m.mesh") || ends_with(file, "_h.mesh") ||
                             !ends_with(file, ".mesh"));
    if (wheel_file)
    {
        wheel(b, ends_with(file, "_h.mesh") ? 0.22 : ends_with(file, "_m.mesh") ? 0.2 : 0.18, 0.12);
        return;
    }
    if (file.find("tank_track") != std::string::npos)
    {
        b.color = metal;
        b.box({-0.1, -0.2, -0.4}, {0.1, -0.15, 0.4});
        b.box({-0.1, 0.15, -0.4}, {0.1, 0.2, 0.4});
        return;
    }
    for (const char* suffix : suspension_mesh_suffixes)
        if (ends_with(file, suffix))
        {
            b.color = key_2;
            b.box({-0.03, -0.03, -0.1}, {0.03, 0.03, 0.1});
            return;
        }
    if (file == "meshes/fx_muzzle_flash.mesh")
    {
        b.parts.clear();
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.0, 0.3, 0.08, 0.0, 12);
        return;
    }
    // Propeller and rotor parts: a small round hub, and one blade reaching out
    // along -x from the hub, as the blades are placed and turned.
    if (ends_with(file, "_hub.mesh"))
    {
        b.color = metal;
        b.lathe(-0.05, 0.1, 0.08, 0.05, 12);
        return;
    }
    if (ends_with(file, "_blade.mesh"))
    {
        const double reach = file.find("rotor") != std::string::npos ? 4.0 : 0.5;
        b.color = key_1;
        b.box({-(reach + 0.25), -0.02, -0.12}, {-0.08, 0.02, 0.12});
        return;
    }
    // A body in the three paint colours, a glass pane in front and a small light on top.
    b.color = key_1;
    b.box({-0.11, -0.125, -0.11}, {0.11, 0.0, 0.11});
    b.color = key_2;
    b.box({-0.09, 0.0, -0.09}, {0.09, 0.06, 0.09});
    b.color = key_3;
    b.box({-0.1, 0.06, -0.02}, {0.1, 0.08, 0.02});
    b.begin_part(1);
    b.color = glass;
    b.box({-0.07, -0.1, 0.11}, {0.07, -0.02, 0.115});
    b.begin_part(2);
    b.color = glow;
    b.box({-0.015, 0.08, -0.015}, {0.015, 0.1, 0.015});
}

// A file name the tool may write: below "meshes/", no parent steps.
inline bool is_mesh_path(const std::string& file)
{
    return file.rfind("meshes/", 0) == 0 && file.find("..") == std::string::npos &&
           file.find('\\') == std::string::npos;
}

} // namespace component_meshes
