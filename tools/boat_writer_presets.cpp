// The vehicle editor's preset vehicles and their pictures. The pictures show every occupied
// cell as a cube in its block's colour, seen from above the bow's right, over a dark ground.

#include "tools/boat_writer_presets.h"

#include "tools/tool_png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr uint32_t picture_side = 512;
constexpr uint8_t ground = 16;
// How far around a block's own cell its other cells may lie.
constexpr int32_t block_reach = 3;

// A suspension wheel stands on the frame's side face as the editor stands it there: its
// wishbone (local +y) reaching out from the face, its spring's drop (local +z) down, and its
// drive coming in through the face it is mounted by. A motor's shaft (local +x) is turned
// into the wheel beside it.
constexpr int32_t mounted_left[9] = {0, 0, 1, -1, 0, 0, 0, -1, 0};
constexpr int32_t mounted_right[9] = {0, 0, -1, 1, 0, 0, 0, -1, 0};
constexpr int32_t shaft_left[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
constexpr int32_t shaft_right[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

constexpr mm_color8 hull_blue{46, 92, 150, 255};
constexpr mm_color8 deck_grey{110, 112, 118, 255};
constexpr mm_color8 frame_red{170, 52, 40, 255};
constexpr mm_color8 plank_brown{140, 96, 58, 255};
constexpr mm_color8 tyre_black{44, 44, 46, 255};

void paint(boat_builder& boat, const char* name, mm_color8 color)
{
    for (c_scene_vehicle_component_base* block : boat.body->components)
        if (block->definition != nullptr && block->definition->file_name.equals_c_string(name))
            block->set_color(color);
}

// A four-wheeled buggy: a frame of blocks 7 wide and 12 long, a suspension wheel at each
// corner driven by an electric motor in the frame's corner beside it, a battery feeding the
// motors, and the seat: its side axis on the front wheels' steering, its forward axis on the
// left motors' throttles and, through an invert gate, on the right ones'. The two sides'
// wheels face each other, so that they steer alike; their axles then turn the other way
// round, and the right side's drive with them.
bool build_field_buggy(boat_builder& boat)
{
    if (!boat.load({"01_block", "motor_small", "battery_small", "seat", "wheel_advanced_5_sus", "gate_float_invert"}))
        return false;
    c_scene_vehicle_component_base* seat = boat.place("seat", {3, 2, 7});
    c_scene_vehicle_component_base* battery = boat.place("battery_small", {3, 2, 2});
    c_scene_vehicle_component_base* invert = boat.place("gate_float_invert", {3, 2, 4});
    if (boat.failed || seat == nullptr || battery == nullptr || invert == nullptr)
        return false;
    const mm_vec3_s32 forward = boat.node_cell(*seat, "Axis 2");
    const mm_vec3_s32 sideways = boat.node_cell(*seat, "Axis 1");
    const mm_vec3_s32 power = boat.node_cell(*battery, "Electric");
    const mm_vec3_s32 backward = boat.node_cell(*invert, "Output");
    boat.link(forward, boat.node_cell(*invert, "Input"), logic_node_type_number);
    for (int32_t z : {2, 9})
    {
        c_scene_vehicle_component_base* wheels[2] = {boat.place("wheel_advanced_5_sus", {-1, 1, z}, mounted_left),
                                                     boat.place("wheel_advanced_5_sus", {7, 1, z}, mounted_right)};
        c_scene_vehicle_component_base* motors[2] = {boat.place("motor_small", {0, 1, z}, shaft_left),
                                                     boat.place("motor_small", {6, 1, z}, shaft_right)};
        if (boat.failed)
            return false;
        for (uint32_t side = 0; side < 2; ++side)
        {
            boat.link(side == 0 ? forward : backward, boat.node_cell(*motors[side], "Throttle"),
                      logic_node_type_number);
            boat.link(power, boat.node_cell(*motors[side], "Electric"), logic_node_type_electric);
            if (z == 9)
                boat.link(sideways, boat.node_cell(*wheels[side], "Steering"), logic_node_type_number);
        }
    }
    for (int32_t x = 0; x < 7; ++x)
        for (int32_t z = 0; z < 12; ++z)
            if (!((x == 0 || x == 6) && (z == 2 || z == 9)))
                boat.place("01_block", {x, 1, z});
    if (boat.failed)
        return false;
    paint(boat, "01_block", frame_red);
    paint(boat, "wheel_advanced_5_sus", tyre_black);
    return true;
}

struct cell
{
    mm_vec3_s32 at;
    mm_color8 color;
};

// Every solid cell of the body's blocks with its block's colour: the physics voxels of its
// definition turned with the block, or its own cell for a block without any.
std::vector<cell> occupied_cells(const c_scene_vehicle_body& body)
{
    std::vector<cell> cells;
    for (const c_scene_vehicle_component_base* block : body.components)
    {
        const mm_vec3_s32& at = block->voxel_position;
        const int32_t* r = block->rotation;
        bool any = false;
        if (block->definition != nullptr)
            for (const component_voxel_definition& voxel : block->definition->voxels)
            {
                if ((voxel.flags & component_voxel_definition::flag_physics) == 0)
                    continue;
                const mm_vec3_s32& p = voxel.position;
                const mm_vec3_s32 turned{at.x + r[0] * p.x + r[3] * p.y + r[6] * p.z,
                                         at.y + r[1] * p.x + r[4] * p.y + r[7] * p.z,
                                         at.z + r[2] * p.x + r[5] * p.y + r[8] * p.z};
                cells.push_back({turned, block->color_base});
                any = true;
            }
        if (!any)
            cells.push_back({at, block->color_base});
    }
    return cells;
}

struct point
{
    float x;
    float y;
};

class picture
{
public:
    picture() : rgba(size_t(picture_side) * picture_side * 4)
    {
        for (size_t i = 0; i < rgba.size(); i += 4)
        {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = ground;
            rgba[i + 3] = 255;
        }
    }

    // Fills the convex quadrilateral a b c d (in order round its edge).
    void fill(const std::array<point, 4>& q, mm_color8 color)
    {
        float top = q[0].y, bottom = q[0].y, left = q[0].x, right = q[0].x;
        for (const point& p : q)
        {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        const int32_t y0 = std::max(0, int32_t(std::floor(top)));
        const int32_t y1 = std::min(int32_t(picture_side) - 1, int32_t(std::ceil(bottom)));
        const int32_t x0 = std::max(0, int32_t(std::floor(left)));
        const int32_t x1 = std::min(int32_t(picture_side) - 1, int32_t(std::ceil(right)));
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                if (inside(q, {float(x) + 0.5f, float(y) + 0.5f}))
                {
                    uint8_t* pixel = &rgba[(size_t(y) * picture_side + size_t(x)) * 4];
                    pixel[0] = color.r;
                    pixel[1] = color.g;
                    pixel[2] = color.b;
                }
    }

    std::vector<uint8_t> rgba;

private:
    static bool inside(const std::array<point, 4>& q, point p)
    {
        bool positive = false, negative = false;
        for (size_t i = 0; i < 4; ++i)
        {
            const point& a = q[i];
            const point& b = q[(i + 1) % 4];
            const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            positive = positive || side > 0.0f;
            negative = negative || side < 0.0f;
        }
        return !(positive && negative);
    }
};

mm_color8 shaded(mm_color8 color, float light)
{
    return {uint8_t(float(color.r) * light), uint8_t(float(color.g) * light), uint8_t(float(color.b) * light), 255};
}

// The cells as cubes: the top, the +x and the +z faces show, nearer cubes drawn over farther
// ones, the whole scaled to fill the picture with a margin.
bool write_picture(const c_scene_vehicle_body& body, const std::string& path)
{
    std::vector<cell> cells = occupied_cells(body);
    const float cos30 = 0.8660254f;
    auto project = [&](float x, float y, float z) { return point{(x - z) * cos30, (x + z) * 0.5f - y}; };
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const cell& c : cells)
        for (int32_t corner = 0; corner < 8; ++corner)
        {
            const point p = project(float(c.at.x + (corner & 1)), float(c.at.y + ((corner >> 1) & 1)),
                                    float(c.at.z + ((corner >> 2) & 1)));
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    picture out;
    if (!cells.empty())
    {
        const float margin = 32.0f;
        const float scale = std::min((float(picture_side) - 2.0f * margin) / (right - left),
                                     (float(picture_side) - 2.0f * margin) / (bottom - top));
        const point centre{(left + right) / 2.0f, (top + bottom) / 2.0f};
        auto screen = [&](float x, float y, float z) {
            const point p = project(x, y, z);
            return point{float(picture_side) / 2.0f + (p.x - centre.x) * scale,
                         float(picture_side) / 2.0f + (p.y - centre.y) * scale};
        };
        // Far to near: the faces shown point along +x, +y and +z.
        std::sort(cells.begin(), cells.end(), [](const cell& a, const cell& b) {
            return a.at.x + a.at.y + a.at.z < b.at.x + b.at.y + b.at.z;
        });
        // Each face a little darker at its rim, so that the blocks of one colour read apart.
        auto face = [&](const std::array<point, 4>& q, mm_color8 color, float light) {
            out.fill(q, shaded(color, light * 0.82f));
            const point m{(q[0].x + q[1].x + q[2].x + q[3].x) / 4.0f, (q[0].y + q[1].y + q[2].y + q[3].y) / 4.0f};
            std::array<point, 4> inner = q;
            for (point& p : inner)
                p = {m.x + (p.x - m.x) * 0.86f, m.y + (p.y - m.y) * 0.86f};
            out.fill(inner, shaded(color, light));
        };
        for (const cell& c : cells)
        {
            const float x = float(c.at.x), y = float(c.at.y), z = float(c.at.z);
            face({screen(x, y + 1, z), screen(x + 1, y + 1, z), screen(x + 1, y + 1, z + 1), screen(x, y + 1, z + 1)},
                 c.color, 1.0f);
            face({screen(x + 1, y, z), screen(x + 1, y + 1, z), screen(x + 1, y + 1, z + 1), screen(x + 1, y, z + 1)},
                 c.color, 0.78f);
            face({screen(x, y, z + 1), screen(x + 1, y, z + 1), screen(x + 1, y + 1, z + 1), screen(x, y + 1, z + 1)},
                 c.color, 0.58f);
        }
    }
    return tool_write_png("boat_writer", path, out.rgba, picture_side, picture_side);
}

} // namespace

bool write_preset_vehicles(const std::string& folder)
{
    struct preset
    {
        const char* name;
        bool (*build)(boat_builder&);
    };
    const preset presets[] = {
        {"small_motor_boat", &build_motor_boat},
        {"field_buggy", &build_field_buggy},
        {"simple_raft", &build_simple_raft},
    };
    for (const preset& p : presets)
    {
        boat_builder boat;
        if (!p.build(boat))
        {
            std::fprintf(stderr, "boat_writer: the preset \"%s\" cannot be built\n", p.name);
            return false;
        }
        if (p.build == &build_motor_boat)
            paint(boat, "01_block", hull_blue);
        if (p.build == &build_simple_raft)
            paint(boat, "01_block", plank_brown);
        paint(boat, "seat", deck_grey);
        paint(boat, "seat_passenger", deck_grey);
        const std::string base = folder + "/" + p.name;
        if (!write_vehicle_file(boat, base + ".xml") || !write_picture(*boat.body, base + ".png"))
            return false;
    }
    return true;
}
