/*
 * Compiles the row templates once for the listed value types. The selector header declares its
 * instances extern, so each type named there needs its definition here, or code that uses that row
 * may not link.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"

template class c_ui_properties_element_selector<bool>;
template class c_ui_properties_element_selector<unsigned char>;
template class c_ui_properties_element_selector<int>;
template class c_ui_properties_element_selector<unsigned int>;
template class c_ui_properties_element_selector<mm_string>;
template class c_ui_properties_element_dropdown_list<unsigned char>;
template class c_ui_properties_element_dropdown_list<int>;
template class c_ui_properties_element_dropdown_list<unsigned int>;
