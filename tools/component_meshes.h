#pragma once

// The meshes of the component definitions, made procedurally: every mesh file a definition
// names, the wheel and suspension files made from an advanced wheel's base name, and the fixed
// files of the kinds with extra parts. Shapes are simple and our own; what matters is the
// form the game reads: one vertex list in format 19, sub-meshes whose class field holds the
// material class (0 opaque, 1 glass, 2 additive), paintable faces in the three key colours,
// triangles clockwise seen from the side they face.

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/component_kind_mesh_files.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "tools/equipment_block_meshes.h"
#include "tools/mesh_builder.h"

#include <cmath>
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
// The drill rod, 10 m along z, that the world draws strings with.
constexpr const char* drill_rod_mesh_file = "meshes/component_drill_rod.mesh";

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
    files.insert(drill_rod_mesh_file);
}

inline bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The suspension and track wheels' tyres, about the y axle at the definitions' radius (0.5,
// track wheels 0.25), the tread showing which it is: smooth ("_l"), ribbed ("_m") or
// blocky, flat-sided ("_h"); and their linkage: a plate, a wishbone along +y that the wheel
// stretches with its drop, and a spring on its base. False for any other file.
inline bool advanced_wheel_part(const std::string& file, mesh_tool::builder& b)
{
    const bool tank = file.find("wheel_tank") != std::string::npos;
    if (!tank && file.find("wheel_advanced") == std::string::npos)
        return false;
    const double radius = tank ? 0.25 : 0.5;
    const double width = 0.2;
    b.color = metal;
    if (ends_with(file, "_plate.mesh"))
        b.box({-0.12, -0.12, -0.02}, {0.12, 0.12, 0.02});
    else if (ends_with(file, "_wishbone.mesh"))
        b.box({-0.04, 0.0, -0.03}, {0.04, 1.08, 0.03});
    else if (ends_with(file, "_sus_base.mesh"))
        b.lathe(0.0, 0.45, 0.05, 0.05, 10);
    else if (ends_with(file, "_sus_spring.mesh"))
    {
        b.color = key_2;
        for (int coil = 0; coil < 6; ++coil)
            b.lathe(0.05 + coil * 0.08, 0.08 + coil * 0.08, 0.08, 0.08, 12);
    }
    else if (ends_with(file, "_m.mesh"))
    {
        b.lathe(-width * 0.5, width * 0.5, radius * 0.94, radius * 0.94, 24);
        for (int rib = -1; rib <= 1; ++rib)
            b.lathe(rib * width / 3.0 - 0.02, rib * width / 3.0 + 0.02, radius, radius, 24);
    }
    else if (ends_with(file, "_h.mesh"))
        b.prism(-width * 0.5, width * 0.5, radius, 9);
    else if (ends_with(file, "_l.mesh") || !ends_with(file, ".mesh"))
        b.lathe(-width * 0.5, width * 0.5, radius, radius, 24);
    else
        return false;
    return true;
}

// Lathes run along y: turns the vertices from `first` on so that y lies along x.
inline void turn_onto_x(mesh_tool::builder& b, size_t first)
{
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        std::swap(v.x, v.y);
        std::swap(v.nx, v.ny);
        v.x = -v.x;
        v.nx = -v.nx;
    }
}

// A wheel of radius r and width w turning about x.
inline void wheel(mesh_tool::builder& b, double radius, double width)
{
    const size_t first = b.vertices.size();
    b.color = metal;
    b.lathe(-width * 0.5, width * 0.5, radius, radius, 24);
    turn_onto_x(b, first);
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

// The moving parts of cameras and radios, in the frames their blocks draw them in: a
// camera's yaw yoke and pitching body with a glass lens looking up +y (its view axis), a
// pivot head in its gimbal ring, the editor-only view pyramid, and a radio antenna mast of
// the length in its name ("_antenna_2.mesh" is 2 m), centred on its middle. False for any
// other file.
inline bool video_radio_part(const std::string& file, mesh_tool::builder& b)
{
    if (ends_with(file, "_camera_head_yaw.mesh"))
    {
        b.color = key_2;
        b.lathe(-0.1, -0.08, 0.09, 0.09, 16);
        b.box({-0.09, -0.08, -0.015}, {-0.07, 0.02, 0.015});
        b.box({0.07, -0.08, -0.015}, {0.09, 0.02, 0.015});
    }
    else if (ends_with(file, "_camera_head_pitch.mesh") || ends_with(file, "_camera_pivot_head.mesh"))
    {
        b.color = key_1;
        b.box({-0.06, -0.05, -0.05}, {0.06, 0.08, 0.05});
        b.color = metal;
        b.lathe(0.08, 0.1, 0.035, 0.035, 12);
        b.begin_part(1);
        b.color = glass;
        b.lathe(0.1, 0.102, 0.03, 0.03, 12);
    }
    else if (ends_with(file, "_camera_gimbal_ring.mesh"))
    {
        b.color = key_3;
        b.box({-0.1, -0.06, -0.1}, {-0.08, 0.0, 0.1});
        b.box({0.08, -0.06, -0.1}, {0.1, 0.0, 0.1});
        b.box({-0.08, -0.06, -0.1}, {0.08, 0.0, -0.08});
        b.box({-0.08, -0.06, 0.08}, {0.08, 0.0, 0.1});
    }
    else if (ends_with(file, "_camera_frustum.mesh"))
    {
        b.color = glow;
        b.lathe(0.1, 1.0, 0.02, 0.7, 4);
    }
    else if (file.find("_rx_antenna_") != std::string::npos)
    {
        const char digit = file.size() > 6 ? file[file.size() - 6] : '1';
        const double length = digit >= '1' && digit <= '9' ? double(digit - '0') : 1.0;
        b.color = metal;
        b.lathe(-length * 0.5, length * 0.5, 0.02, 0.008, 8);
        b.begin_part(2);
        b.color = glow;
        b.lathe(length * 0.5, length * 0.5 + 0.03, 0.015, 0.015, 8);
    }
    else
        return false;
    return true;
}

// A sweeping radar's antenna, turned by the radar about its sweep axis: a short mast and a
// reflector facing the beam axis (+z, or +y for radars that look along their up side).
inline bool radar_dish_part(const std::string& file, mesh_tool::builder& b)
{
    if (ends_with(file, "_radar_sweep_dish.mesh"))
    {
        b.color = metal;
        b.lathe(-0.125, 0.06, 0.02, 0.02, 8);
        b.color = key_1;
        b.box({-0.22, 0.06, -0.03}, {0.22, 0.2, -0.01});
        b.color = key_2;
        b.box({-0.02, 0.11, -0.01}, {0.02, 0.15, 0.12});
    }
    else if (ends_with(file, "_radar_sweep_dish_up.mesh"))
    {
        b.color = metal;
        b.box({-0.02, -0.125, -0.02}, {0.02, 0.0, 0.02});
        b.color = key_1;
        b.box({-0.22, 0.0, -0.07}, {0.22, 0.02, 0.07});
        b.color = key_2;
        b.box({-0.02, 0.02, -0.02}, {0.02, 0.14, 0.02});
    }
    else
        return false;
    return true;
}

// Turns the vertices from `first` on about z by `angle` (positions and normals).
inline void turn_about_z(mesh_tool::builder& b, size_t first, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        const double x = v.x, y = v.y, nx = v.nx, ny = v.ny;
        v.x = float(c * x - s * y);
        v.y = float(s * x + c * y);
        v.nx = float(c * nx - s * ny);
        v.ny = float(s * nx + c * ny);
    }
}

// One face of a counter drum facing +y at `radius`: a dark plate and, raised on it, the
// seven-segment shape of a digit (0 to 9), a point (10) or a minus sign (11), drawn with the
// digit's top towards +x and reading along +z; the lit list repeats the shape just above.
inline void drum_face(mesh_tool::builder& b, double radius, double chord, int face, bool lit)
{
    constexpr double h = 0.009; // half the digit's height
    constexpr double w = 0.005; // half its width
    constexpr double t = 0.0012; // half a segment's thickness
    // Segments a to g as boxes in (x, z): top, top right, bottom right, bottom, bottom left,
    // top left, middle.
    const double seg[7][4] = {{h - t, -w, h + t, w}, {0.0, w - t, h, w + t},   {-h, w - t, 0.0, w + t},
                              {-h - t, -w, -h + t, w}, {-h, -w - t, 0.0, -w + t}, {0.0, -w - t, h, -w + t},
                              {-t, -w, t, w}};
    static const char* const shapes[12] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg",
                                           "acdefg", "abc", "abcdefg", "abcdfg", ".", "g"};
    const double top = radius + (lit ? 0.0025 : 0.0015);
    if (!lit)
    {
        b.color = 0xFF202020u;
        b.box({-chord * 0.5, radius - 0.004, -0.025}, {chord * 0.5, radius, 0.025});
    }
    b.color = lit ? glow : 0xFFFFFFFFu;
    for (const char* c = shapes[face]; *c != 0; ++c)
    {
        if (*c == '.')
        {
            b.box({-h - t, radius, w + 2.0 * t}, {-h + 2.0 * t, top, w + 5.0 * t});
            continue;
        }
        const double* r = seg[*c - 'a'];
        b.box({r[0], radius, r[1]}, {r[2], top, r[3]});
    }
}

