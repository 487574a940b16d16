#pragma once

class c_scene;
class research_tree_node;

// Starts the research of a node of the world's research tree: the node must be in the tree,
// not started yet, and affordable unless `free`; its research joins the world's research in
// progress and, unless free, its cost leaves the research points. False, with nothing
// changed, otherwise (a null node included).
bool research_begin(c_scene& world, research_tree_node* node, bool free);
