#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"

template class c_ui_element_dropdown_list<unsigned char>;
template class c_ui_element_dropdown_list<int>;
template class c_ui_element_dropdown_list<unsigned int>;