// The parts the indicator blocks draw themselves, in their own frames above the mounting
// face: a counter drum of eleven faces about z (digits 0 to 9 and a point, face k turned by
// k elevenths of a turn) and the sign drum (blank, then a minus one face on), the lamp lens,
// the horizon ball and its ring, the gauge's scale and marker, the colour lamp and the
// beacon. Lit parts are each file's additive (third) list, the beacon's dome its glass
// (second) list. False for any other file.
inline bool indicator_moving_part(const std::string& file, mesh_tool::builder& b)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double drum_radius = 0.03;
    const double face_turn = 2.0 * pi / 11.0;
    const double chord = 2.0 * drum_radius * std::sin(pi / 11.0);
    if (file == "meshes/component_digital_display_drum.mesh" ||
        file == "meshes/component_digital_display_sign_drum.mesh")
    {
        const bool sign = file.find("_sign_") != std::string::npos;
        for (const bool lit : {false, true})
        {
            if (lit)
                b.begin_part(2);
            for (int face = 0; face < (sign ? 2 : 11); ++face)
            {
                const size_t first = b.vertices.size();
                if (sign && face == 0)
                {
                    if (!lit)
                    {
                        b.color = 0xFF202020u;
                        b.box({-chord * 0.5, drum_radius - 0.004, -0.025}, {chord * 0.5, drum_radius, 0.025});
                    }
                }
                else
                    drum_face(b, drum_radius, chord, sign ? 11 : face, lit);
                // Face k shows after the drum turns back by k faces; the sign's minus after
                // it turns on by one.
                turn_about_z(b, first, sign ? -face_turn * face : face_turn * face);
            }
        }
    }
    else if (file == "meshes/component_indicator_lens.mesh")
    {
        b.color = metal;
        b.lathe(0.05, 0.06, 0.06, 0.06, 16);
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.06, 0.09, 0.05, 0.02, 16);
    }
    else if (file == "meshes/component_artificial_horizon_ball.mesh")
    {
        const size_t first = b.vertices.size();
        b.color = 0xFFD08040u;
        b.sphere(0.08, 8, 16, false);
        // The ground half in brown.
        for (size_t i = first; i < b.vertices.size(); ++i)
            if (b.vertices[i].y < 0.0f)
                b.vertices[i].color = 0xFF205080u;
        b.color = 0xFFFFFFFFu;
        b.box({-0.082, -0.002, -0.082}, {0.082, 0.002, 0.082});
        b.begin_part(2);
        b.color = glow;
        b.box({0.078, -0.003, -0.01}, {0.084, 0.003, 0.01});
    }
    else if (file == "meshes/component_artificial_horizon_ring.mesh")
    {
        b.color = metal;
        b.lathe(0.08, 0.09, 0.1, 0.1, 24);
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.09, 0.095, 0.1, 0.095, 24);
    }
    else if (file == "meshes/component_gauge_display_scale.mesh")
    {
        b.color = metal;
        b.box({-0.03, 0.06, -0.01}, {0.03, 0.065, 0.45});
        b.begin_part(2);
        b.color = glow;
        b.box({-0.02, 0.065, 0.0}, {0.02, 0.067, 0.44});
    }
    else if (file == "meshes/component_gauge_display_marker.mesh")
    {
        b.color = 0xFFFFFFFFu;
        b.box({-0.025, 0.067, -0.004}, {0.025, 0.072, 0.004});
        b.begin_part(2);
        b.color = 0xFFFFFFFFu;
        b.box({-0.02, 0.072, -0.003}, {0.02, 0.074, 0.003});
    }
    else if (file == "meshes/component_indicator_rgb_lamp.mesh")
    {
        b.color = 0xFFFFFFFFu;
        b.lathe(0.05, 0.06, 0.07, 0.07, 16);
        b.begin_part(1);
        b.color = glass;
        b.lathe(0.06, 0.09, 0.065, 0.03, 16);
        b.begin_part(2);
        b.color = 0xFFFFFFFFu;
        b.lathe(0.06, 0.085, 0.05, 0.02, 16);
    }
    else if (file == "meshes/component_beacon_light.mesh")
    {
        b.color = metal;
        b.lathe(-0.125, 0.02, 0.08, 0.08, 16);
        b.begin_part(1);
        b.color = 0xFFFFFFFFu;
        b.lathe(0.02, 0.16, 0.07, 0.04, 16);
        b.begin_part(2);
        b.color = 0xFFFFFFFFu;
        b.lathe(0.03, 0.14, 0.03, 0.02, 12);
    }
    else
        return false;
    return true;
}

// The parts that lamps and the heater draw themselves: a lamp housing (its plain list) with
// a lens in front of it (the second list) and the bulb behind the lens (the glowing third
// list), shining along +y, or a turning head that shines along +z; the heater's coil glows
// in its third list. False for any other file.
inline bool lamp_moving_part(const std::string& file, mesh_tool::builder& b)
{
    const bool lamp = ends_with(file, "_lamp.mesh") && file.find("light") != std::string::npos;
    const bool head = ends_with(file, "_head.mesh") && file.find("searchlight") != std::string::npos;
    if (lamp)
    {
        b.color = key_1;
        b.lathe(-0.1, 0.04, 0.07, 0.07, 16);
        b.begin_part(1);
        b.color = glass;
        b.lathe(0.04, 0.05, 0.065, 0.065, 16);
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.0, 0.035, 0.04, 0.04, 12);
    }
    else if (head)
    {
        b.color = key_1;
        b.box({-0.07, -0.07, -0.1}, {0.07, 0.07, 0.06});
        b.color = metal;
        b.box({-0.02, -0.11, -0.02}, {0.02, -0.07, 0.02});
        b.begin_part(1);
        b.color = glass;
        b.box({-0.06, -0.06, 0.06}, {0.06, 0.06, 0.07});
        b.begin_part(2);
        b.color = glow;
        b.box({-0.045, -0.045, 0.04}, {0.045, 0.045, 0.058});
    }
    else if (ends_with(file, "_coil.mesh"))
    {
        b.color = metal;
        b.box({-0.1, 0.0, -0.1}, {0.1, 0.01, 0.1});
        b.begin_part(2);
        b.color = glow;
        for (int i = 0; i < 4; ++i)
        {
            const double z = -0.075 + 0.05 * i;
            b.box({-0.09, 0.01, z - 0.01}, {0.09, 0.03, z + 0.01});
        }
    }
    else
        return false;
    return true;
}

