/*
 * Builds and gives back the resources the map is drawn with: the sprite atlas, a tinted quad for
 * each icon slot, some shared quads and three textures. load requests the atlas first, because
 * build_icons walks the recipe table and build_icon looks each sprite up in that atlas to size its
 * quad and set its uv. Colour and scale are baked into the vertices, so changing either means
 * building the quad again. Each handle carries its manager, and the destructor goes through it.
 */
#include "game/session/map/c_map_icon_set.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/ui/draw/mm_ui_atlas_description.h"

#include <cstring>

namespace
{

constexpr const char* atlas_path = "graphics/ui/map/atlas_mapicons.xml";
// Vertex sizes in bytes: 12 of position and 4 of colour, then 8 of uv in the textured kind. They
// must agree with the offsets the vertices are written at.
constexpr uint32_t textured_vertex = 24;
constexpr uint32_t plain_vertex = 16;

// Red sits in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, which is how plain_quad copies them into a vertex. rgba(0xdc, 0, 0, 0xff) gives 0xff0000dc.
constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

constexpr uint32_t light = rgba(0xe6, 0xe6, 0xe6, 0xff);
constexpr uint32_t white = rgba(0xff, 0xff, 0xff, 0xff);
constexpr uint32_t dark = rgba(0x16, 0x15, 0x13, 0xff);
constexpr uint32_t red = rgba(0xdc, 0x00, 0x00, 0xff);
constexpr uint32_t dark_red = rgba(0x64, 0x00, 0x00, 0xff);
constexpr uint32_t green = rgba(0x3c, 0xf4, 0x82, 0xff);
constexpr uint32_t black = rgba(0x00, 0x00, 0x00, 0xff);

// One row ties a slot to its sprite, tint and scale. Slots may share a sprite and differ only in
// tint, as the circles do; each still gets a quad of its own.
struct icon_recipe
{
    // The index into icons, so the rows need not follow the order of the enum.
    c_map_icon_set::e_slot slot;
    const char* sprite;
    uint32_t colour;
    float scale;
};

using s = c_map_icon_set;

// In build order.
constexpr icon_recipe icon_recipes[] = {
    {s::slot_player_circle_light, "playercircle", light, 1.0f},
    {s::slot_network, "network", light, 0.6f},
    {s::slot_player_circle_dark, "playercircle", dark, 1.0f},
    {s::slot_player_circle_red, "playercircle", red, 1.0f},
    {s::slot_player_circle_white, "playercircle", white, 1.0f},
    {s::slot_circle_dark, "circle", dark, 1.0f},
    {s::slot_circle_light, "circle", light, 1.0f},
    {s::slot_circle_red, "circle", red, 1.0f},
    {s::slot_dashed_circle_red, "dashedcircle", red, 1.0f},
    {s::slot_circle_dark_red, "circle", dark_red, 1.0f},
    {s::slot_circle_green, "circle", green, 1.0f},
    {s::slot_mission_marker, "missionmarker", light, 0.8f},
    {s::slot_question_mark, "questionmark", light, 0.8f},
    {s::slot_vehicle, "vehicle", light, 0.8f},
    {s::slot_waypoint, "waypoint", light, 1.0f},
    {s::slot_target_circle, "targetcircle", white, 1.0f},
    {s::slot_hangar, "hangar", dark_red, 0.9f},
    {s::slot_home, "home", light, 0.9f},
    {s::slot_home_purchase, "home_purchase", dark, 0.6f},
    {s::slot_survivor, "survivoricon", dark_red, 0.6f},
    {s::slot_crate, "crateicon", dark_red, 0.6f},
    {s::slot_mystery, "mysteryicon", dark_red, 0.6f},
    {s::slot_fire, "fireicon", dark_red, 0.6f},
    {s::slot_ice, "iceicon", dark_red, 0.6f},
    {s::slot_cargo_dropoff, "cargo_dropoff", black, 0.6f},
    {s::slot_cargo_pickup, "cargo_pickup", black, 0.6f},
    {s::slot_flag_1, "flag1", dark_red, 0.6f},
    {s::slot_flag_2, "flag2", dark_red, 0.6f},
    {s::slot_house, "house", dark_red, 0.6f},
    {s::slot_car, "car", dark_red, 0.6f},
    {s::slot_plane, "plane2", dark_red, 0.6f},
    {s::slot_tank, "tank", dark_red, 0.6f},
    {s::slot_helicopter, "helicopter", dark_red, 0.6f},
    {s::slot_ship, "ship2", dark_red, 0.6f},
    {s::slot_small_boat, "small_boat", dark_red, 0.6f},
    {s::slot_attack, "attack", dark_red, 0.6f},
    {s::slot_defence, "defence", dark_red, 0.6f},
    {s::slot_cross_a, "iconcross", black, 0.5f},
    {s::slot_cross_b, "iconcross", black, 0.5f},
    {s::slot_wreckage, "iconwreckage", black, 0.5f},
    {s::slot_terminal, "iconterminal", black, 0.5f},
    {s::slot_military, "iconmilitary", black, 0.5f},
    {s::slot_heritage, "iconheritage", black, 0.5f},
    {s::slot_rig, "iconrig", black, 0.5f},
    {s::slot_industrial, "iconindustrial", black, 0.5f},
    {s::slot_hospital, "iconhospital", white, 0.5f},
    {s::slot_science, "iconscience", black, 0.5f},
    {s::slot_airport, "iconairport", black, 0.5f},
    {s::slot_coastguard, "iconcoastguard", black, 0.5f},
    {s::slot_lighthouse, "iconlighthouse", black, 0.5f},
    {s::slot_fuel_buy, "iconfuel", black, 0.5f},
    {s::slot_fuel_sell, "iconfuel", green, 0.5f},
};
// Catches a slot added without a row, or the reverse. Only the counts are compared: a slot listed
// twice in place of another would pass and leave that other icon without a quad.
static_assert(sizeof(icon_recipes) / sizeof(icon_recipes[0]) == c_map_icon_set::slot_count);

// Copies n floats to byte vertex x stride + offset: vertex 2 of a 16-byte layout at offset 0
// starts at byte 32. Nothing checks the bounds, so the buffer must already be large enough for the
// vertex.
void write_floats(mm_byte_buffer& vertices, uint32_t stride, uint32_t vertex, uint32_t offset, const float* values,
                  uint32_t n)
{
    std::memcpy(vertices.data + vertex * stride + offset, values, n * sizeof(float));
}

// One quad of position, colour and uv (byte 16) over (x0, y0)..(x1, y1) with uv (u0, v0)..
// (u1, v1), in the corner order of set_quad_rect.
void textured_quad(c_resource_manager_deferred& resources, c_resource_handle& handle, float x0, float y0, float x1,
                   float y1, float u0, float v0, float u1, float v1, uint32_t colour)
{
    // Four corners shared by two triangles, hence six indices.
    mm_geometry_data<textured_vertex> data(4, 6);
    data.set_quad_rect(0, x0, y0, x1, y1);
    data.set_quad_uv(0, u0, v0, u1, v1);
    data.set_color(colour);
    data.write_quad_indices(1);
    // The handle needs its geometry object before vertices can be put into it.
    resources.create_object_geometry(handle);
    resources.update_object_geometry(handle, data);
}

// A quad without uv, one unit wide and high around the origin, so a scale of 30 makes it 30
// across. The textured white and dark quads run from -1 to 1 and come out twice as large under the
// same scale.
void plain_quad(c_resource_manager_deferred& resources, c_resource_handle& handle, uint32_t colour)
{
    mm_geometry_data<plain_vertex> data(4, 6);
    const float corners[4][3] = {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        write_floats(data.vertices, plain_vertex, i, 0, corners[i], 3);
        // The colour follows the three position floats, at byte 12.
        std::memcpy(data.vertices.data + i * plain_vertex + 12, &colour, 4);
    }
    data.write_quad_indices(1);
    resources.create_object_geometry(handle);
    resources.update_object_geometry(handle, data);
}

} // namespace

