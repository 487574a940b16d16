#pragma once

#include "engine/platform/e_key_code.h"

#include <cstdint>

class mm_dev_ui;
class mm_dev_ui_composite;
class mm_dev_ui_file_chooser;
class mm_dev_ui_question_box;
class mm_file_system;

// The overlay stand-ins of the platform's file chooser and question box, as the process
// registered them, handed to whichever editor overlay is showing. An editor attaches at
// load, updates once per frame after its input and detaches before its overlay goes.
void dev_ui_dialogs_register(mm_dev_ui_file_chooser* chooser, mm_dev_ui_question_box* question);
void dev_ui_dialogs_attach(mm_dev_ui_composite* overlay, mm_file_system* files);
void dev_ui_dialogs_update();
void dev_ui_dialogs_detach();
// True when an open question took the key; the editor then ignores it.
bool dev_ui_dialogs_take_key(e_key_code key, uint32_t pressed);
// True while a question is open: no click may reach the editor.
bool dev_ui_dialogs_question_open();
// True (the click is taken) while a question is open; the overlay gets the click only over
// the question's own panel, so that its Yes and No answer and nothing else is pressed.
bool dev_ui_dialogs_take_click(mm_dev_ui& overlay, uint32_t button, uint32_t pressed);