// The moving parts of the power blocks, in their own frames about the block's centre: the
// breaker's lever (tilted about x by the block), the crank's handle (turned about y) and the
// fuel rod's glowing core, whose whole shape is its additive (third) list. False for any
// other file.
inline bool power_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (file == "meshes/component_breaker_lever.mesh")
    {
        b.color = metal;
        b.box({-0.015, 0.0, -0.015}, {0.015, 0.16, 0.015});
        b.color = key_1;
        b.box({-0.04, 0.16, -0.025}, {0.04, 0.2, 0.025});
    }
    else if (file == "meshes/component_crank_handle.mesh")
    {
        b.color = metal;
        b.lathe(0.125, 0.15, 0.02, 0.02, 10);
        b.box({-0.015, 0.15, -0.015}, {0.015, 0.17, 0.2});
        b.color = key_1;
        b.lathe(0.17, 0.28, 0.02, 0.02, 10);
    }
    else if (file == "meshes/component_fuel_rod_glow.mesh")
    {
        b.parts.clear();
        b.begin_part(2);
        b.color = glow;
        b.lathe(-0.1, 0.6, 0.05, 0.05, 12);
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

// The drilling rig's parts, each around the column of the block's origin voxel where the
// rig holds its string: the grabber's jaws and slider carriage, the driver's head (turning
// about y), the well head's anchor legs reaching the ground 3 m below, the rack's rod
// preview, the swivel's head, the end hook, and the 10 m rod the strings are drawn from.
// False for any other file.
inline bool oil_rig_part(const std::string& file, mesh_tool::builder& b)
{
    if (file == "meshes/component_oil_rig_jaws.mesh")
    {
        b.color = key_2;
        b.box({-0.12, 0.15, -0.2}, {-0.05, 0.35, -0.05});
        b.box({0.05, 0.15, -0.2}, {0.12, 0.35, -0.05});
    }
    else if (file == "meshes/component_oil_rig_slider_carriage.mesh")
    {
        b.color = metal;
        b.box({-0.1, -0.05, -0.3}, {0.1, 0.0, 0.3});
        b.color = key_1;
        b.box({-0.06, 0.0, -0.1}, {0.06, 0.05, 0.1});
    }
    else if (file == "meshes/component_oil_rig_driver_head.mesh")
    {
        b.color = key_1;
        b.lathe(0.15, 0.35, 0.16, 0.16, 12);
        b.color = metal;
        b.box({-0.2, 0.2, -0.03}, {0.2, 0.3, 0.03});
    }
    else if (file == "meshes/component_oil_rig_well_anchor.mesh")
    {
        b.color = metal;
        for (const double x : {-1.0, 1.0})
            b.box({x - 0.05, -3.0, -0.05}, {x + 0.05, 0.0, 0.05});
        for (const double z : {-1.0, 1.0})
            b.box({-0.05, -3.0, z - 0.05}, {0.05, 0.0, z + 0.05});
    }
    else if (file == "meshes/component_oil_rig_rod_preview.mesh")
    {
        b.color = metal;
        b.box({-0.05, 0.2, -5.25}, {0.05, 0.3, 4.75});
    }
    else if (file == "meshes/component_oil_rig_swivel_head.mesh")
    {
        b.color = key_2;
        b.lathe(0.0, 0.2, 0.12, 0.08, 12);
        b.color = metal;
        b.box({-0.02, 0.2, -0.02}, {0.02, 0.35, 0.02});
    }
    else if (file == "meshes/component_oil_rig_hook.mesh")
    {
        b.color = metal;
        b.box({-0.02, 0.0, -0.02}, {0.02, 0.2, 0.02});
        b.box({-0.08, -0.02, -0.02}, {0.08, 0.02, 0.02});
    }
    else if (file == drill_rod_mesh_file)
    {
        b.color = metal;
        b.box({-0.06, -0.06, -5.0}, {0.06, 0.06, 5.0});
    }
    else
        return false;
    return true;
}

// The moving parts the steam blocks draw themselves, each in its own frame: the piston's
// crank (turning about z), connecting rod (from the crank pin up +y) and piston, a furnace's
// fuel bed and its glowing grate, a hopper's coal surface, the drill's head and a roller,
// and a train engine's crosshead and rod. False for any other file.
inline bool steam_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (file.rfind("meshes/component_steam_part_", 0) != 0)
        return false;
    if (ends_with(file, "_crank.mesh"))
    {
        b.color = metal;
        b.box({-0.03, -0.03, -0.03}, {0.03, 0.09, 0.03});
    }
    else if (ends_with(file, "_connecting_rod.mesh"))
    {
        b.color = metal;
        b.box({-0.015, 0.0, -0.015}, {0.015, 0.44, 0.015});
    }
    else if (ends_with(file, "_piston.mesh"))
    {
        b.color = key_2;
        b.lathe(-0.04, 0.04, 0.09, 0.09, 12);
    }
    else if (ends_with(file, "_fuel_bed.mesh"))
    {
        b.color = 0xFF202020u;
        b.box({-0.1, -0.02, -0.1}, {0.1, 0.0, 0.1});
    }
    else if (ends_with(file, "_grate.mesh"))
    {
        b.color = glow;
        for (int i = 0; i < 4; ++i)
        {
            const double x = -0.075 + 0.05 * i;
            b.box({x - 0.01, -0.1, -0.1}, {x + 0.01, -0.08, 0.1});
        }
    }
    else if (ends_with(file, "_coal_surface.mesh"))
    {
        b.color = 0xFF181818u;
        b.box({-0.12, -0.01, -0.12}, {0.12, 0.0, 0.12});
    }
    else if (ends_with(file, "_drill_head.mesh"))
    {
        b.color = metal;
        b.lathe(0.0, 0.5, 0.2, 0.05, 12);
    }
    else if (ends_with(file, "_drill_roller.mesh"))
    {
        b.color = key_3;
        b.lathe(-0.04, 0.04, 0.05, 0.05, 10);
    }
    else if (ends_with(file, "_crosshead.mesh"))
    {
        b.color = metal;
        b.box({-0.08, -0.05, -0.05}, {0.08, 0.05, 0.05});
    }
    else if (ends_with(file, "_drive_rod.mesh"))
    {
        b.color = metal;
        b.box({-0.6, -0.02, -0.02}, {0.0, 0.02, 0.02});
    }
    else
        return false;
    return true;
}

// A slider's two moving parts, drawn along the joint's y axis: the sleeve round the joint
// and the rod that slides out of it. False for any other file.
inline bool slider_moving_part(const std::string& file, mesh_tool::builder& b)
{
    if (file == "meshes/component_slider_part_sleeve.mesh")
    {
        b.color = key_2;
        b.lathe(-0.1, 0.05, 0.07, 0.07, 12);
    }
    else if (file == "meshes/component_slider_part_rod.mesh")
    {
        b.color = metal;
        b.lathe(0.0, 0.25, 0.025, 0.025, 10);
    }
    else
        return false;
    return true;
}

// Moves the vertices from `first` on by (x, z) after turning them about y by `angle`.
inline void place_about_y(mesh_tool::builder& b, size_t first, double angle, double x, double z)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        const double px = v.x, pz = v.z, nx = v.nx, nz = v.nz;
        v.x = float(c * px + s * pz + x);
        v.z = float(-s * px + c * pz + z);
        v.nx = float(c * nx + s * nz);
        v.nz = float(-s * nx + c * nz);
    }
}

// Turns the vertices from `first` on about y by `angle`.
inline void turn_about_y(mesh_tool::builder& b, size_t first, double angle)
{
    place_about_y(b, first, angle, 0.0, 0.0);
}

// The simple wheels: the tyre (their mesh 0, drawn where the wheel's sphere is) with tread
// lugs round it and a hub whose spokes show the spin, and the fixed mount the hull bakes,
// a plate under the block's +z face with the axle stub. The axle runs along x, or along y
// for the coasters; the radii are the rows' "wheel_radius". False for any other file.
inline bool simple_wheel_part(const std::string& file, mesh_tool::builder& b)
{
    struct wheel_size
    {
        const char* name;
        double radius;
        bool axle_y;
    };
    static const wheel_size sizes[] = {
        {"small", 0.125, false}, {"medium", 0.25, false}, {"coaster", 0.125, true}, {"coaster_large", 0.25, true}};
    constexpr uint32_t rubber = 0xFF303030u;
    for (const wheel_size& size : sizes)
    {
        const std::string base = std::string("meshes/component_wheel_") + size.name;
        const bool tyre = file == base + "_tyre.mesh";
        if (!tyre && file != base + ".mesh")
            continue;
        const size_t first = b.vertices.size();
        const double r = size.radius;
        const double w = r * 0.7;
        if (tyre)
        {
            b.color = rubber;
            b.lathe(-w * 0.5, w * 0.5, r * 0.88, r * 0.88, 24);
            const int lugs = 12;
            for (int k = 0; k < lugs; ++k)
            {
                const size_t lug = b.vertices.size();
                b.box({r * 0.86, -w * 0.45, -r * 0.06}, {r, w * 0.45, r * 0.06});
                turn_about_y(b, lug, 2.0 * 3.14159265358979323846 * k / lugs);
            }
            b.color = key_1;
            b.lathe(-w * 0.5 - 0.004, w * 0.5 + 0.004, r * 0.5, r * 0.5, 16);
            b.color = key_2;
            for (int k = 0; k < 3; ++k)
            {
                const size_t spoke = b.vertices.size();
                b.box({-r * 0.48, w * 0.5 + 0.004, -r * 0.05}, {r * 0.48, w * 0.5 + 0.012, r * 0.05});
                turn_about_y(b, spoke, 3.14159265358979323846 * k / 3.0);
            }
        }
        else
        {
            b.color = key_1;
            b.box({-0.1, -0.1, 0.09}, {0.1, 0.1, 0.125});
            b.color = metal;
            b.lathe(-w * 0.5 - 0.02, w * 0.5 + 0.02, 0.02, 0.02, 8);
        }
        if (!size.axle_y)
            turn_onto_x(b, first);
        return true;
    }
    return false;
}