// A handle without a manager has nothing to give back and is passed over, so a set that was never
// loaded can be destroyed too. The managers must still exist at this point.
c_map_icon_set::~c_map_icon_set()
{
    c_resource_handle* handles[] = {&atlas,      &line_quad,           &red_quad,           &white_quad,
                                    &dark_quad,  &textured_white_quad, &textured_dark_quad, &dot_texture,
                                    &solid_line_texture, &dashed_line_texture};
    for (c_resource_handle* handle : handles)
        if (handle->manager != nullptr)
            handle->manager->destroy_object(*handle);
    for (c_resource_handle& handle : icons)
        if (handle.manager != nullptr)
            handle.manager->destroy_object(handle);
}

void c_map_icon_set::load(c_resource_manager_deferred& resources, mm_platform_base& platform, mm_network_api* network)
{
    // Has to come before build_icons, which takes the sprite rectangles from this description.
    resources.create_object_atlas<mm_ui_atlas_description>(platform.file_system, mm_string(atlas_path), atlas);
    textured_quad(resources, textured_white_quad, -1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, white);
    // Not the same as the dark constant: its alpha is 0xeb, about 92 percent, where dark is fully
    // opaque.
    textured_quad(resources, textured_dark_quad, -1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                  rgba(0x16, 0x16, 0x14, 0xeb));
    resources.create_object_texture(mm_string("graphics/ui/dot_d.txtr"), dot_texture, 1);
    resources.create_object_texture(mm_string("graphics/ui/map/map_solid_line_d.txtr"), solid_line_texture, 1);
    resources.create_object_texture(mm_string("graphics/ui/map/map_dashed_line_d.txtr"), dashed_line_texture, 1);
    plain_quad(resources, red_quad, red);
    plain_quad(resources, white_quad, white);
    plain_quad(resources, dark_quad, dark);
    // The line quad samples the middle row of a line texture along its length.
    textured_quad(resources, line_quad, -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, rgba(0, 0, 0, 0x64));
    build_icons(resources);
    owner_network = network;
}

