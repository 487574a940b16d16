/*
 * Walks the saved parts of a world in one fixed order, using the same calls for reading and
 * writing. Sections with their own serialise method are passed directly; the others go through a
 * lambda that picks the method, and often only part of the object, to store. The order is the
 * binary layout, so moving, adding or removing a call changes the format.
 */
#include "game/world/c_scene.h"

void c_scene::serialise_record(mm_document& document, mm_xml_node* node)
{
    // The default is 0, not current_version, so a record that falls back on it fails the check
    // below.
    document.serialise_u32(node, "version", version, 0u);
    if (version != current_version)
        return;

    document.serialise_child(node, "game_data", career);
    document.serialise_child_with(node, "tiles", true, [this](mm_document& d, mm_xml_node* n) {
        tile_layout.serialise_state(d, n);
    });
    document.serialise_child(node, "vehicles", vehicle_spawns);
    document.serialise_child(node, "dynamics", dynamic_objects);
    document.serialise_child(node, "weather", weather);
    document.serialise_child(node, "missions_global", mission_globals);
    document.serialise_child_with(node, "ocean", true, [this](mm_document& d, mm_xml_node* n) {
        ocean.serialise_rogue_wave(d, n);
    });
    // The research queue sits one level deeper, inside its own section.
    document.serialise_child_with(node, "tech_tree", true, [this](mm_document& d, mm_xml_node* n) {
        d.serialise_queue(n, "active_research", "r", active_research);
    });
    document.serialise_queue(node, "cargo", "zone", spawned_addon_components);
    document.serialise_child(node, "ropes", ropes);
    document.serialise_child_with(node, "env_data", true, [this](mm_document& d, mm_xml_node* n) {
        sources.serialise_env_data(d, n);
    });
    document.serialise_child_with(node, "volcano_manager", true, [this](mm_document& d, mm_xml_node* n) {
        volcanoes.serialise(d, n);
    });
    document.serialise_child(node, "mineral_manager", minerals);
    document.serialise_child(node, "wildlife", wildlife);
    document.serialise_child_with(node, "oil_spill", true, [this](mm_document& d, mm_xml_node* n) {
        oil_spill.serialise_state(d, n);
    });
    document.serialise_child(node, "test_location", test_location);
    document.serialise_child(node, "scripts", playlist_scripts);
    // The counter belongs to playlist_scripts but is stored on the scene's own node, after the
    // scripts section.
    document.serialise_u32(node, "script_ui_id_counter", playlist_scripts.script_ui_id_counter, 0u);
}

void serialise_scene(mm_document& document, mm_xml_node* parent, const char* name, c_scene& scene)
{
    document.serialise_child_with(parent, name, true, [&scene](mm_document& d, mm_xml_node* n) {
        scene.serialise_record(d, n);
    });
}
