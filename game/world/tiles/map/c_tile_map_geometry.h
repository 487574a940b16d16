#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_resource_manager;

// A filled area of the tile map: triangles over tile-local positions.
struct c_tile_map_geometry_layer
{
    mm_queue<mm_vec3> vertices;
    mm_queue<uint16_t> indices;

    // "verts"/"v", each position in the child "value", then "inds"/"i" with the
    // attribute "value".
    void serialise(mm_document& document, mm_xml_node* node);

    // False for a layer with nothing to draw, or one whose indices name vertices it does
    // not have (a damaged file never reaches the GPU).
    bool is_drawable() const;
    // Queues the layer as white position-colour vertices and its indices for the handle's
    // geometry, made first when the handle is empty. A layer that is not drawable changes
    // nothing.
    void upload(c_resource_manager_deferred& resources, c_resource_handle& handle) const;
    // The same vertices and indices written straight into new buffers of the drawable.
    void fill_drawable(mm_resource_manager& manager, mm_drawable_geometry<mm_vf_pos_clr>& drawable) const;
};

// One vertex of a contour line: position and texture coordinate.
struct map_geometry_vertex
{
    static constexpr uint32_t min_binary_size = 20;

    mm_vec3 pos{};
    mm_vec2 uv{};

    // "pos", then "uv".
    void serialise(mm_document& document, mm_xml_node* node);
};

// Contour lines as textured quads, four vertices each.
struct c_tile_map_geometry_contour
{
    mm_queue<map_geometry_vertex> vertices;

    // "verts"/"v".
    void serialise(mm_document& document, mm_xml_node* node);
};

// What the map draws of a tile: eleven filled layers and ten contour lists. Its file
// (the tile's name followed by "_map_geometry.bin") is exactly the binary form, with no
// header: per layer a u16 vertex count, the vertices, a u16 index count, the indices;
// then per contour list a u16 vertex count and the vertices.
class c_tile_map_geometry
{
public:
    static constexpr int layer_count = 11;
    static constexpr int contour_count = 10;
    static const char* const layer_names[layer_count];
    static const char* const contour_names[contour_count];

    c_tile_map_geometry_layer layers[layer_count];
    c_tile_map_geometry_contour contours[contour_count];

    // The layers and then the contour lists, each under its own name.
    void serialise(mm_document& document, mm_xml_node* node);

    // Reads the file at `path` under "rom/". False when it cannot be read, leaving the
    // record as it was, or when it ends early or holds a list that cannot be whole, in
    // which case the lists after that point are empty.
    bool load_file(mm_file_system& files, const mm_string& path);
};

// Reads the trees of a tile's instances file (the tile's name followed by
// "_instances.xml") under "rom/": the list "Trees"/"T", each "T" holding the element "p"
// (x, y, z relative to the tile, w passed on with the tree; default (0, 0, 0, 1)). Appends
// one entry per tree in file order; a file that cannot be read or parsed appends none and
// gives false.
bool tile_instances_load_trees(mm_file_system& files, const mm_string& path, mm_queue<mm_vec4>& trees);

// The same list through a document, in either direction.
void serialise_tile_trees(mm_document& document, mm_xml_node* node, mm_queue<mm_vec4>& trees);
