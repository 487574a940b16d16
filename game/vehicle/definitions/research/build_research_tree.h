#pragma once

class component_definition_library;

// Fills the research tree below the library's root from the fixed table: the root's block
// types, then each technology followed by its block types; marks the root Researched and
// sorts every node's children. Technology titles are the current translation's texts.
void build_research_tree(component_definition_library& library);
