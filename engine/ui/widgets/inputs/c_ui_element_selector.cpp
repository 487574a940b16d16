/*
 * Compiles the selector template once for the six value types that its header declares as extern
 * templates.
 */
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"

template class c_ui_element_selector<bool>;
template class c_ui_element_selector<unsigned char>;
template class c_ui_element_selector<int>;
template class c_ui_element_selector<unsigned int>;
template class c_ui_element_selector<float>;
template class c_ui_element_selector<mm_string>;
