#pragma once

#include <cstddef>

class c_sfx_definition;
class component_definition;

// Each named sound of a block's definition into `found` (null where the sound, or the whole
// definition, is absent). True when any was found: blocks that loop several sounds make
// their loop records only then, as most definitions name none of them.
bool find_component_sounds(const component_definition* definition, const char* const* names, std::size_t count,
                           const c_sfx_definition** found);
