#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

class c_microprocessor_editor;

// Examines the design and the upload name before a Workshop upload: every check runs, each
// failed one appends its message to `errors`, and the answer is whether `errors` is empty
// afterwards (messages already in it count). The design is not changed. `name` is the
// upload name as typed; the custom thumbnail is read through `files`.
bool validate_microcontroller_upload(const c_microprocessor_editor& editor, const mm_string& name,
                                     mm_queue<mm_string>& errors, mm_file_system& files);
