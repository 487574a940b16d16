/*
 * Places loose objects in a tile: a marker holds a transform and an item_type, and that one number
 * drives the editor row, the drawn box and the spawned object. Two constant tables are keyed by
 * it, one with the labels for the type row and one with the box sizes. In the editor a marker is
 * created into a list, drawn and picked from there, and edited through callbacks that get it back
 * from a void pointer. When spawn_dynamic_markers runs, the markers are only read, and the store
 * receives a world transform and the type.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/objects/scene_object_pick.h"

namespace
{
// Pairs a label with the number stored in item_type. The numbers have gaps and do not follow the
// list order, so a position in the list never stands for the value: "TV" comes second but stores
// 5.
struct dynamic_marker_type_entry
{
    const char* label;
    int32_t value;
};

// The loose object types a designer may place, in the order the editor lists them.
constexpr dynamic_marker_type_entry dynamic_marker_types[] = {
    {"Ball", 4},           {"TV", 5},                {"Chair", 9},           {"Food Trolley", 10},
    {"Med Trolley", 11},   {"Tool Trolley", 32},     {"Office Chair", 13},   {"Book", 14},
    {"Book 2", 23},        {"Bottle", 15},           {"Frying Pan", 16},     {"Mug", 17},
    {"Saucepan", 18},      {"Office Stool", 19},     {"Telescope", 20},      {"Log", 21},
    {"Bin", 22},           {"Blue Barrel", 25},      {"Buoyancy Ring", 26},  {"Container", 27},
    {"Gas Canister", 28},  {"Pallet", 29},           {"Storage Bin", 30},    {"Extinguisher", 31},
    {"Cafetiere", 33},     {"Tools Drawer", 34},     {"Glass", 35},          {"Microwave", 36},
    {"Plate", 37},         {"Closed Box", 38},       {"Open Box", 39},       {"Desk Lamp", 40},
    {"Eraser Board", 41},  {"Folder", 42},           {"Funnel", 43},         {"Lamp", 44},
    {"Microscope", 45},    {"Notebook", 46},         {"Marker Pen", 47},     {"Pencil", 48},
    {"Scales", 49},        {"Science Beaker", 50},   {"Science Cylinder", 51}, {"Science Flask", 52},
    {"Tub 1", 53},         {"Tub 2", 54},            {"File stack", 55},     {"Toxic Barrel", 56},
    {"Flare", 57},         {"Coal", 69},             {"Glowstick", 71},
};

// The box size for one item_type, looked up by dynamic_marker_extents. A type added to the
// editor's list needs a row here as well to get a visible box; without one its extents are zero,
// as for Coal (69).
struct dynamic_marker_extent_entry
{
    int32_t type;
    float x, y, z;
};

// Equals the smallest extent used in the table, so the small objects at its end are as thin as its
// flattest rows, such as the 0.25 height of a book.
constexpr float dynamic_marker_small = 0.25f;

// The editor's box of each type that has one.
constexpr dynamic_marker_extent_entry dynamic_marker_extent_table[] = {
    {4, 0.55f, 0.55f, 0.55f},  // basketball
    {5, 1.25f, 1.0f, 0.8f},    // television
    {9, 0.5f, 1.0f, 0.5f},     // chair
    {10, 0.45f, 0.85f, 0.85f}, // food trolley
    {11, 0.75f, 0.8f, 0.45f},  // med trolley
    {13, 1.1f, 1.45f, 1.0f},   // office chair
    {14, 0.4f, 0.25f, 0.35f},  // book
    {15, 0.4f, 0.25f, 0.25f},  // bottle
    {21, 0.4f, 0.25f, 0.25f},  // log
    {16, 0.8f, 0.25f, 0.6f},   // frying pan
    {18, 0.3f, 0.25f, 0.3f},   // saucepan
    {19, 0.7f, 0.6f, 0.6f},    // stool
    {20, 0.35f, 0.25f, 0.25f}, // telescope
    {22, 0.4f, 0.5f, 0.4f},    // bin
    {23, 0.3f, 0.25f, 0.4f},   // book 2
    {25, 0.75f, 1.0f, 0.8f},   // blue barrel
    {26, 1.0f, 1.0f, 0.3f},    // buoyancy ring
    {27, 1.4f, 1.3f, 1.5f},    // container
    {28, 0.75f, 1.35f, 1.15f}, // gas canister
    {29, 1.6f, 0.3f, 1.6f},    // pallet
    {30, 0.8f, 0.8f, 1.5f},    // storage bin
    {31, 0.35f, 0.85f, 0.25f}, // fire extinguisher
    {32, 2.25f, 1.05f, 1.2f},  // tool trolley
    {33, 0.25f, 0.3f, 0.25f},  // cafetiere
    {52, 0.25f, 0.3f, 0.25f},  // science flask
    {34, 0.7f, 1.1f, 0.85f},   // tools drawer
    {36, 0.75f, 0.5f, 0.85f},  // microwave
    {37, 0.4f, 0.25f, 0.45f},  // plate
    {38, 0.85f, 0.45f, 0.55f}, // closed box
    {39, 1.0f, 0.65f, 0.75f},  // open box
    {40, 0.3f, 0.7f, 0.45f},   // desk lamp
    {42, 0.35f, 0.25f, 0.5f},  // folder
    {44, 0.35f, 0.65f, 0.4f},  // lamp
    {45, 0.35f, 0.6f, 0.3f},   // microscope
    {46, 0.35f, 0.25f, 0.4f},  // notebook
    {47, 0.3f, 0.25f, 0.25f},  // marker pen
    {49, 0.3f, 0.35f, 0.25f},  // scales
    {51, 0.25f, 0.45f, 0.25f}, // science cylinder
    {53, 0.25f, 0.35f, 0.25f}, // tub 1
    {55, 0.45f, 0.4f, 0.4f},   // file stack
    {56, 0.75f, 1.0f, 0.65f},  // toxic barrel
    // Mug, glass, eraser board, funnel, pencil, science beaker, tub 2, flare, glowstick.
    {17, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {35, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {41, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {43, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {48, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {50, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {54, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {57, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
    {71, dynamic_marker_small, dynamic_marker_small, dynamic_marker_small},
};

// The reading half of the "Type" row. The user pointer is the marker that populate_properties gave
// to add_mode, and the cast relies on it being exactly this class.
void dynamic_marker_get_type(void* user, int32_t* out)
{
    *out = static_cast<c_scene_object_dynamic_marker*>(user)->item_type;
}

void dynamic_marker_set_type(void* user, int32_t value)
{
    // The value is stored as it comes; the choices are those of the option list. The box size is
    // looked up from item_type at each draw, so nothing else has to be updated here.
    static_cast<c_scene_object_dynamic_marker*>(user)->item_type = value;
}
} // namespace

// The key and its default match serialise_xml, so a document and a tile file describe a marker
// alike; change both together.
void c_scene_object_dynamic_marker::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_int(node, "item_type", item_type, 0);
}

void c_scene_object_dynamic_marker::populate_properties(c_properties_element_container& container)
{
    // This helper stands in for the base's populate_properties, which the ladder and the fire call
    // instead.
    populate_name_and_transform_properties(container);
    c_properties_element_mode* row =
        container.add_mode(mm_string("Type"), dynamic_marker_get_type, dynamic_marker_set_type, this);
    // The row stores entry.value and not an index, so reordering the table changes the display but
    // not the meaning of saved markers.
    for (const dynamic_marker_type_entry& entry : dynamic_marker_types)
        row->add_option(entry.value, mm_string(entry.label));
}

c_scene_object_dynamic_marker* scene_object_create_dynamic_marker(mm_queue_owned<c_scene_object_dynamic_marker>& list,
                                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                                  const mm_string& id, int32_t item_type)
{
    // The marker is filled in before it joins the list, so the list never holds a half-made one.
    // The returned pointer is the object the list now owns, valid while the list keeps it.
    auto* marker = new c_scene_object_dynamic_marker();
    marker->construct_with_transform(transform, numeric_id, id);
    marker->item_type = item_type;
    list.push_back_owned(marker);
    return marker;
}

bool scene_object_pick_dynamic_marker(c_scene_object_dynamic_marker* marker, mm_queue<scene_object_hit>& hits,
                                      const mm_ray& ray)
{
    // The cube is the same for all item types, so a marker whose drawn box is zero can still be
    // selected.
    return scene_object_pick_box(marker, hits, ray, mm_aabb_f64{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}});
}

mm_vec3 dynamic_marker_extents(int32_t item_type)
{
    // No type occurs twice in the table, so the order of its rows does not affect the result. Type
    // 29, for example, gives (1.6, 0.3, 1.6).
    for (const dynamic_marker_extent_entry& entry : dynamic_marker_extent_table)
        if (entry.type == item_type)
            return mm_vec3{entry.x, entry.y, entry.z};
    // A new marker's type 0 ends here, as do 60 and 69.
    return mm_vec3{0.0f, 0.0f, 0.0f};
}

void draw_dynamic_marker_boxes(mm_platform_api& platform, const mm_camera& camera,
                               const mm_queue_owned<c_scene_object_dynamic_marker>& markers,
                               const c_scene_object_dynamic_marker* selected)
{
    for (const c_scene_object_dynamic_marker* marker : markers)
    {
        // Selection is decided by pointer, so two markers with equal data are told apart, and a
        // null selected leaves them all at alpha 50.
        const mm_vec3 extents = dynamic_marker_extents(marker->item_type);
        const mm_color8 colour{255, 145, 65, uint8_t(marker == selected ? 200 : 50)};
        // The marker's transform is used without a tile transform, unlike in
        // spawn_dynamic_markers, so the boxes are drawn in the tile's own space.
        platform.draw_box_solid_centered(camera, marker->transform,
                                         mm_vec3_f64{double(extents.x), double(extents.y), double(extents.z)},
                                         colour);
    }
}

void spawn_dynamic_markers(const mm_queue_owned<c_scene_object_dynamic_marker>& markers,
                           const mm_mat4_f64& tile_transform, dynamic_object_store& store)
{
    // Marker transforms are relative to the tile, so the tile transform goes on the left: a marker
    // at (1, 0, 2) in an unrotated tile at (1000, 0, 500) spawns at (1001, 0, 502). Nothing is
    // recorded on the markers, so a second call asks the store for the same objects again.
    for (const c_scene_object_dynamic_marker* marker : markers)
        if (marker->item_type != c_scene_object_dynamic_marker::item_type_map_label)
            store.add_object(math_mat4_f64_mul(tile_transform, marker->transform),
                             e_dynamic_object_type(marker->item_type));
}
