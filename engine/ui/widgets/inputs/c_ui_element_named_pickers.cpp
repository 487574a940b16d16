#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"

template class c_ui_element_named_dropdown_list<unsigned int>;
template class c_ui_element_named_selector<bool>;
template class c_ui_element_named_selector<unsigned int>;
template class c_ui_element_named_selector<float>;
