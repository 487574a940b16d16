#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/render/c_resource_handle.h"
#include "game/logic/c_microprocessor_component_group.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/definitions/component_voxel_definition.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <string>

class c_microprocessor_component_base;
class c_microprocessor_logic_node_input;
class c_resource_manager_deferred;
class mm_ui_context;

// An input that removing a node unwired, with the wiring it had, for the editor's undo.
struct microprocessor_unwired_input
{
    c_microprocessor_logic_node_input* port = nullptr;
    uint32_t component_id = 0;
    uint32_t node_index = 0;
};

// One logic port that a microcontroller design exposes on its block, and the bridge node
// that carries it inside the design.
struct microprocessor_io_node
{
    static constexpr uint32_t min_binary_size = component_logic_node_definition::min_binary_size + 12;

    component_logic_node_definition node;
    uint32_t id = 0;
    // The bridge whose id is component_id, found when the design resolves its links.
    c_microprocessor_component_base* bridge = nullptr;
    uint32_t component_id = 0;
    uint32_t built_slot_index = 0;

    // The child "node" (dropped when empty), then "id", "component_id", "built_slot_index"
    // (default 0 each).
    void serialise(mm_document& document, mm_xml_node* node);
};

// One microcontroller design: its texts, footprint, ports, symbol and root node group.
class microprocessor_definition
{
public:
    static constexpr uint32_t symbol_rows = 16;
    // The largest footprint the block mesh lays out; a saved width or length above it reads
    // as it, so that a forged design cannot make its readers build billions of voxels.
    static constexpr uint32_t max_side = 32;
    // The symbol preview: the 16 x 16 symbol inside a one-cell border.
    static constexpr uint32_t preview_cells = symbol_rows + 2;
    static constexpr uint32_t preview_color_off = 0xff808080u;
    static constexpr uint32_t preview_color_on = 0xffdcdcdcu;
    // What a design is called until the player names it, and what the player knows it as.
    static constexpr const char* default_name = "Microcontroller";

    // The context of the editor labels, from prepare until release_resources; not owned.
    mm_ui_context* host_context = nullptr;
    // The file the design was read from; empty for a new design. Set by the library.
    mm_string source_path;
    uint32_t is_workshop = 0;
    bool loaded = false;
    // Set when the library reads the design's file again, so that the editors rebuild what
    // shows it; the editor clears it once a frame. reset leaves it alone.
    bool changed = false;
    mm_string name{default_name};
    mm_string description{"No description set."};
    uint32_t width = 2;
    uint32_t length = 2;
    mm_queue_owned<microprocessor_io_node> nodes;
    // A 16 x 16 bit image, one word a row.
    uint32_t symbol[symbol_rows] = {};
    uint32_t id_counter = 0;
    uint32_t id_counter_node = 0;
    // Bit 0 mirrors x, bit 1 y, bit 2 z.
    uint8_t transform_index = 0;
    c_microprocessor_component_group group;
    // Derived from the IO nodes that pass the cell test: the block's logic ports.
    mm_queue<component_logic_node_definition> logic_nodes;
    // Derived from the width and length: the block's surfaces, buoyancy surfaces and cells,
    // which bodies use in place of the definition's lists.
    mm_queue_owned<component_surface_definition> surfaces;
    mm_queue_owned<component_surface_definition> buoyancy_surfaces;
    mm_queue<component_voxel_definition> voxels;
    // The library's preview render target and the symbol preview geometry; empty until
    // built, given back to their deferred manager when the design goes.
    c_resource_handle preview_texture;
    c_resource_handle symbol_preview;

    microprocessor_definition() = default;
    ~microprocessor_definition();
    microprocessor_definition(const microprocessor_definition&) = delete;
    microprocessor_definition& operator=(const microprocessor_definition&) = delete;

    // With the structure flag: "name", "description", "width", "length", "id_counter",
    // "id_counter_node" (default: id_counter), "transform_index", "sym0" to "sym15",
    // "nodes"/"n"; then, with either flag, the root group under "group" (dropped when
    // empty). Saved defaults are 0 and empty texts, not a new design's values; "nodes"
    // appends on XML reading, so readers start from a reset design.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
    void serialise_with(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                        const microprocessor_component_factories& factories);

