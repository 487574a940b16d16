/*
 * Holds the explicit instantiation definitions that match the extern declarations in the header,
 * so the members' code is generated in this unit. Each enumeration needs two lines, because
 * instantiating one template does not explicitly instantiate the other. A type added here without
 * its extern line still links, but other units may then generate the same code again; an extern
 * line without its definition here can end in unresolved symbols.
 */
#include "game/ui/overlays/appearance_dropdown_lists.h"

template class c_ui_element_dropdown_list<e_hair_mesh>;
template class c_ui_element_named_dropdown_list<e_hair_mesh>;
template class c_ui_element_dropdown_list<e_face_upper_mesh>;
template class c_ui_element_named_dropdown_list<e_face_upper_mesh>;
template class c_ui_element_dropdown_list<e_face_mid_mesh>;
template class c_ui_element_named_dropdown_list<e_face_mid_mesh>;
template class c_ui_element_dropdown_list<e_face_lower_mesh>;
template class c_ui_element_named_dropdown_list<e_face_lower_mesh>;
template class c_ui_element_dropdown_list<e_shirt_style>;
template class c_ui_element_named_dropdown_list<e_shirt_style>;
template class c_ui_element_dropdown_list<e_trouser_style>;
template class c_ui_element_named_dropdown_list<e_trouser_style>;
template class c_ui_element_dropdown_list<e_shoe_style>;
template class c_ui_element_named_dropdown_list<e_shoe_style>;
template class c_ui_element_dropdown_list<e_hat_mesh>;
template class c_ui_element_named_dropdown_list<e_hat_mesh>;
template class c_ui_element_dropdown_list<e_glasses_mesh>;
template class c_ui_element_named_dropdown_list<e_glasses_mesh>;
template class c_ui_element_dropdown_list<e_mask_mesh>;
template class c_ui_element_named_dropdown_list<e_mask_mesh>;
template class c_ui_element_dropdown_list<e_clothing_mesh>;
template class c_ui_element_named_dropdown_list<e_clothing_mesh>;
