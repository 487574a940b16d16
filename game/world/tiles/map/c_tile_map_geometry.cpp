/*
 * Moves a tile's map drawing between its file, memory and the GPU. A binary document walks the
 * layers and then the contour lists through nested serialise methods, so the order of those calls
 * is the file's layout. A loaded layer reaches the GPU by one of two ways, a deferred upload or
 * direct writes into a drawable's buffers; both test is_drawable first and share one vertex
 * writer. Trees come from a separate XML file through their own document.
 */
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_geometry_data.h"

namespace
{

// Map layers are drawn flat and white; the map's material tints them.
constexpr uint32_t map_layer_colour = 0xFFFFFFFFu;

// Both buffers must already have room for the layer's full counts, as nothing is checked here.
// Indices are copied unchanged, so they count from the layer's own first vertex.
void map_layer_write(const c_tile_map_geometry_layer& layer, mm_vf_pos_clr* vertices, uint16_t* indices)
{
    for (uint32_t i = 0; i < layer.vertices.size(); ++i)
    {
        const mm_vec3& p = *layer.vertices.at(i);
        vertices[i] = mm_vf_pos_clr{p.x, p.y, p.z, map_layer_colour};
    }
    for (uint32_t i = 0; i < layer.indices.size(); ++i)
        indices[i] = *layer.indices.at(i);
}

} // namespace

// Position in this table pairs a name with its layer: layers[3] is the holes. The same order is
// the order in the binary file, so moving an entry without its data mixes up the layers.
const char* const c_tile_map_geometry::layer_names[layer_count] = {
    "map_geometry_data_fill",       "map_geometry_data_grass",      "map_geometry_data_sand",
    "map_geometry_data_holes",      "map_geometry_data_snow",       "map_geometry_data_gravel",
    "map_geometry_data_rock",       "map_geometry_data_shallows_0", "map_geometry_data_shallows_1",
    "map_geometry_data_shallows_2", "map_geometry_data_shallows_3",
};

const char* const c_tile_map_geometry::contour_names[contour_count] = {
    "map_geometry_data_contours_0", "map_geometry_data_contours_1", "map_geometry_data_contours_2",
    "map_geometry_data_contours_3", "map_geometry_data_contours_4", "map_geometry_data_contours_5",
    "map_geometry_data_contours_6", "map_geometry_data_contours_7", "map_geometry_data_contours_8",
    "map_geometry_data_contours_9",
};

void c_tile_map_geometry_layer::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue_with(node, "verts", "v", vertices, [](mm_document& d, mm_vec3& position, mm_xml_node* n) {
        d.serialise_vec3(n, "value", position, mm_vec3{});
    });
    document.serialise_queue(node, "inds", "i", indices);
}

bool c_tile_map_geometry_layer::is_drawable() const
{
    if (vertices.empty() || indices.empty())
        return false;
    // Indices count from 0: with 4 vertices, 3 passes and 4 rejects the whole layer.
    for (uint16_t index : indices)
        if (index >= vertices.size())
            return false;
    return true;
}

void c_tile_map_geometry_layer::upload(c_resource_manager_deferred& resources, c_resource_handle& handle) const
{
    if (!is_drawable())
        return;
    // A handle that already has geometry keeps it and only its contents are replaced, so a layer
    // can be uploaded again without making a second object.
    if (handle.empty())
        resources.create_object_geometry(handle);
    mm_geometry_data<sizeof(mm_vf_pos_clr)> data(vertices.size(), indices.size());
    map_layer_write(*this, reinterpret_cast<mm_vf_pos_clr*>(data.vertices.data),
                    reinterpret_cast<uint16_t*>(data.indices.data));
    resources.update_object_geometry(handle, data);
}

void c_tile_map_geometry_layer::fill_drawable(mm_resource_manager& manager,
                                              mm_drawable_geometry<mm_vf_pos_clr>& drawable) const
{
    if (!is_drawable())
        return;
    // The buffers must exist at these sizes before the writer asks for their pointers.
    drawable.create_buffers(manager, vertices.size(), indices.size());
    map_layer_write(*this, drawable.vertex_buffer->vertices(), drawable.index_buffer->indices());
}

void map_geometry_vertex::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_vec3(node, "pos", pos, mm_vec3{});
    document.serialise_vec2(node, "uv", uv, mm_vec2{});
}

void c_tile_map_geometry_contour::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "verts", "v", vertices);
}

void c_tile_map_geometry::serialise(mm_document& document, mm_xml_node* node)
{
    // The binary form has no names to search by, so the loops must run in this order, layers
    // first.
    for (int i = 0; i < layer_count; ++i)
        document.serialise_child(node, layer_names[i], layers[i]);
    for (int i = 0; i < contour_count; ++i)
        document.serialise_child(node, contour_names[i], contours[i]);
}

bool c_tile_map_geometry::load_file(mm_file_system& files, const mm_string& path)
{
    mm_byte_buffer bytes;
    // read_file gives true on failure, hence the early false; the record has not been touched yet.
    if (files.read_file(mm_file_path(mm_file_root_rom, path), bytes))
        return false;
    mm_document document(mm_document_binary, 0);
    document.from_buffer(bytes);
    document.serialise_child(nullptr, "", *this);
    // Failure is asked for once, after the whole walk, so by then the lists before the damage have
    // been filled.
    return !document.failed();
}

void serialise_tile_trees(mm_document& document, mm_xml_node* node, mm_queue<mm_vec4>& trees)
{
    document.serialise_queue_with(node, "Trees", "T", trees, [](mm_document& d, mm_vec4& tree, mm_xml_node* n) {
        const mm_vec4 placed_at_origin{0, 0, 0, 1};
        // Only on reading: a "T" without its "p" becomes a tree at the tile's origin with w 1. On
        // writing, the entry holds the value to be saved and must stay.
        if (!d.writing)
            tree = placed_at_origin;
        d.serialise_vec4(n, "p", tree, placed_at_origin);
    });
}

bool tile_instances_load_trees(mm_file_system& files, const mm_string& path, mm_queue<mm_vec4>& trees)
{
    mm_string text;
    if (files.read_text(mm_file_path(mm_file_root_rom, path), text))
        return false;
    mm_document document(mm_document_xml, 0);
    // from_string gives true on success, the opposite sense to read_text above.
    if (!document.from_string(text))
        return false;
    serialise_tile_trees(document, document.archive, trees);
    // True also for a parsed file without trees, so an empty list is no sign of failure.
    return true;
}
