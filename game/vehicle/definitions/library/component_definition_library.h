#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/data/research_progress.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/definition_variant_index.h"
#include "game/vehicle/definitions/research/research_tree_node.h"
#include "game/vehicle/definitions/surfaces/component_surface_pool.h"

#include <cstdint>
#include <string>
#include <string_view>

class c_audio_sound_bank;
class c_game_data;
class c_resource_manager_deferred;
class mm_file_system;
class mm_network_api;

// Every block type of a world: the definitions read from "rom/data/definitions/", each in
// its eight mirror variants, the research tree that unlocks them, the research in
// progress, and the placeable definitions of each chooser category. Filled once by
// load_all before the session's threads use it; it takes no lock.
class component_definition_library
{
public:
    static constexpr uint32_t category_count = 16;
    // The side of the square picture requested for every definition.
    static constexpr uint32_t icon_size = 128;

    // Host: the research being carried out.
    mm_queue_owned<research_progress> active_research;
    // Every peer: its copy of the research in progress, for the HUD and the research view.
    mm_queue_owned<research_progress> local_research;
    // Every node of the research tree but the root, parents before their children.
    mm_queue_owned<research_tree_node> nodes;
    // Depth -1, so its children have depth 0.
    research_tree_node root;
    // All eight variants of every definition, in load order.
    mm_queue_owned<component_definition> definitions;
    // The surface records of every loaded definition, each distinct one once: variants and
    // definitions that repeat a surface hold the same read-only record.
    component_surface_pool surface_pool;
    // Variant 0 of every definition, in load order; not owned.
    mm_queue<component_definition*> primary_definitions;
    // File name to the variants load_definition made first under that name: vehicle files
    // name one block per entry, and a scan of every variant for each made loading a large
    // vehicle slow. find_variant checks what it finds.
    definition_variant_index variant_index;
    // List k: the primary definitions of category k that are not deprecated, in load
    // order; not owned. A definition of any other category is in none of them.
    mm_queue<component_definition*> category_lists[category_count];

    component_definition_library() = default;
    component_definition_library(const component_definition_library&) = delete;
    component_definition_library& operator=(const component_definition_library&) = delete;
    // Releases the requested pictures through their manager, which must still exist.
    ~component_definition_library();

    // Builds the research tree, loads every file of the definition folder (sorted by name,
    // byte by byte) and applies the saved unlocks of the definitions.
    void load_all(mm_file_system& files, c_resource_manager_deferred& resources, const c_game_data& game_data,
                  c_audio_sound_bank& sounds);
    // Loads "data/definitions/" + name + ".xml" in all eight variants into `definitions`
    // and returns variant 0. A file that cannot be read still gives eight definitions.
    component_definition* load_definition(mm_file_system& files, c_resource_manager_deferred& resources,
                                          const mm_string& name, c_audio_sound_bank& sounds);

    // Moves the loaded definitions' records (the definitions and the cell, node and
    // coupling lists every placed block reads) onto huge pages where many of them lie
    // together: a large vehicle meets hundreds of definitions in turn, each on pages of its
    // own, and misses the TLB at nearly every one. Only speed changes; load_all calls it.
    void collapse_onto_huge_pages() const;

    // The first primary definition of that name, ASCII letter case ignored; null when none.
    component_definition* find_by_name(const mm_string& name) const;
    // The variant (mirror flags 0 to 7) of the definition file named exactly `name` (case
    // and length included), as vehicle files name their blocks; null when there is none.
    static const component_definition* find_variant(const component_definition_library* library,
                                                    const mm_string& name, uint32_t trans_index);
    // The first component node of exactly that name (letter case counts); null when none.
    research_tree_node* find_component_node(const mm_string& name) const;

    // Orders every node's children by research_tree_node_compare (a stable bubble sort).
    void sort_research_tree();
    // Marks hidden, below and at `node`: component nodes without a placeable definition
    // and the microcontroller, and technologies whose children are all hidden. Never clears.
    void mark_hidden_nodes(research_tree_node& node);
    // The node's state and its subtree's from the game data's unlock lists; the root is left
    // alone and a Researched node stays Researched.
    void apply_node_unlock_state(research_tree_node& node, const c_game_data& game_data);
    // The definition's unlocked byte: 1 when the game data lists its name (any case).
    void update_definition_unlocked(const c_game_data& game_data, component_definition& definition);
    void rebuild_category_lists();
    // Unlocked bytes of every variant, node states, then the category lists.
    void apply_unlocks(const c_game_data& game_data);
    void apply_unlocks_and_rebuild(const c_game_data& game_data);
    // Ties component nodes to their definitions and texts, marks hidden nodes and computes
    // every node's duration and, where not preset, its cost.
    void link_research_nodes();
    // Host, once per world tick: advances the research in progress by `elapsed` ticks and
    // announces each completed one to every joined peer (remove_local_research, then
    // unlock_research) before dropping it. Entries whose node is unknown are dropped.
    void update_research(mm_network_api& session, uint32_t elapsed);
    // The node a research entry names: a component node by name, a technology by id; null
    // when the tree has none.
    research_tree_node* find_research_node(const research_progress& entry) const;
};