// Rail bogies: the wheel set (mesh 0) about its axle along z, the two flanged wheels at the
// rails 1.03 m either side, and the coupling rod (mesh 1) along x from crank to crank. The
// sizes follow the rows' "wheel_radius". Skis: the runner (mesh 0), a plank along z with a
// raised tip, and the mount strut (mesh 1). False for any other file.
inline bool rail_and_ski_part(const std::string& file, mesh_tool::builder& b)
{
    struct rail_size
    {
        const char* suffix;
        double radius;
    };
    static const rail_size sizes[] = {{"", 0.25}, {"_small", 0.125}, {"_mid", 0.375}, {"_large", 0.5}};
    for (const rail_size& size : sizes)
    {
        const double r = size.radius;
        if (file == std::string("meshes/component_train_wheelset") + size.suffix + ".mesh")
        {
            const size_t first = b.vertices.size();
            b.color = metal;
            b.lathe(-1.0, 1.0, 0.04, 0.04, 8);
            for (double side : {-1.03, 1.03})
            {
                b.color = key_1;
                b.lathe(side - 0.05, side + 0.05, r, r, 24);
                b.color = metal;
                b.lathe(side < 0.0 ? side + 0.05 : side - 0.07, side < 0.0 ? side + 0.07 : side - 0.05, r * 1.1,
                        r * 1.1, 24);
            }
            // The lathe runs along y; the axle lies along z.
            for (size_t i = first; i < b.vertices.size(); ++i)
            {
                mm_vf_pos_clr_normal& v = b.vertices[i];
                std::swap(v.y, v.z);
                std::swap(v.ny, v.nz);
                v.y = -v.y;
                v.ny = -v.ny;
            }
            return true;
        }
        if (file == std::string("meshes/component_train_rod") + size.suffix + ".mesh")
        {
            b.color = key_2;
            b.box({-1.1, -0.03, -0.02}, {1.1, 0.03, 0.02});
            return true;
        }
    }
    for (const char* suffix : {"", "_small"})
    {
        if (file != std::string("meshes/component_ski_runner") + suffix + ".mesh")
            continue;
        const double half = *suffix == '\0' ? 1.2 : 1.0;
        b.color = key_1;
        b.box({-0.12, -0.22, -half}, {0.12, -0.18, half});
        b.box({-0.12, -0.2, half - 0.05}, {0.12, -0.1, half + 0.1});
        return true;
    }
    if (file == "meshes/component_ski_mount.mesh")
    {
        b.color = metal;
        b.box({-0.04, -0.375, -0.04}, {0.04, 0.0, 0.04});
        return true;
    }
    return false;
}

// The control surfaces: the hinge rod and mount the hull bakes, and the flap (mesh 0) round
// the pivot at the voxel centre: hinged along x over the block's cells, reaching along +y,
// thin along z, its normal. False for any other file.
inline bool control_surface_part(const std::string& file, mesh_tool::builder& b)
{
    struct surface_size
    {
        const char* name;
        int cells;
    };
    static const surface_size sizes[] = {{"rudder", 1},
                                         {"control_fin_small", 2},
                                         {"control_fin_medium", 3},
                                         {"control_fin_large", 4},
                                         {"control_surface_small", 2},
                                         {"control_surface_medium", 3},
                                         {"control_surface_large", 4}};
    for (const surface_size& size : sizes)
    {
        const std::string base = std::string("meshes/component_") + size.name;
        const bool flap = file == base + "_flap.mesh";
        if (!flap && file != base + ".mesh")
            continue;
        const double x0 = -0.12;
        const double x1 = 0.25 * (size.cells - 1) + 0.12;
        if (flap)
        {
            b.color = key_1;
            b.box({x0, 0.0, -0.012}, {x1, 0.22, 0.012});
            b.color = key_2;
            b.box({x0, 0.16, -0.014}, {x1, 0.2, 0.014});
        }
        else
        {
            b.color = metal;
            b.box({x0 - 0.005, -0.015, -0.015}, {x1 + 0.005, 0.015, 0.015});
            b.color = key_3;
            b.box({x0, -0.125, -0.03}, {x1, -0.02, 0.03});
        }
        return true;
    }
    return false;
}

// The instrument panel's parts, each in its instrument's frame: the origin under the centre
// of its quarter of the top face (0.125 m above), up along y, the instrument's "up" along
// +x. A fixed mesh is the quarter of the block's body with the instrument's housing on it;
// a moving or lit part is drawn by the block where its value puts it. Every file has a plain
// (first) and a lit (third) list. False for any other file.
inline bool instrument_part(const std::string& file, mesh_tool::builder& b)
{
    constexpr double half = 0.0625; // half a quadrant
    constexpr double face = 0.125;  // the top face
    constexpr uint32_t dark = 0xFF202020u;
    int index = -1;
    for (int i = 0; i < 27; ++i)
        if (file == instrument_mesh_files[i])
            index = i;
    if (index < 0)
        return false;
    // The quarter of the body under a fixed mesh, its face a dark plate.
    const auto body = [&] {
        b.color = key_1;
        b.box({-half, -face, -half}, {half, face - 0.004, half});
        b.color = key_2;
        b.box({-half + 0.004, face - 0.004, -half + 0.004}, {half - 0.004, face, half - 0.004});
    };
    const auto lit = [&] {
        b.begin_part(2);
        b.color = key_1;
    };
    const double top = face + 0.002;
    // Segments a to g of a digit 0.06 high and 0.034 wide: (x0, z0, x1, z1), its top
    // towards +x.
    constexpr double h = 0.03, w = 0.017, t = 0.003;
    const double seg[7][4] = {{h - t, -w, h + t, w}, {0.0, w - t, h, w + t},   {-h, w - t, 0.0, w + t},
                              {-h - t, -w, -h + t, w}, {-h, -w - t, 0.0, -w + t}, {0.0, -w - t, h, -w + t},
                              {-t, -w, t, w}};
    switch (index)
    {
    case 0: // the bare panel
        body();
        lit();
        b.box({-0.004, face, -0.004}, {0.004, top, 0.004});
        break;
    case 1: // dial: a round face with twelve marks round its upper 240 degrees
    {
        body();
        b.color = dark;
        b.lathe(face, top, 0.05, 0.05, 24);
        b.color = 0xFFFFFFFFu;
        for (int m = 0; m <= 12; ++m)
        {
            const size_t first = b.vertices.size();
            b.box({0.038, top, -0.0015}, {0.048, top + 0.001, 0.0015});
            place_about_y(b, first, -2.0943952 + 4.1887903 * m / 12.0, 0.0, 0.0);
        }
        lit();
        b.lathe(top, top + 0.0005, 0.004, 0.004, 8);
        break;
    }
    case 2: // dial needle along +x from the hub
        b.color = key_1;
        b.box({-0.006, top + 0.001, -0.002}, {0.042, top + 0.004, 0.002});
        b.lathe(top + 0.001, top + 0.005, 0.005, 0.005, 10);
        lit();
        b.box({0.02, top + 0.004, -0.0015}, {0.042, top + 0.005, 0.0015});
        break;
    case 3: // dial backlight: a glowing ring under the marks
        b.color = key_2;
        b.lathe(top - 0.001, top, 0.049, 0.049, 24);
        lit();
        b.lathe(top, top + 0.0005, 0.049, 0.049, 24);
        break;
    case 4: // indicator housing
        body();
        b.color = metal;
        b.lathe(face, face + 0.006, 0.03, 0.028, 16);
        lit();
        b.lathe(face + 0.006, face + 0.0065, 0.006, 0.006, 8);
        break;
    case 5: // indicator lens
        b.color = dark;
        b.lathe(face + 0.006, face + 0.012, 0.024, 0.02, 16);
        lit();
        b.lathe(face + 0.012, face + 0.013, 0.02, 0.02, 16);
        break;
    case 6: // gauge: a slot 0.074 long along x for the marker
        body();
        b.color = dark;
        b.box({-0.045, face, -0.008}, {0.045, top, 0.008});
        lit();
        b.box({-0.001, top, -0.01}, {0.001, top + 0.0005, 0.01});
        break;
    case 7: // gauge marker at the slot's middle
        b.color = key_1;
        b.box({-0.003, top, -0.012}, {0.003, top + 0.004, 0.012});
        lit();
        b.box({-0.002, top + 0.004, -0.01}, {0.002, top + 0.005, 0.01});
        break;
    case 8: // gauge backlight along the whole slot
        b.color = key_2;
        b.box({-0.04, face, -0.006}, {0.04, top - 0.001, 0.006});
        lit();
        b.box({-0.04, top - 0.001, -0.006}, {0.04, top - 0.0005, 0.006});
        break;
    case 9: // push button collar
        body();
        b.color = metal;
        b.lathe(face, face + 0.004, 0.034, 0.034, 20);
        lit();
        b.lathe(face + 0.004, face + 0.0045, 0.005, 0.005, 8);
        break;
    case 10: // push button cap
        b.color = key_1;
        b.lathe(face + 0.004, face + 0.012, 0.028, 0.026, 20);
        lit();
        b.lathe(face + 0.012, face + 0.013, 0.024, 0.024, 20);
        break;
    case 11: // seven-segment digit plate
        body();
        b.color = dark;
        b.box({-0.04, face, -0.026}, {0.04, top, 0.026});
        lit();
        b.box({-h - t, top, w + 2.0 * t}, {-h + t, top + 0.0005, w + 4.0 * t});
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: // one segment of the digit
    {
        const double* r = seg[index - 12];
        b.color = key_2;
        b.box({r[0], top, r[1]}, {r[2], top + 0.0005, r[3]});
        lit();
        b.box({r[0], top + 0.0005, r[1]}, {r[2], top + 0.001, r[3]});
        break;
    }
    case 19: // arrow button collar
        body();
        b.color = metal;
        b.box({-0.04, face, -0.04}, {0.04, face + 0.004, 0.04});
        lit();
        b.box({-0.003, face + 0.004, -0.003}, {0.003, face + 0.0045, 0.003});
        break;
    case 20: // arrow button cap, pointing along +x
        b.color = key_1;
        b.box({-0.034, face + 0.004, -0.034}, {0.034, face + 0.01, 0.034});
        lit();
        b.box({-0.02, face + 0.01, -0.006}, {0.005, face + 0.011, 0.006});
        b.box({0.005, face + 0.01, -0.018}, {0.012, face + 0.011, 0.018});
        b.box({0.012, face + 0.01, -0.01}, {0.02, face + 0.011, 0.01});
        break;
    case 21: // flip switch base with the lever's slot
        body();
        b.color = metal;
        b.box({-0.03, face, -0.018}, {0.03, face + 0.006, 0.018});
        b.color = dark;
        b.box({-0.022, face + 0.006, -0.006}, {0.022, face + 0.007, 0.006});
        lit();
        b.box({-0.028, face + 0.006, 0.012}, {-0.022, face + 0.0065, 0.016});
        break;
    case 22: // flip switch lever about its pivot, 0.0695 m above the block's centre
        b.color = key_1;
        b.box({-0.004, 0.05, -0.004}, {0.004, 0.095, 0.004});
        b.lathe(0.095, 0.105, 0.007, 0.007, 10);
        lit();
        b.lathe(0.105, 0.106, 0.004, 0.004, 8);
        break;
    case 23: // radial display ring
        body();
        b.color = dark;
        b.lathe(face, top, 0.052, 0.052, 24);
        lit();
        b.lathe(top, top + 0.0005, 0.006, 0.006, 8);
        break;
    case 24: // one radial segment along +x
        b.color = key_2;
        b.box({0.02, top, -0.008}, {0.046, top + 0.0005, 0.008});
        lit();
        b.box({0.02, top + 0.0005, -0.008}, {0.046, top + 0.001, 0.008});
        break;
    case 25: // bar display strip
        body();
        b.color = dark;
        b.box({-0.052, face, -0.02}, {0.052, top, 0.02});
        lit();
        b.box({-0.052, top, 0.017}, {-0.048, top + 0.0005, 0.019});
        break;
    case 26: // the first bar segment; the others sit 0.0125 m on along +x
        b.color = key_2;
        b.box({-0.049, top, -0.015}, {-0.0385, top + 0.0005, 0.015});
        lit();
        b.box({-0.049, top + 0.0005, -0.015}, {-0.0385, top + 0.001, 0.015});
        break;
    default:
        return false;
    }
    return true;
}


