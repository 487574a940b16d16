#pragma once

#include "engine/foundation/text/mm_string.h"

// The platform's choice of one existing file. A choice is answered later, through a
// callback, so nothing waits for the user inside a frame. The working folder never changes.
class mm_file_chooser
{
public:
    // `path` is the chosen file's full path, or null when nothing was chosen.
    using callback_t = void (*)(void* user, const mm_string* path);

    virtual ~mm_file_chooser() = default;

    // Offers the files below `initial_folder` (a folder of the data directory, such as
    // "rom") that match `filter` ("*.*" for all). `callback` runs exactly once with `user`,
    // at once or on a later frame, unless `cancel(user)` comes first. A chooser already
    // open answers its earlier request with null first.
    virtual void open(const mm_string& initial_folder, const mm_string& filter, callback_t callback, void* user) = 0;
    // Forgets a pending request of `user` without calling it (its owner is going away).
    virtual void cancel(void* user) = 0;
};

// Makes `chooser` the process's chooser (not owned; null unregisters).
void file_chooser_register(mm_file_chooser* chooser);
// The registered chooser, or null.
mm_file_chooser* file_chooser_registered();
