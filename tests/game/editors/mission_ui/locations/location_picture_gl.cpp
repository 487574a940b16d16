#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "engine/foundation/serialise/mm_document.h"

#include "support/data_folder.h"
#include "support/gl/ui_drawing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

// The map picture of a start location, as the new game view and its chooser show it, drawn
// into a target and compared with the tile's map geometry filled in on the processor.

namespace
{

constexpr int picture_edge = 256;
const test_rgba sea_colour{40, 100, 110, 255};

// The drawn layers (index into the map geometry) and their colours, in drawing order.
struct expected_layer
{
    int map_layer;
    test_rgba colour;
};
const std::array<expected_layer, 8> drawn_order = {{{10, {83, 185, 209, 255}},
                                                    {0, {208, 208, 198, 255}},
                                                    {2, {227, 208, 141, 255}},
                                                    {1, {164, 184, 117, 255}},
                                                    {5, {88, 62, 45, 255}},
                                                    {6, {46, 39, 35, 255}},
                                                    {4, {255, 255, 255, 255}},
                                                    {3, {83, 185, 209, 255}}}};

// The map geometry's triangles of each drawn layer, sorted into a grid of buckets over the
// tile so that a point is tested against the few triangles near it.
class layer_index
{
public:
    static constexpr int buckets = 32;

    explicit layer_index(const c_tile_map_geometry& map) : m_map(map)
    {
        for (size_t l = 0; l < drawn_order.size(); ++l)
        {
            const c_tile_map_geometry_layer& layer = map.layers[drawn_order[l].map_layer];
            for (uint32_t i = 0; i + 2 < layer.indices.size(); i += 3)
            {
                double min_x = 1e9, max_x = -1e9, min_z = 1e9, max_z = -1e9;
                for (uint32_t k = 0; k < 3; ++k)
                {
                    const mm_vec3& v = layer.vertices.get(layer.indices.get(i + k));
                    min_x = std::min(min_x, double(v.x));
                    max_x = std::max(max_x, double(v.x));
                    min_z = std::min(min_z, double(v.z));
                    max_z = std::max(max_z, double(v.z));
                }
                for (int bz = bucket(min_z); bz <= bucket(max_z); ++bz)
                    for (int bx = bucket(min_x); bx <= bucket(max_x); ++bx)
                        m_triangles[l][size_t(bz) * buckets + size_t(bx)].push_back(i);
            }
        }
    }

    // The colour the picture should have over the tile point (x, z).
    test_rgba expected_at(double x, double z) const
    {
        test_rgba colour = sea_colour;
        const size_t cell = size_t(bucket(z)) * buckets + size_t(bucket(x));
        for (size_t l = 0; l < drawn_order.size(); ++l)
            for (uint32_t i : m_triangles[l][cell])
                if (inside(m_map.layers[drawn_order[l].map_layer], i, x, z))
                {
                    colour = drawn_order[l].colour;
                    break;
                }
        return colour;
    }

private:
    const c_tile_map_geometry& m_map;
    std::array<std::array<std::vector<uint32_t>, buckets * buckets>, drawn_order.size()> m_triangles;

    static int bucket(double v) { return std::clamp(int((v + 500.0) / 1000.0 * buckets), 0, buckets - 1); }

    static bool inside(const c_tile_map_geometry_layer& layer, uint32_t i, double x, double z)
    {
        const mm_vec3& a = layer.vertices.get(layer.indices.get(i));
        const mm_vec3& b = layer.vertices.get(layer.indices.get(i + 1));
        const mm_vec3& c = layer.vertices.get(layer.indices.get(i + 2));
        const auto side = [&](const mm_vec3& p, const mm_vec3& q) {
            return (double(q.x) - p.x) * (z - p.z) - (double(q.z) - p.z) * (x - p.x);
        };
        const double d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
        return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    }
};

class location_picture : public ui_drawing_fixture
{
protected:
    location_picture() : ui_drawing_fixture(picture_edge) {}

    // An image filling the whole target, showing `entry`.
    c_ui_mission_editor_location_image* show(const mission_location_entry* entry)
    {
        auto* image = add(new c_ui_mission_editor_location_image(0.0f, 0.0f, 2.0f, 2.0f, 4));
        image->location_option = entry;
        image->rebuild_geometry(platform, ui.ctx);
        frame();
        return image;
    }

    // The tile point under the middle of pixel (px, py), rows from the bottom.
    static double tile_coordinate(double pixel) { return ((pixel + 0.5) / picture_edge - 0.5) * 1000.0; }
};

} // namespace

