#pragma once

#include "engine/foundation/text/mm_string.h"

// Texts refer to an input action as "$[" + its name + "]" and show the key or button the
// action is bound to in its place. The bindings come from the registered UI services.

// The binding text of the action with this name; a "^" in the name (the first one is
// dropped) asks for the text in capitals. "" for a name that no action has.
mm_string ui_get_action_binding_text(const mm_string& name);
// The text with every "$[name]" replaced by the action's binding text; an opening marker
// without a closing one, and what follows it, stay as they are.
mm_string ui_expand_action_bindings(const mm_string& text);
