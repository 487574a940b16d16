#pragma once

class mm_ui;
class mm_ui_element;

// The root an element hangs under, found through its parents; null for an element that is
// not attached to a root (yet).
mm_ui* ui_root_of(mm_ui_element& element);