// Pixel by pixel over a grid, where the fill is the same a pixel to each side, the picture of
// the start island shows the colour of the topmost of its map layers there, the island's x
// to the right and z upwards; the sea where no layer lies.
TEST_F(location_picture, the_start_island_shows_its_map_layers_in_their_colours_and_order)
{
    const mission_location_entry entry =
        mission_location_entry_make(mm_string("Starter Base"), mm_string("island12"), mm_string());
    c_tile_map_geometry map;
    ASSERT_TRUE(map.load_file(files, entry.map_geometry_path));
    const layer_index layers(map);
    show(&entry);
    const std::vector<rgba> pixels = all_pixels();

    int compared = 0;
    std::set<std::array<uint8_t, 3>> seen;
    for (int py = 2; py < picture_edge - 2; py += 6)
        for (int px = 2; px < picture_edge - 2; px += 6)
        {
            const test_rgba wanted = layers.expected_at(tile_coordinate(px), tile_coordinate(py));
            bool settled = true;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                settled = settled && layers.expected_at(tile_coordinate(px + dx), tile_coordinate(py + dy)) == wanted;
            if (!settled)
                continue;
            const rgba& shown = pixels[size_t(py) * picture_edge + size_t(px)];
            EXPECT_TRUE(near_rgb(shown, wanted))
                << "pixel " << px << " " << py << " shows " << int(shown[0]) << " " << int(shown[1]) << " "
                << int(shown[2]) << ", the map " << int(wanted[0]) << " " << int(wanted[1]) << " " << int(wanted[2]);
            ++compared;
            seen.insert({wanted[0], wanted[1], wanted[2]});
        }
    EXPECT_GT(compared, 1000);
    // The sea, the shallows and the island's land at least.
    EXPECT_GE(seen.size(), 4u);
}

// Without a location, or with a map geometry file that is not there, the picture is all sea.
TEST_F(location_picture, no_location_or_no_map_geometry_leaves_the_sea)
{
    const mission_location_entry missing =
        mission_location_entry_make(mm_string("Nowhere"), mm_string("no_such_tile"), mm_string());
    for (const mission_location_entry* entry : {static_cast<const mission_location_entry*>(nullptr), &missing})
    {
        SCOPED_TRACE(entry == nullptr ? "no location" : "no file");
        c_ui_mission_editor_location_image* image = show(entry);
        for (const rgba& shown : all_pixels())
            ASSERT_TRUE(near_rgb(shown, sea_colour)) << int(shown[0]) << " " << int(shown[1]) << " " << int(shown[2]);
        ui.remove_child(ui.ctx, image);
    }
}

// A chooser's card reads its map only once it is shown: a hidden chooser holds no buffers.
TEST_F(location_picture, a_chooser_card_makes_its_map_when_first_shown)
{
    const mission_location_entry entry =
        mission_location_entry_make(mm_string("Starter Base"), mm_string("island12"), mm_string());
    auto* chooser = add(new c_ui_mission_editor_location_selector(30, 32));
    chooser->add_location(platform, ui.ctx, &entry);
    ASSERT_EQ(chooser->grid->items.size(), 1u);
    auto* card = static_cast<c_ui_mission_editor_location_selector::location*>(chooser->grid->items.get(0));
    const auto drawn_layers = [&] {
        int drawn = 0;
        if (card->image->map != nullptr)
            for (const mm_drawable_geometry<mm_vf_pos_clr>& layer : card->image->map->layers)
                drawn += layer.index_count() != 0 ? 1 : 0;
        return drawn;
    };
    // The root's children as the interface's update steps them, without its clock.
    const auto update = [&] { ui.mm_ui_element_composite::update(platform, ui.ctx); };
    update();
    frame();
    EXPECT_EQ(drawn_layers(), 0) << "hidden";
    chooser->set_shown(true, true);
    update();
    EXPECT_GE(drawn_layers(), 3);
}

