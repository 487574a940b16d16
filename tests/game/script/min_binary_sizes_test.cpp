// Every record that declares a min_binary_size, from each library up to this one (the
// highest that saves records, so it sees them all). A list reader refuses a count larger
// than the remaining bytes divided by that size; a size above what a record really takes
// would refuse a valid list and lose it.

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/event_item_records.h"
#include "engine/net/records/payload_records.h"
#include "game/data/research_progress.h"
#include "game/data/transform_block.h"
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/g_savedata.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/vehicle/group/vehicle_author.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/world/characters/animation/anim_rig_records.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/addons/c_playlist_script_manager.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/addons/c_spawned_addon_component.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/addons/mission_global_state.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

// One row of the comparison. The rule for each row is 0 < declared <= written.
struct size_case
{
    // Not owned; the rows pass string literals, which outlive them. It only labels failures, and
    // it need not match the type: `vehicle_link` goes by "logic_node_link".
    const char* record;
    // The divisor a list reader uses. Were it 8 for a record that takes 6 bytes, a valid list of 6
    // records in the last 36 bytes would be refused, as 36 / 8 allows only 4.
    uint32_t declared;
    uint32_t written;
};

// The bytes the binary form of a default record takes, through the record's own stream or
// document routine. `smallest` empties the texts that a default record starts with filled
// in, so that such a record is measured at its smallest.
template <class record_t>
size_case of(const char* name, void (*smallest)(record_t&) = nullptr)
{
    // The measurement rests on the record's own defaults, so anything a default record starts with
    // counts towards its size.
    record_t record;
    // Has to run before anything is written, because the byte count is taken from the finished
    // output.
    if (smallest != nullptr)
        smallest(record);
    uint32_t written = 0;
    // Inside a template, a call that would not compile makes the `requires` false instead of
    // stopping the build, and the branch not taken is never instantiated. Each record therefore
    // needs only one of the three routines, and a record with several is measured through the
    // first that matches: stream, then document with context, then plain document.
    if constexpr (requires(mm_stream& s) { record.serialise(s); })
    {
        // Declared before the stream, which works through a pointer to it, so the buffer is
        // destroyed last.
        mm_byte_buffer buffer;
        mm_stream stream(&buffer, true, true);
        record.serialise(stream);
        // A stream that failed may have stopped early, and its count would then say nothing about
        // the record's real size.
        EXPECT_FALSE(stream.failed);
        written = stream.used();
    }
    else
    {
        // The node argument is null in every document call here, as the binary form goes to the
        // document's stream and not into an XML tree.
        mm_document document(mm_document_binary, 1);
        if constexpr (requires(vehicle_serialise_context c) { record.serialise(c, document, nullptr); })
        {
            // Nested groups are listed only with the structure, which is also their
            // smallest form.
            vehicle_serialise_context context;
            // Assigned, not or-ed in, so no other flag adds to what is written.
            context.flags = vehicle_serialise_context::flag_structure;
            record.serialise(context, document, nullptr);
        }
        else
        {
            record.serialise(document, nullptr);
        }
        EXPECT_FALSE(document.failed());
        // The document owns its stream, so the count is read there; it means the same as `used()`
        // in the branch above.
        written = document.stream->used();
    }
    // The declared size is looked up by type, so the row compares the very constant that belongs
    // to the record just measured.
    return {name, mm_min_binary_size<record_t>(), written};
}

// A plain value item, as the document's field routine for its type writes it.
template <class value_t>
size_case of_value(const char* name, void (mm_document::*field)(mm_xml_node*, const char*, value_t&, const value_t&))
{
    // Values such as `mm_vec3` are written by a member of the document, not by a routine of their
    // own, so the caller passes that member and its signature ties it to the value type.
    mm_document document(mm_document_binary, 1);
    // The braces zero the value, which plain numbers would not get from a bare declaration. The
    // same object is also passed as the default, so a routine that left out values equal to their
    // default would write too few bytes and fail the check below.
    value_t value{};
    (document.*field)(nullptr, "v", value, value);
    return {name, mm_min_binary_size<value_t>(), document.stream->used()};
}

} // namespace

