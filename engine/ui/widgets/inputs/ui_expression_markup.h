#pragma once

#include "engine/foundation/text/mm_string.h"

// A formula of the logic blocks as text for the font layout: each token, as written,
// preceded by the colour tag of its kind. Numeric formulas: "<1>" function names, "<3>"
// two-operand operators, "<2>" variables, numbers, pi, pi2 and the signs, "<0>" the rest
// (parentheses, commas, spaces, anything else). On/off formulas: "<2>" variables, true and
// false, "<3>" operators, "<0>" the rest.
mm_string ui_expression_markup_numeric(const mm_string& text);
mm_string ui_expression_markup_bool(const mm_string& text);