// The seats, each its own shape so that a player tells them apart in the chooser: a chair
// (seat pan on the solid cell, backrest behind, facing +z), a bench, a bed, a stretcher, a
// grab handle and a harness. The chairs whose controls take the space a seated person takes
// (three cells wide, five high, from one cell behind the seat to two in front) keep their
// armrests and footrest two cells ahead, where the occupant's feet are. False for any other
// file.
inline bool seat_part(const std::string& file, mesh_tool::builder& b)
{
    const std::string prefix = "meshes/component_";
    if (file.rfind(prefix, 0) != 0 || !ends_with(file, ".mesh"))
        return false;
    const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - 5);
    // The plain chair: pan, backrest with its head band, armrests and footrest.
    const auto chair = [&b](double back_top, bool arms, bool feet) {
        b.color = key_1;
        b.box({-0.2, -0.125, -0.125}, {0.2, 0.0, 0.2});
        b.color = key_2;
        b.box({-0.2, 0.0, -0.22}, {0.2, back_top, -0.14});
        b.box({-0.2, back_top - 0.25, -0.22}, {0.2, back_top - 0.1, -0.1});
        b.color = key_3;
        if (arms)
        {
            b.box({-0.24, 0.0, -0.14}, {-0.2, 0.2, 0.15});
            b.box({0.2, 0.0, -0.14}, {0.24, 0.2, 0.15});
        }
        if (feet)
            b.box({-0.2, -0.125, 0.45}, {0.2, -0.1, 0.62});
    };
    // A grip standing on an armrest's front end.
    const auto stick = [&b](double x) {
        const size_t first = b.vertices.size();
        b.color = metal;
        b.lathe(0.2, 0.34, 0.018, 0.018, 8);
        b.color = key_3;
        b.lathe(0.34, 0.4, 0.03, 0.02, 8);
        for (size_t i = first; i < b.vertices.size(); ++i)
        {
            b.vertices[i].x += float(x);
            b.vertices[i].z += 0.1f;
        }
    };
    if (name == "seat")
        chair(0.85, true, true);
    else if (name == "seat_hotas")
    {
        // A console either side with its grip.
        chair(0.85, false, true);
        b.color = key_3;
        b.box({-0.36, -0.125, -0.14}, {-0.22, 0.22, 0.22});
        b.box({0.22, -0.125, -0.14}, {0.36, 0.22, 0.22});
        stick(-0.29);
        stick(0.29);
    }
    else if (name == "seat_racing")
    {
        // A bucket: the backrest's wings and the pan's bolsters hold the driver.
        chair(0.8, false, true);
        b.color = key_3;
        for (double side : {-1.0, 1.0})
        {
            b.box({side > 0 ? 0.2 : -0.27, 0.1, -0.24}, {side > 0 ? 0.27 : -0.2, 0.75, -0.06});
            b.box({side > 0 ? 0.2 : -0.26, -0.125, -0.12}, {side > 0 ? 0.26 : -0.2, 0.08, 0.18});
        }
    }
    else if (name == "seat_compact")
    {
        b.color = key_1;
        b.box({-0.14, -0.125, -0.1}, {0.14, -0.02, 0.15});
        b.color = key_2;
        b.box({-0.14, -0.02, -0.16}, {0.14, 0.42, -0.1});
        b.color = key_3;
        b.box({-0.14, -0.125, 0.4}, {0.14, -0.105, 0.52});
    }
    else if (name == "seat_helm")
    {
        // A wheel on its column in front of the chair.
        chair(0.7, false, true);
        b.color = metal;
        b.box({-0.025, -0.125, 0.3}, {0.025, 0.4, 0.35});
        b.color = key_3;
        b.box({-0.26, 0.66, 0.3}, {0.26, 0.71, 0.35});
        b.box({-0.26, 0.14, 0.3}, {0.26, 0.19, 0.35});
        b.box({-0.26, 0.14, 0.3}, {-0.21, 0.71, 0.35});
        b.box({0.21, 0.14, 0.3}, {0.26, 0.71, 0.35});
        b.box({-0.21, 0.4, 0.31}, {0.21, 0.44, 0.34});
    }
    else if (name == "passenger_seat")
    {
        // A wide tall back with a head cushion, on four legs; no arms, no footrest.
        b.color = key_1;
        b.box({-0.24, -0.02, -0.125}, {0.24, 0.06, 0.2});
        b.color = key_2;
        b.box({-0.24, 0.06, -0.22}, {0.24, 0.95, -0.14});
        b.color = key_3;
        b.box({-0.14, 0.75, -0.14}, {0.14, 0.92, -0.08});
        b.color = metal;
        for (double x : {-0.21, 0.17})
            for (double z : {-0.11, 0.16})
                b.box({x, -0.125, z}, {x + 0.04, -0.02, z + 0.04});
    }
    else if (name == "seat_padded")
    {
        // Thick cushions, square arms.
        b.color = key_1;
        b.box({-0.22, -0.125, -0.13}, {0.22, 0.07, 0.2});
        b.color = key_2;
        b.box({-0.22, 0.07, -0.26}, {0.22, 0.7, -0.1});
        b.color = key_3;
        b.box({-0.28, -0.125, -0.26}, {-0.22, 0.25, 0.2});
        b.box({0.22, -0.125, -0.26}, {0.28, 0.25, 0.2});
    }
    else if (name == "seat_passenger")
    {
        // A low bench on two legs.
        b.color = key_1;
        b.box({-0.25, -0.02, -0.12}, {0.25, 0.03, 0.16});
        b.color = key_2;
        b.box({-0.25, 0.03, -0.16}, {0.25, 0.32, -0.12});
        b.color = metal;
        b.box({-0.23, -0.125, -0.1}, {-0.19, -0.02, 0.14});
        b.box({0.19, -0.125, -0.1}, {0.23, -0.02, 0.14});
    }
    else if (name == "seat_bed")
    {
        // A mattress along z with a pillow at its head.
        b.color = key_1;
        b.box({-0.22, -0.125, -0.5}, {0.22, 0.0, 0.5});
        b.color = key_2;
        b.box({-0.2, 0.0, -0.48}, {0.2, 0.1, 0.48});
        b.color = key_3;
        b.box({-0.16, 0.1, -0.46}, {0.16, 0.16, -0.3});
    }
    else if (name == "seat_stretcher")
    {
        // Two poles with handles and the canvas between them.
        b.color = metal;
        b.box({-0.24, -0.06, -0.6}, {-0.2, -0.02, 0.6});
        b.box({0.2, -0.06, -0.6}, {0.24, -0.02, 0.6});
        b.color = key_1;
        b.box({-0.2, -0.05, -0.45}, {0.2, -0.03, 0.45});
        b.color = key_3;
        b.box({-0.2, -0.125, -0.42}, {-0.16, -0.06, -0.38});
        b.box({0.16, -0.125, -0.42}, {0.2, -0.06, -0.38});
        b.box({-0.2, -0.125, 0.38}, {-0.16, -0.06, 0.42});
        b.box({0.16, -0.125, 0.38}, {0.2, -0.06, 0.42});
    }
    else if (name == "seat_medical")
    {
        // A bed with its head end raised, side rails and a drip stand.
        b.color = key_1;
        b.box({-0.22, -0.125, -0.5}, {0.22, 0.02, 0.5});
        b.color = key_2;
        b.box({-0.2, 0.02, -0.5}, {0.2, 0.4, -0.42});
        b.color = key_3;
        b.box({-0.24, 0.02, -0.3}, {-0.22, 0.14, 0.3});
        b.box({0.22, 0.02, -0.3}, {0.24, 0.14, 0.3});
        const size_t first = b.vertices.size();
        b.color = metal;
        b.lathe(-0.125, 0.8, 0.012, 0.012, 6);
        b.color = glass;
        b.box({-0.04, 0.7, -0.02}, {0.04, 0.82, 0.02});
        for (size_t i = first; i < b.vertices.size(); ++i)
        {
            b.vertices[i].x += 0.3f;
            b.vertices[i].z -= 0.4f;
        }
    }
    else if (name == "seat_handle")
    {
        // A pole to stand by with a grab bar across its top.
        b.color = metal;
        b.box({-0.1, -0.125, -0.1}, {0.1, -0.1, 0.1});
        b.lathe(-0.1, 1.0, 0.02, 0.02, 8);
        b.color = key_1;
        b.box({-0.2, 0.92, -0.025}, {0.2, 0.97, 0.025});
    }
    else if (name == "seat_harness")
    {
        // A plate on the ceiling with two straps down to a buckle.
        b.color = key_1;
        b.box({-0.12, 0.1, -0.12}, {0.12, 0.125, 0.12});
        b.color = key_2;
        b.box({-0.09, -0.1, -0.02}, {-0.07, 0.1, 0.02});
        b.box({0.07, -0.1, -0.02}, {0.09, 0.1, 0.02});
        b.color = metal;
        b.box({-0.1, -0.125, -0.03}, {0.1, -0.1, 0.03});
    }
    else if (name == "seat_harness_hanging")
    {
        // The sling the occupant hangs in.
        b.color = key_2;
        b.box({-0.16, -0.05, -0.1}, {0.16, 0.0, 0.12});
        b.color = key_3;
        b.box({-0.16, 0.0, -0.1}, {-0.13, 0.35, -0.07});
        b.box({0.13, 0.0, -0.1}, {0.16, 0.35, -0.07});
    }
    else
        return false;
    return true;
}

