#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_resource.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A uniform or attribute a material reads: the name (text that outlives the program; null
// is skipped) and the location found at link time (-1 when the program does not use it).
struct mm_program_slot
{
    const char* name = nullptr;
    int32_t location = -1;
};

struct mm_program_output
{
    uint32_t color_number = 0;
    mm_string name;
};

struct mm_string_pair
{
    mm_string name;
    mm_string value;
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_string_pair);

// The source text of one shader stage: "#version 330", a blank line, one "#define name
// value" line per pair, then the stage file with every line that mentions "#include"
// replaced by the named file (relative to the stage file's folder, read under the same
// root; dropped when it cannot be read). Included text is not searched for includes.
// True on failure (the stage file cannot be read).
bool program_assemble_stage(mm_file_system& files, uint8_t root, const mm_string& stage_path,
                            const mm_queue<mm_string_pair>& defines, mm_string& out);

// One linked GLSL program from the files <name>.glslv, <name>.glslf and, when present,
// <name>.glslg. A program whose stage is missing or fails to compile, or that fails to
// link, is marked failed: it is logged once and draws nothing until it is reloaded.
class mm_resource_program : public mm_resource
{
public:
    static constexpr uint32_t max_uniforms = 64;
    static constexpr uint32_t max_attributes = 8;
    static constexpr uint32_t max_outputs = 5;

    mm_file_path source;
    bool has_geometry_stage = false;
    uint32_t gl_geometry_shader = 0;
    uint32_t gl_vertex_shader = 0;
    uint32_t gl_fragment_shader = 0;
    uint32_t gl_program = 0;
    mm_program_slot uniforms[max_uniforms];
    uint32_t uniform_count = 0;
    mm_program_slot attributes[max_attributes];
    uint32_t attribute_count = 0;
    mm_program_output outputs[max_outputs];
    uint32_t output_count = 0;
    mm_queue<mm_string_pair> geometry_defines;
    mm_queue<mm_string_pair> vertex_defines;
    mm_queue<mm_string_pair> fragment_defines;
    // Set by create when any stage or the link failed.
    bool failed = false;

    explicit mm_resource_program(const mm_file_path& source_path);

    void add_vertex_define(const char* name, const char* value);
    void add_fragment_define(const char* name, const char* value);
    // The returned slot stays valid for the program's life, across reloads. Past the
    // limits every further name shares one spare slot that never resolves.
    mm_program_slot* add_uniform(const char* name);
    mm_program_slot* add_attribute(const char* name);
    // False, with nothing added, once five are there.
    bool add_output(uint32_t color_number, const char* name);

    // Linked and usable for drawing.
    bool usable() const { return gl_program != 0 && !failed; }
    // glUseProgram and every used attribute array enabled; nothing for an unusable program.
    void bind() const;
    // Disables the attribute arrays and leaves no program in use.
    void unbind() const;

    void create(mm_file_system& files) override;
    void release_gl() override;
    // Reloads from the files.
    void update() override;

private:
    // True on failure.
    bool compile_stage(mm_file_system& files, const char* extension, uint32_t& shader, uint32_t type,
                       const mm_queue<mm_string_pair>& defines);
    void log_failure(const char* what, const char* driver_log) const;

    mm_program_slot m_spare_slot;
};
