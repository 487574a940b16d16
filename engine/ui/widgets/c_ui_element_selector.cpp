#include "engine/ui/widgets/c_ui_element_selector.h"

template class c_ui_element_selector<bool>;