// Batteries and electric motors fill their cells, whose faces close a hull: what tells them
// apart stands proud of those faces. A battery has its two terminals and a label on top and a
// band round its sides; a motor has cooling ribs over its top and its two sides along z, and
// a flange round the shaft on its +x face. Small, medium and large span 1, 2 and 3 cells in x
// and back along -z. False for any other file.
inline bool electric_block_part(const std::string& file, mesh_tool::builder& b)
{
    const bool battery = file.rfind("meshes/component_battery_", 0) == 0;
    const bool motor = file.rfind("meshes/component_motor_", 0) == 0;
    if (!battery && !motor)
        return false;
    const int n = ends_with(file, "_large.mesh") ? 3 : ends_with(file, "_medium.mesh") ? 2 : 1;
    const double x0 = -0.125, x1 = 0.25 * (n - 1) + 0.125;
    const double z0 = -0.25 * (n - 1) - 0.125, z1 = 0.125;
    const double top = 0.125, proud = 0.012;
    if (battery)
    {
        const double r = 0.025 * n;
        for (double x : {x0 + 0.3 * (x1 - x0), x0 + 0.7 * (x1 - x0)})
        {
            const size_t first = b.vertices.size();
            b.color = metal;
            b.lathe(top, top + 0.02 * n + 0.02, r, r, 10);
            for (size_t i = first; i < b.vertices.size(); ++i)
            {
                b.vertices[i].x += float(x);
                b.vertices[i].z += float(z1 - 0.35 * (z1 - z0));
            }
        }
        b.color = key_2;
        b.box({x0 + 0.2 * (x1 - x0), top, z0 + 0.2 * (z1 - z0)}, {x1 - 0.2 * (x1 - x0), top + proud, z0 + 0.45 * (z1 - z0)});
        b.color = key_3;
        const double y0 = -0.04, y1 = 0.02;
        b.box({x0 - proud, y0, z0 - proud}, {x1 + proud, y1, z0 + 0.01});
        b.box({x0 - proud, y0, z1 - 0.01}, {x1 + proud, y1, z1 + proud});
        b.box({x0 - proud, y0, z0}, {x0 + 0.01, y1, z1});
        b.box({x1 - 0.01, y0, z0}, {x1 + proud, y1, z1});
        return true;
    }
    // Motor: ribs across x on top and down the two z sides.
    b.color = key_3;
    const int ribs = 2 * n + 1;
    for (int i = 0; i < ribs; ++i)
    {
        const double z = z0 + (z1 - z0) * (i + 0.5) / ribs;
        b.box({x0 + 0.02, top, z - 0.012}, {x1 - 0.02, top + 2 * proud, z + 0.012});
    }
    for (int i = 0; i < ribs; ++i)
    {
        const double y = -0.1 + 0.2 * (i + 0.5) / ribs;
        b.box({x0 + 0.02, y - 0.01, z0 - 2 * proud}, {x1 - 0.02, y + 0.01, z0});
        b.box({x0 + 0.02, y - 0.01, z1}, {x1 - 0.02, y + 0.01, z1 + 2 * proud});
    }
    b.color = metal;
    const double zc = 0.5 * (z0 + z1);
    const double h = 0.08 * n;
    b.box({x1, -h, zc - h}, {x1 + proud, h, zc + h});
    return true;
}

// The small ladder section: two rails along z (the climbing axis) the whole quarter metre
// of the section, so that stacked sections meet, a rung across them and a bracket from each
// rail back to the wall at the block's -y face. False for any other file.
inline bool ladder_part(const std::string& file, mesh_tool::builder& b)
{
    if (file != "meshes/component_ladder_small.mesh")
        return false;
    b.color = key_1;
    b.box({-0.11, 0.03, -0.125}, {-0.08, 0.09, 0.125});
    b.box({0.08, 0.03, -0.125}, {0.11, 0.09, 0.125});
    b.color = key_2;
    b.box({-0.08, 0.045, -0.015}, {0.08, 0.075, 0.015});
    b.color = metal;
    b.box({-0.105, -0.125, -0.02}, {-0.085, 0.03, 0.02});
    b.box({0.085, -0.125, -0.02}, {0.105, 0.03, 0.02});
    return true;
}

// The shape of one file, chosen by its name.
// Lathes run along y: turns the vertices from `first` on so that y lies along z, then
// moves them by (x, y) in the block's plane.
inline void turn_onto_z(mesh_tool::builder& b, size_t first, double x, double y)
{
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        const float py = v.y, ny = v.ny;
        v.y = -v.z + float(y);
        v.ny = -v.nz;
        v.z = py;
        v.nz = ny;
        v.x += float(x);
    }
}

