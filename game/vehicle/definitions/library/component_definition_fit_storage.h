#pragma once

class component_definition;

// Trims the lists of a loaded definition (its voxels, logic nodes, couplings, sound
// effects and tags, its surface lists and their triangles) to their lengths: a queue grows
// to 32 slots at least, and the six thousand variants of the library would otherwise keep
// most of their heap in empty slots.
void component_definition_fit_storage(component_definition& definition);
