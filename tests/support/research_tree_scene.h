#pragma once

#include "game/world/scene/c_scene.h"

#include <cstdint>

// A bare world with a small research tree: technology 7 ("Lights", cost 10) leads to the
// lamp, a hidden block type ("secret") and technology 8 ("Signals", cost 20); the pump hangs
// below the root.
struct research_tree_scene
{
    static constexpr uint32_t lights_id = 7;
    static constexpr uint32_t signals_id = 8;

    research_tree_scene()
    {
        component_definition_library& library = scene.components;
        lights = library.root.add_technology(library.nodes, lights_id, mm_string("Lights"), mm_string(), 10);
        lights->add_component(library.nodes, mm_string("lamp"))->add_component(library.nodes, mm_string("secret"));
        lights->children.get(1)->hidden = 1;
        signals = lights->add_technology(library.nodes, signals_id, mm_string("Signals"), mm_string(), 20);
        library.root.add_component(library.nodes, mm_string("pump"));
        pump = library.find_component_node(mm_string("pump"));
    }

    c_scene scene;
    research_tree_node* lights = nullptr;
    research_tree_node* signals = nullptr;
    research_tree_node* pump = nullptr;
};