// The modular engine's parts. Shafts run along z through the middle of their square (one,
// three or five voxels across); cylinders stand on -y towards their shaft; manifold pieces
// are pipes between their couplings. The drawn parts of the belt accessories and the large
// pulleys ("_rotor") are wheels about z with spokes and a lug off the axis, so that their
// turning shows. False for any other file.
inline bool modular_engine_part(const std::string& file, mesh_tool::builder& b)
{
    const std::string prefix = "meshes/component_modular_engine_";
    if (file.rfind(prefix, 0) != 0)
        return false;
    const std::string name = file.substr(prefix.size());
    const auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    const double size = has("5x5") ? 5.0 : has("3x") ? 3.0 : 1.0;
    // The middle of the square from the origin voxel's centre; the 3x1 shaft lies along x.
    const double cx = (size - 1.0) * 0.125;
    const double cy = has("3x1") ? 0.0 : cx;
    const double half = 0.125 * size - 0.01;
    const auto round_along_z = [&](double z0, double z1, double r0, double r1, int segments, double x, double y) {
        const size_t first = b.vertices.size();
        b.lathe(z0, z1, r0, r1, segments);
        turn_onto_z(b, first, x, y);
    };
    const auto spoked_wheel = [&](double radius, double z0, double z1) {
        b.color = metal;
        round_along_z(z0, z1, radius * 0.25, radius * 0.25, 12, cx, cy);
        b.color = key_2;
        const size_t first = b.vertices.size();
        b.torus(radius * 0.9, radius * 0.1, 8, 24);
        for (size_t i = first; i < b.vertices.size(); ++i)
        {
            b.vertices[i].x += float(cx);
            b.vertices[i].y += float(cy);
            b.vertices[i].z += float((z0 + z1) * 0.5);
        }
        b.color = key_1;
        for (int spoke = 0; spoke < 3; ++spoke)
        {
            const size_t from = b.vertices.size();
            b.box({-radius * 0.06, 0.0, z0 * 0.6}, {radius * 0.06, radius * 0.85, z1 * 0.6});
            turn_about_z(b, from, spoke * 2.0 * 3.14159265358979323846 / 3.0);
            for (size_t i = from; i < b.vertices.size(); ++i)
            {
                b.vertices[i].x += float(cx);
                b.vertices[i].y += float(cy);
            }
        }
        // The lug on one spoke only.
        b.color = key_3;
        b.box({cx - radius * 0.12, cy + radius * 0.5, z1 * 0.6}, {cx + radius * 0.12, cy + radius * 0.7, z1});
    };
    if (ends_with(name, "_rotor.mesh"))
        spoked_wheel(size > 1.0 ? 0.125 * size - 0.03 : 0.09, -0.05, 0.05);
    else if (has("crankshaft") || has("flywheel"))
    {
        b.color = metal;
        round_along_z(-0.125, 0.125, 0.03 * size, 0.03 * size, 12, cx, cy);
        // The crank throw shows where the pistons ride.
        b.color = key_2;
        b.box({cx - 0.04 * size, cy - 0.02 * size, -0.03}, {cx + 0.04 * size, cy + 0.09 * size, 0.03});
        if (has("flywheel"))
        {
            b.color = key_1;
            round_along_z(-0.06, 0.06, half * 0.9, half * 0.9, 24, cx, cy);
        }
        if (has("converter"))
        {
            b.color = key_1;
            round_along_z(-0.125, 0.0, half * 0.6, half * 0.3, 16, cx, cy);
        }
    }
    else if (has("cylinder") || has("piston"))
    {
        b.color = key_1;
        b.box({cx - half, cy - half, -half * 0.8 / size}, {cx + half, cy + half * 0.5, half * 0.8 / size});
        b.color = key_2;
        round_along_z(-0.1, 0.1, half * 0.45, half * 0.45, 16, cx, cy + half * 0.55);
        b.color = metal;
        for (int rib = -1; rib <= 1; ++rib)
            b.box({cx - half, cy + rib * half * 0.3 - 0.005, -0.11}, {cx + half, cy + rib * half * 0.3 + 0.005, 0.11});
    }
    else if (has("gearbox") || has("clutch"))
    {
        b.color = key_1;
        round_along_z(-0.1, 0.04, half * 0.95, half * 0.95, 24, cx, cy);
        b.color = metal;
        round_along_z(0.04, 0.125, half * 0.4, half * 0.3, 16, cx, cy);
        b.color = key_3;
        b.box({cx - 0.02, cy, -0.02}, {cx + 0.02, cy + half, 0.02});
    }
    else if (has("manifold_corner") || has("manifold_straight") || has("manifold_t") || has("exhaust"))
    {
        // Pipes from the centre out of the coupled faces: +x and -x, or +x and +z.
        b.color = metal;
        b.lathe(-0.06, 0.06, 0.07, 0.07, 12);
        const size_t along_x = b.vertices.size();
        b.color = key_2;
        b.lathe(has("corner") ? 0.0 : -0.125, 0.125, 0.045, 0.045, 12);
        turn_onto_x(b, along_x);
        if (has("corner") || has("manifold_t") || has("exhaust"))
        {
            b.color = key_2;
            round_along_z(has("exhaust") ? -0.125 : 0.0, 0.125, 0.045, 0.045, 12, 0.0, 0.0);
        }
    }
    else if (has("intake") || has("air_") || has("coolant"))
    {
        b.color = key_1;
        b.box({-0.1, -0.09, -0.09}, {0.06, 0.09, 0.09});
        const size_t along_x = b.vertices.size();
        b.color = metal;
        b.lathe(-0.125, -0.06, 0.05, 0.05, 12);
        turn_onto_x(b, along_x);
        b.color = key_3;
        round_along_z(has("coolant") ? -0.125 : 0.0, 0.125, 0.04, has("air_ram") ? 0.07 : 0.04, 12, 0.0, 0.0);
    }
    else if (has("drive_belt") || has("power_manifold"))
    {
        // The shaft's hub; the large pulleys draw their wheel as "_rotor".
        b.color = metal;
        round_along_z(-0.125, 0.0, 0.04 * size, 0.04 * size, 12, cx, cy);
        if (size == 1.0)
        {
            b.color = key_2;
            round_along_z(-0.04, 0.04, 0.1, 0.1, 20, 0.0, 0.0);
            b.color = key_3;
            b.box({-0.02, 0.05, 0.04}, {0.02, 0.09, 0.06});
        }
        else
        {
            b.color = key_1;
            b.box({cx - 0.06 * size, cy - half, -0.125}, {cx + 0.06 * size, cy - 0.03 * size, -0.06});
        }
    }
    else if (has("alternator") || has("fluid_pump") || has("starter"))
    {
        // The housing behind the wheel it turns.
        b.color = has("alternator") ? key_1 : has("starter") ? key_3 : key_2;
        round_along_z(-0.125, -0.05, 0.1, 0.1, 16, 0.0, 0.0);
        b.color = metal;
        b.box({-0.12, -0.11, -0.125}, {0.12, -0.08, -0.05});
    }
    else if (has("sensor"))
    {
        b.color = key_1;
        b.box({-0.06, -0.125, -0.06}, {0.06, -0.05, 0.06});
        b.color = metal;
        b.lathe(-0.05, 0.08, 0.015, 0.01, 8);
    }
    else
    {
        b.color = key_1;
        b.box({-half, -half, -half}, {half, half, half});
    }
    return true;
}

// Solid rocket sections, round along their long (y) axis and centred on their N × N × N
// cells: the nozzle's casing with its bell opening towards +y, where the exhaust leaves;
// the fuel tube; the nose cone pointing to -y; and the swept fin the fin sections draw
// four times, reaching out along (1, 0, 1) from the origin with its hinge along that line.
// False for any other file.
inline bool solid_rocket_part(const std::string& file, mesh_tool::builder& b)
{
    static const std::pair<const char*, int> sizes[] = {{"small", 1}, {"medium", 2}, {"large", 3}, {"huge", 5}};
    const std::string base = "meshes/component_solid_rocket_";
    if (file == base + "nose.mesh")
    {
        b.color = key_1;
        b.lathe(-0.125, 0.125, 0.0, 0.115, 16);
        return true;
    }
    for (const auto& [name, n] : sizes)
    {
        const double c = 0.125 * double(n - 1);
        const double y0 = -0.125;
        const double y1 = 0.25 * double(n) - 0.125;
        const size_t first = b.vertices.size();
        if (file == base + "nozzle_" + name + ".mesh")
        {
            const double mid = y0 + 0.4 * (y1 - y0);
            b.color = key_1;
            b.lathe(y0, mid, 0.11 * n, 0.1 * n, 16);
            b.color = metal;
            b.lathe(mid, y1, 0.05 * n, 0.12 * n, 16);
        }
        else if (file == base + name + ".mesh" || file == base + name + "_fins.mesh")
        {
            b.color = key_1;
            b.lathe(y0, y1, 0.115 * n, 0.115 * n, 16);
            b.color = key_2;
            b.lathe(y0 + 0.02, y0 + 0.06, 0.118 * n, 0.118 * n, 16);
        }
        else if (file == base + "fin_" + name + ".mesh")
        {
            // Root chord along the body, a shorter tip set back towards the exhaust.
            const double root = 0.1 * n;
            const double span = 0.12 * n;
            b.color = key_2;
            b.box({root, -0.1 * n, -0.006}, {root + span * 0.5, 0.1 * n, 0.006});
            b.box({root + span * 0.5, -0.02 * n, -0.006}, {root + span, 0.1 * n, 0.006});
            turn_about_y(b, first, -0.78539816339744831);
            return true;
        }
        else
            continue;
        place_about_y(b, first, 0.0, c, -c);
        for (size_t i = first; i < b.vertices.size(); ++i)
            b.vertices[i].y += float(c);
        return true;
    }
    return false;
}