namespace
{

// A square of one map layer, x and z from `low` to `high`.
struct map_square
{
    int map_layer;
    float low;
    float high;
};

// The map geometry file of the squares, as the tile tools write it.
std::string map_file_bytes(const std::vector<map_square>& squares, bool index_past_the_vertices = false)
{
    c_tile_map_geometry map;
    for (const map_square& square : squares)
    {
        c_tile_map_geometry_layer& layer = map.layers[square.map_layer];
        const auto first = uint16_t(layer.vertices.size());
        for (const auto& [x, z] : {std::pair{square.low, square.low}, {square.high, square.low},
                                   {square.high, square.high}, {square.low, square.high}})
            layer.vertices.push_back(mm_vec3{x, 0.0f, z});
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            layer.indices.push_back(uint16_t(first + i));
    }
    if (index_past_the_vertices)
        map.layers[3].indices.push_back(uint16_t(map.layers[3].vertices.size() + 5));
    mm_document document(mm_document_binary, 1);
    document.serialise_child(nullptr, "", map);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// Fill, sand and grass overlapping, with rock and then holes over the middle.
const std::vector<map_square> overlapping = {
    {0, -400.0f, 100.0f}, // fill
    {2, -100.0f, 400.0f}, // sand
    {1, 200.0f, 400.0f},  // grass
    {6, -80.0f, 80.0f},   // rock
    {3, -40.0f, 40.0f},   // holes
};

const test_rgba fill_colour{208, 208, 198, 255};
const test_rgba sand_colour{227, 208, 141, 255};
const test_rgba grass_colour{164, 184, 117, 255};
const test_rgba rock_colour{46, 39, 35, 255};
const test_rgba holes_colour{83, 185, 209, 255};

struct probe
{
    const char* where;
    float x;
    float z;
    test_rgba colour;
};

// The image over a data folder of the test's own, whose map geometry files it writes.
class location_map_file : public ui_drawing_fixture
{
protected:
    static constexpr int edge = 200;

    location_map_file() : ui_drawing_fixture(edge) { data.link_previous("system"); }

    void put_map(const std::string& bytes) { data.put("rom/data/tiles/fixture_map_geometry.bin", bytes); }

    c_ui_mission_editor_location_image* show()
    {
        auto* image = add(new c_ui_mission_editor_location_image(0.0f, 0.0f, 2.0f, 2.0f, 4));
        image->location_option = &entry;
        image->rebuild_geometry(platform, ui.ctx);
        return image;
    }

    // The pixel over the tile point (x, z): 5 m a pixel, z upwards.
    test_rgba at(const std::vector<rgba>& pixels, float x, float z) const
    {
        const int px = int(x / 5.0f) + edge / 2;
        const int py = int(z / 5.0f) + edge / 2;
        return pixels[size_t(py) * edge + size_t(px)];
    }

    // The picture shows each probe's colour at its point.
    void expect_probes(const std::vector<probe>& probes) const
    {
        const std::vector<rgba> pixels = all_pixels();
        for (const probe& p : probes)
        {
            const test_rgba got = at(pixels, p.x, p.z);
            EXPECT_TRUE(near_rgb(got, p.colour)) << p.where << ": " << int(got[0]) << " " << int(got[1]) << " "
                                                 << int(got[2]);
        }
    }

    static int layers_with_buffers(const c_ui_mission_editor_location_image& image)
    {
        int count = 0;
        if (image.map != nullptr)
            for (const mm_drawable_geometry<mm_vf_pos_clr>& layer : image.map->layers)
                count += layer.vertex_buffer != nullptr ? 1 : 0;
        return count;
    }

    test_data_folder data;
    const mission_location_entry entry =
        mission_location_entry_make(mm_string("Fixture"), mm_string("fixture"), mm_string());
};

} // namespace

// Holes over rock over sand over fill, grass over sand: the layers stack in their drawing
// order, whatever order the image keeps them in.
TEST_F(location_map_file, overlapping_layers_stack_in_drawing_order_with_the_holes_on_top)
{
    put_map(map_file_bytes(overlapping));
    c_ui_mission_editor_location_image* image = show();
    EXPECT_EQ(layers_with_buffers(*image), 5);
    frame();
    const std::vector<probe> probes = {
        {"fill alone", -300.0f, -300.0f, fill_colour}, {"sand alone", 0.0f, 300.0f, sand_colour},
        {"sand over fill", 90.0f, 90.0f, sand_colour}, {"grass over sand", 300.0f, 300.0f, grass_colour},
        {"rock over sand", 60.0f, 60.0f, rock_colour}, {"holes over rock", 0.0f, 0.0f, holes_colour},
        {"sea", 450.0f, -450.0f, sea_colour},          {"sea by the sand", -300.0f, 300.0f, sea_colour},
    };
    expect_probes(probes);
}

// A layer whose indices name vertices it lacks is left out; the rest of the file is drawn.
TEST_F(location_map_file, a_layer_indexing_past_its_vertices_is_left_out_and_the_others_drawn)
{
    put_map(map_file_bytes(overlapping, true));
    c_ui_mission_editor_location_image* image = show();
    EXPECT_EQ(layers_with_buffers(*image), 4);
    ASSERT_NE(image->map, nullptr);
    EXPECT_EQ(image->map->layers[4].vertex_buffer, nullptr) << "the holes";
    frame();
    expect_probes({{"rock without holes", 0.0f, 0.0f, rock_colour}, {"fill", -300.0f, -300.0f, fill_colour}});
}

// A file cut anywhere short of its end shows only the sea: no layer is made from it.
TEST_F(location_map_file, a_file_cut_at_any_byte_gives_no_layers)
{
    const std::string whole = map_file_bytes(overlapping);
    c_ui_mission_editor_location_image* image = show();
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        put_map(whole.substr(0, cut));
        image->rebuild_geometry(platform, ui.ctx);
        ASSERT_EQ(layers_with_buffers(*image), 0) << "cut at " << cut << " of " << whole.size();
    }
    put_map(whole);
    image->rebuild_geometry(platform, ui.ctx);
    EXPECT_EQ(layers_with_buffers(*image), 5);
}

// At alpha 0 neither the sea nor a layer reaches the picture; the alpha comes back whole.
TEST_F(location_map_file, at_alpha_zero_nothing_is_drawn)
{
    put_map(map_file_bytes(overlapping));
    c_ui_mission_editor_location_image* image = show();
    image->set_alpha(ui.ctx, 0);
    frame();
    for (const rgba& shown : all_pixels())
        ASSERT_TRUE(near_rgb(shown, test_rgba{0, 0, 0, 255})) << int(shown[0]) << " " << int(shown[1]) << " "
                                                             << int(shown[2]);
    image->set_alpha(ui.ctx, 255);
    frame();
    expect_probes({{"holes", 0.0f, 0.0f, holes_colour}, {"sea", 450.0f, -450.0f, sea_colour}});
}