    // Back to a new design's texts, footprint and counters, with no IO nodes, a blank
    // symbol and an empty root group. The source path, workshop mark, loaded mark, mirror
    // flags and derived lists stay.
    void reset();
    // Writes the design file (root "microprocessor", structure and state) as
    // folder/file_name in the workshop staging folder (file_name alone for an empty folder);
    // returns the file's full path, empty when the staging folder or the path is refused or
    // the file could not be written whole.
    std::u16string write_workshop_file(mm_file_system& file_system, const mm_string& folder,
                                       const mm_string& file_name);
    // The design file's text: root "microprocessor", structure and state, indented.
    mm_string write_file_text();
    // Reads a design file's text over this design (start from a reset one); false when the
    // text is no document.
    bool read_file_text(const mm_string& text);
    // Resets this design, then takes the source's saved items (structure and state) through
    // the scratch document, which is left in the reading state.
    void copy_from(microprocessor_definition& source, mm_document& scratch);

    // A new IO node ("Input", an on/off input at the origin) with the next IO node id and
    // its bridge, appended to the list.
    microprocessor_io_node& add_io_node();
    // Replaces the IO node's bridge by a new one of its current mode and type, with the
    // next node id at the old bridge's place. A type without a bridge kind leaves the node
    // with component_id 0 and no bridge.
    void rebuild_io_bridge(microprocessor_io_node& io_node);
    // Destroys every node and bridge of the root group with this id and unwires every
    // input that named it (recorded first in `undo` when given), also the input bridges of
    // the nested groups, which are wired among the root's nodes. The root's bridge lists
    // hold again after the next resolve_links.
    void remove_node_id(uint32_t id, mm_queue<microprocessor_unwired_input>* undo = nullptr);
    // The node, else the bridge, of the root group with this id; null when none.
    c_microprocessor_component_base* find_node(uint32_t id) const;
    // Whether the IO node lies on the footprint's layer 0 and no other IO node shares its
    // cell; only such nodes become ports of the block.
    bool is_cell_free_for_node(const microprocessor_io_node& io_node) const;
    // Gives an IO node without a bridge id a new bridge, points every other one at the first
    // bridge whose id is its component_id (a node whose bridge is missing keeps the pointer
    // it had), then refreshes the root group.
    void resolve_links();

    // Derives the voxels, surfaces and block logic nodes, then mirrors them by the mirror
    // flags.
    void build_block_shape();
    // Mirrors the derived shape from the current flags to these and keeps them.
    void set_mirror_flags(uint8_t flags);

    // The symbol on an 18 x 18 grid of quads at z = 0 spanning -0.5 to 0.5: a grey border,
    // set symbol bits light, clear ones grey.
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> build_symbol_preview_data() const;
    // Requests the symbol preview geometry (once) and hands it the current symbol.
    void prepare_symbol_preview(c_resource_manager_deferred& resources);
    // Gives the preview target and geometry back to the manager that made them.
    void release_previews();

    // Keeps the context, gives every node without an editor label its label and every
    // bridge a fresh one, and builds the symbol preview.
    void prepare(mm_ui_context& context, c_resource_manager_deferred& resources);
    // A bridge is labelled with the IO node it carries: its label, data kind, direction and
    // description. A bridge that no IO node names has no label.
    void prepare_bridge_labels(mm_ui_context& context);
    // Gives back the editor labels of every node and bridge.
    void release_resources(mm_ui_context& context);

    // The component's editor label in the host context (set by prepare; none before).
    void build_label(c_microprocessor_component_base& component);

private:
    void flip_axis(uint32_t axis);
};

// A new bridge for an IO node of this mode and type: on/off, number, composite, video or
// audio (types 0, 1, 5, 6, 7), an input bridge for mode 1 and an output bridge otherwise;
// null for the other types.
c_microprocessor_component_base* make_io_bridge(int32_t mode, int32_t type);