// The doors' moving parts, in the door's frame from its first cell's centre: a leaf panel
// with a frame edge round it (and a handle on the manual leaves), the manual doors' highlight
// round the handle, and the docking doors' ready light as an additive list. False for any
// other file.
inline bool door_part(const std::string& file, mesh_tool::builder& b)
{
    struct leaf_size
    {
        const char* suffix;
        double width;
        double height;
    };
    const leaf_size sizes[] = {{"_leaf_1x2.mesh", 0.25, 0.5}, {"_leaf_2x2.mesh", 0.5, 0.5},
                               {"_leaf_2x3.mesh", 0.5, 0.75}, {"_leaf_3x3.mesh", 0.75, 0.75}};
    if (file.rfind("meshes/component_door", 0) != 0)
        return false;
    const bool hatch = file == "meshes/component_door_leaf_2x2.mesh";
    for (const leaf_size& size : sizes)
    {
        if (!ends_with(file, size.suffix))
            continue;
        const double x0 = -0.12, x1 = size.width - 0.13, y0 = -0.12, y1 = size.height - 0.13;
        const double t = 0.03, e = 0.02;
        if (hatch)
        {
            // The hatch lies flat: its panel spans x and −z.
            b.color = key_1;
            b.box({x0 + e, -t, -y1 + e}, {x1 - e, t, -y0 - e});
            b.color = key_2;
            b.box({x0, -t - 0.005, -y1}, {x1, t + 0.005, -y1 + e});
            b.box({x0, -t - 0.005, -y0 - e}, {x1, t + 0.005, -y0});
            return true;
        }
        b.color = key_1;
        b.box({x0 + e, y0 + e, -t}, {x1 - e, y1 - e, t});
        b.color = key_2;
        b.box({x0, y0, -t - 0.005}, {x1, y0 + e, t + 0.005});
        b.box({x0, y1 - e, -t - 0.005}, {x1, y1, t + 0.005});
        b.box({x0, y0, -t - 0.005}, {x0 + e, y1, t + 0.005});
        b.box({x1 - e, y0, -t - 0.005}, {x1, y1, t + 0.005});
        if (file.find("_manual_") != std::string::npos)
        {
            b.color = metal;
            b.box({x1 - 0.07, (y0 + y1) * 0.5 - 0.01, t}, {x1 - 0.03, (y0 + y1) * 0.5 + 0.01, t + 0.03});
        }
        return true;
    }
    if (file == "meshes/component_door_manual_highlight.mesh")
    {
        b.begin_part(2);
        b.color = glow;
        b.box({0.04, 0.1, 0.06}, {0.13, 0.15, 0.07});
        return true;
    }
    if (file == "meshes/component_door_dock_light.mesh")
    {
        b.color = metal;
        b.box({-0.03, -0.03, 0.12}, {0.03, 0.03, 0.13});
        b.begin_part(2);
        b.color = glow;
        b.box({-0.02, -0.02, 0.13}, {0.02, 0.02, 0.15});
        return true;
    }
    return false;
}

// The coupling blocks' parts: the glowing face of a connector or a magnet (its whole shape
// is its additive list, on the block's +y face), and the rail segment's rail, which runs
// the full length of its cell so that segments in a line read as one rail. False for any
// other file.
inline bool coupling_part(const std::string& file, mesh_tool::builder& b)
{
    if (file == "meshes/component_connector_glow.mesh" || file == "meshes/component_magall_glow.mesh")
    {
        b.parts.clear();
        b.begin_part(2);
        b.color = glow;
        b.box({-0.08, 0.12, -0.08}, {0.08, 0.13, 0.08});
    }
    else if (file == "meshes/component_connector_slider_track.mesh")
    {
        b.color = key_1;
        b.box({-0.11, -0.125, -0.125}, {0.11, -0.05, 0.125});
        b.color = metal;
        b.box({-0.03, -0.05, -0.125}, {0.03, 0.1, 0.125});
        b.box({-0.06, 0.1, -0.125}, {0.06, 0.125, 0.125});
    }
    else
        return false;
    return true;
}

// Weapons: rotary barrel clusters, breech blocks, barrel glow, rounds in belts and shell
// loaders, launcher rockets (identical, so their indices split evenly by the capacity),
// the loaded flare, and the fixed shells, spent case and muzzle flash.
inline bool weapon_part(const std::string& file, mesh_tool::builder& b)
{
    const auto shell = [&b](double length, double radius) {
        b.color = metal;
        b.lathe(0.0, length * 0.35, radius, radius, 12);
        b.color = key_1;
        b.lathe(length * 0.35, length, radius, radius * 0.2, 12);
    };
    if (file == "meshes/component_weapon_rotary_barrels.mesh")
    {
        b.color = metal;
        for (int i = 0; i < 6; ++i)
        {
            const double a = 2.0 * 3.14159265358979 * i / 6.0;
            const double x = 0.05 * std::cos(a), z = 0.05 * std::sin(a);
            b.box({x - 0.012, 0.0, z - 0.012}, {x + 0.012, 0.6, z + 0.012});
        }
    }
    else if (file == "meshes/component_weapon_barrel_glow.mesh")
    {
        b.parts.clear();
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.0, 0.5, 0.04, 0.04, 10);
    }
    else if (file.rfind("meshes/component_weapon_breech_", 0) == 0)
    {
        const double size = ends_with(file, "_xxl.mesh") ? 0.4 : ends_with(file, "_xl.mesh") ? 0.3 : 0.2;
        b.color = key_2;
        b.box({-size * 0.5, -size * 0.5, -size * 0.5}, {size * 0.5, size * 0.5, size * 0.5});
        b.color = metal;
        b.box({-size * 0.2, size * 0.5, -size * 0.2}, {size * 0.2, size * 0.6, size * 0.2});
    }
    else if (file == "meshes/component_weapon_round_small.mesh")
    {
        b.color = metal;
        b.lathe(-0.08, 0.02, 0.02, 0.02, 8);
        b.color = key_1;
        b.lathe(0.02, 0.08, 0.02, 0.004, 8);
    }
    else if (file == "meshes/component_weapon_shell_loader.mesh")
        shell(0.6, 0.06);
    else if (file == "meshes/component_shell_l_override.mesh")
        shell(0.6, 0.06);
    else if (file == "meshes/component_shell_xl_override.mesh")
        shell(1.0, 0.09);
    else if (file == "meshes/component_shell_xxl_override.mesh")
        shell(1.6, 0.13);
    else if (file == "meshes/fx_muzzle_flash.mesh")
    {
        // A star: a cone forward and four flat petals around it.
        b.parts.clear();
        b.begin_part(2);
        b.color = glow;
        b.lathe(0.0, 0.3, 0.08, 0.0, 12);
        b.box({-0.2, 0.0, -0.01}, {0.2, 0.06, 0.01});
        b.box({-0.01, 0.0, -0.2}, {0.01, 0.06, 0.2});
    }
    else if (file.rfind("meshes/component_weapon_rockets_", 0) == 0)
    {
        const int count = ends_with(file, "_6.mesh") ? 6 : 4;
        for (int i = 0; i < count; ++i)
        {
            const double x = -0.15 + 0.3 * (i % 2);
            const double z = -0.15 + 0.3 * double(i / 2) / double(count / 2 - 1 > 0 ? count / 2 - 1 : 1);
            b.color = key_1;
            b.box({x - 0.04, -0.2, z - 0.04}, {x + 0.04, 0.3, z + 0.04});
        }
    }
    else if (file == "meshes/component_flare_loaded.mesh")
    {
        b.color = key_1;
        b.lathe(-0.05, 0.1, 0.04, 0.04, 10);
        b.color = key_2;
        b.lathe(0.1, 0.12, 0.04, 0.0, 10);
    }
    else
        return false;
    return true;
}

// Takes a builder wound the renderer's way (`mesh_tool::clockwise_builder`).
inline void build(const std::string& file, mesh_tool::builder& b)
{
    b.begin_part(0);
    if (microprocessor_piece(file, b))
        return;
    if (instrument_part(file, b))
        return;
    if (indicator_moving_part(file, b))
        return;
    if (logic_gate_moving_part(file, b))
        return;
    if (button_moving_part(file, b))
        return;
    if (video_radio_part(file, b))
        return;
    if (radar_dish_part(file, b))
        return;
    if (lamp_moving_part(file, b))
        return;
    if (power_moving_part(file, b))
        return;
    if (fluid_moving_part(file, b))
        return;
    if (oil_rig_part(file, b))
        return;
    if (simple_wheel_part(file, b))
        return;
    if (seat_part(file, b))
        return;
    if (electric_block_part(file, b))
        return;
    if (ladder_part(file, b))
        return;
    if (rail_and_ski_part(file, b))
        return;
    if (control_surface_part(file, b))
        return;
    if (equipment_block_meshes::build(file, b))
        return;
    if (solid_rocket_part(file, b))
        return;
    if (steam_moving_part(file, b))
        return;
    if (slider_moving_part(file, b))
        return;
    if (modular_engine_part(file, b))
        return;
    if (advanced_wheel_part(file, b))
        return;
    if (coupling_part(file, b))
        return;
    if (door_part(file, b))
        return;
    if (weapon_part(file, b))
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
