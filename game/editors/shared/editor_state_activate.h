#pragma once

class mm_platform;

// The editor states' activate: the profiler shows three sections, "Editor", "Logic" and
// "Graphics", and no thread rows.
void editor_state_activate(mm_platform& platform);
