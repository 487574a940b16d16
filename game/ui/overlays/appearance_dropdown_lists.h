/*
 * Tells every unit that includes it not to instantiate the members of these dropdown templates
 * implicitly, except where the language still allows it, as for inline functions. The class
 * definitions stay fully usable, so callers can create rows and reach their fields as usual. The
 * linker then takes the member code from the one unit with the matching definitions.
 */
#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "game/data/character_mesh_enums.h"
#include "game/vehicle/components/seat/e_hat_mesh.h"

// The dropdown rows of the character creator, one per appearance enumeration; compiled
// once, in appearance_dropdown_lists.cpp.
extern template class c_ui_element_dropdown_list<e_hair_mesh>;
// Declared beside the plain list for the same enumeration, since an extern declaration covers only
// the specialisation it names and would leave the other to be generated in each user.
extern template class c_ui_element_named_dropdown_list<e_hair_mesh>;
extern template class c_ui_element_dropdown_list<e_face_upper_mesh>;
extern template class c_ui_element_named_dropdown_list<e_face_upper_mesh>;
extern template class c_ui_element_dropdown_list<e_face_mid_mesh>;
extern template class c_ui_element_named_dropdown_list<e_face_mid_mesh>;
extern template class c_ui_element_dropdown_list<e_face_lower_mesh>;
extern template class c_ui_element_named_dropdown_list<e_face_lower_mesh>;
extern template class c_ui_element_dropdown_list<e_shirt_style>;
extern template class c_ui_element_named_dropdown_list<e_shirt_style>;
extern template class c_ui_element_dropdown_list<e_trouser_style>;
extern template class c_ui_element_named_dropdown_list<e_trouser_style>;
extern template class c_ui_element_dropdown_list<e_shoe_style>;
extern template class c_ui_element_named_dropdown_list<e_shoe_style>;
extern template class c_ui_element_dropdown_list<e_hat_mesh>;
extern template class c_ui_element_named_dropdown_list<e_hat_mesh>;
extern template class c_ui_element_dropdown_list<e_glasses_mesh>;
extern template class c_ui_element_named_dropdown_list<e_glasses_mesh>;
extern template class c_ui_element_dropdown_list<e_mask_mesh>;
extern template class c_ui_element_named_dropdown_list<e_mask_mesh>;
extern template class c_ui_element_dropdown_list<e_clothing_mesh>;
extern template class c_ui_element_named_dropdown_list<e_clothing_mesh>;