// The table is kept by hand: a record that gains a declared minimum is checked only once it has a
// row here, and one whose layout shrinks fails here if its minimum was not lowered with it.
TEST(min_binary_sizes, no_record_takes_fewer_bytes_than_its_lists_count_on)
{
    // Every row is measured while this array is built, before any comparison. The three rows with
    // a lambda empty a text that starts filled; left in place, a text of 5 one-byte characters
    // would add 5 bytes to `written` and let a minimum up to 5 bytes too large pass.
    const size_case cases[] = {
        of<c_inventory_item>("c_inventory_item"),
        of<research_progress>("research_progress"),
        of<c_reward>("c_reward"),
        of<tile_island_record>("tile_island_record"),
        of<map_data_label>("map_data_label"),
        of<map_data_point>("map_data_point"),
        of<map_data_record>("map_data_record"),
        of<map_data_pair>("map_data_pair"),
        of<map_label>("map_label"),
        of<transform_block>("transform_block"),
        of<network_player_entry>("network_player_entry"),
        of<component_count_entry>("component_count_entry"),
        of<vehicle_link>("logic_node_link"),
        of<component_logic_node_definition>("component_logic_node_definition",
                                            [](component_logic_node_definition& r) { r.label.assign_c_string(""); }),
        of<c_vehicle_fire>("c_vehicle_fire"),
        of<c_vehicle_fire_cell>("c_vehicle_fire_cell"),
        of<c_vehicle_fire_map>("c_vehicle_fire_map"),
        of<vehicle_author>("vehicle_author"),
        of<c_microprocessor_component_group>("c_microprocessor_component_group"),
        of<microprocessor_io_node>("microprocessor_io_node",
                                   [](microprocessor_io_node& r) { r.node.label.assign_c_string(""); }),
        of<microprocessor_node_port_description>("microprocessor_node_port_description"),
        of<c_scene_weather::tornado>("c_scene_weather::tornado"),
        of<train_track_link>("train_track_link"),
        of<map_geometry_vertex>("map_geometry_vertex"),
        of<c_mineral_rock>("c_mineral_rock"),
        of<c_rope>("c_rope"),
        of<fallout_point>("fallout_point"),
        of<vehicle_constraint_ref>("vehicle_constraint_ref"),
        of<drill_rod_state>("drill_rod_state"),
        of<meteor_state>("meteor_state"),
        of<oil_spill_source>("oil_spill_source"),
        of<tracked_fire>("tracked_fire"),
        of<addon_node_link>("addon_node_link"),
        of<addon_node>("addon_node"),
        of<tile_inventory>("tile_inventory"),
        of<c_spawned_addon_component>("c_spawned_addon_component"),
        of<c_playlist_script_instance>("c_playlist_script_instance",
                                       [](c_playlist_script_instance& r) { r.path.assign_c_string(""); }),
        of<active_transponder>("active_transponder"),
        of<c_vehicle_spawn_record>("c_vehicle_spawn_record"),
        of<dynamic_object_data>("dynamic_object_data"),
        of<anim_rig_mesh>("anim_rig_mesh"),
        of<anim_rig_bone>("anim_rig_bone"),
        of<anim_rig_pose>("anim_rig_pose"),
        of<anim_position_key>("anim_position_key"),
        of<anim_rotation_key>("anim_rotation_key"),
        of<anim_track>("anim_track"),
        of<anim_rig_animation>("anim_rig_animation"),
        of<anim_rig_ragdoll>("anim_rig_ragdoll"),
        of<anim_rig_file>("anim_rig_file"),
        of<g_savedata_value>("g_savedata_value"),
        of<g_savedata_table>("g_savedata_table"),
        of<c_playlist_location_component>("c_playlist_location_component"),
        of<c_playlist_location>("c_playlist_location"),
        of_value<mm_color8>("mm_color8", &mm_document::serialise_color8),
        of_value<mm_vec3_s32>("mm_vec3_s32", &mm_document::serialise_vec3_s32),
        of_value<mm_vec2_s32>("mm_vec2_s32", &mm_document::serialise_vec2_s32),
        of_value<mm_vec3>("mm_vec3", &mm_document::serialise_vec3),
    };
    // Uses EXPECT checks, so one bad row does not hide those after it.
    for (const size_case& c : cases)
    {
        // The reader divides by this number, so it must not be zero.
        EXPECT_GT(c.declared, 0u) << c.record;
        // At least, not equal: a minimum below the real size only loosens the reader's limit. With
        // 40 bytes left and records of 10, a declared 8 lets a count of 5 through where 4 fit, but
        // no valid list is refused.
        EXPECT_GE(c.written, c.declared) << c.record;
    }
}
