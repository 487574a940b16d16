#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The kinds of component an addon location holds. Kind 9 has no behaviour and is dropped on
// load; kinds above 12 are treated like 9 except for their editor colour.
enum e_addon_component_type : uint32_t
{
    addon_component_type_zone = 0,
    addon_component_type_object = 1,
    addon_component_type_character = 2,
    addon_component_type_vehicle = 3,
    addon_component_type_flare = 4,
    addon_component_type_fire = 5,
    addon_component_type_loot = 6,
    addon_component_type_vehicle_button = 7,
    addon_component_type_animal = 8,
    addon_component_type_unused = 9,
    addon_component_type_cargo_zone = 10,
    addon_component_type_graph_node = 11,
    addon_component_type_creature = 12,
};

// The kind's name as scripts see it; empty for 9 and above 12.
mm_string addon_component_type_name(uint32_t kind);
// The kind's name in the editor, in the current language.
mm_string addon_component_type_display_name(uint32_t kind);
// The sprite of the editor's button that places the kind.
mm_string addon_component_type_icon_name(uint32_t kind);
// The kind's editor colour: a hue at saturation 0.75 and value 0.95, or a fixed cyan.
mm_color8 addon_component_type_color(uint32_t kind);
// The box, in metres around the component, that a new component of the kind gets.
mm_aabb_f64 addon_component_type_default_bounds(uint32_t kind);