void c_map_icon_set::build_icons(c_resource_manager_deferred& resources)
{
    for (const icon_recipe& recipe : icon_recipes)
        build_icon(recipe.slot, recipe.sprite, resources, recipe.colour, recipe.scale);
}

void c_map_icon_set::build_icon(e_slot slot, const char* sprite_name, c_resource_manager_deferred& resources,
                                uint32_t colour, float scale)
{
    // slot_count is the length of icons and not a slot; used as an index it would reach past the
    // end.
    if (slot >= slot_count)
        return;
    // A missing atlas or sprite gives an empty quad: the icon draws nothing.
    float l = 0.0f, r = 0.0f, b = 0.0f, t = 0.0f;
    float atlas_width = 0.0f;
    // The cast is unchecked. It holds because load creates this handle as an atlas.
    const auto* object = static_cast<const c_resource_object_atlas*>(atlas.object);
    if (object != nullptr && object->description != nullptr)
    {
        const mm_ui_atlas& description = static_cast<const mm_ui_atlas_description&>(*object->description).atlas;
        atlas_width = float(description.width);
        if (const mm_ui_atlas_sprite* sprite = description.find_sprite(mm_string(sprite_name)))
        {
            l = sprite->l;
            r = sprite->r;
            b = sprite->b;
            t = sprite->t;
        }
    }
    // The width serves both axes: a sprite of P pixels is P / 32 x scale across on a square page.
    const float hw = (r - l) * atlas_width / 64.0f * scale;
    // On a page 512 wide, l = 0.25 and r = 0.375 span 64 pixels: 0.125 x 512 / 64 = 1, and a scale
    // of 0.6 gives a half-width of 0.6, so 1.2 across. The height follows from t and b in the same
    // way.
    const float hh = (t - b) * atlas_width / 64.0f * scale;
    // The quad is centred on the origin, so an item's transform places the middle of the icon. The
    // lower edge takes b and the upper edge t.
    textured_quad(resources, icons[slot], -hw, -hh, hw, hh, l, b, r, t, colour);
}
