#pragma once

// One undoable edit of the logic view; the sub-editor's history owns its actions.
class c_microprocessor_editor_action
{
public:
    virtual ~c_microprocessor_editor_action() = default;
};
