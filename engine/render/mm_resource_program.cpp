/*
 * Turns GLSL stage files into one linked GL program and keeps the locations of its uniforms and
 * attributes. create runs compile_stage per stage, which gets its text from
 * program_assemble_stage, then links what compiled and looks up each named slot. Defines and
 * outputs are read only inside create, so they have to be added before it, or before the next
 * update, to count. update is a release_gl followed by a create on the same object, so slots
 * handed out earlier pick up the new locations.
 */
#include "engine/render/mm_resource_program.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"

#include <cstdio>

namespace
{

void append_c(mm_string& out, const char* text)
{
    out = out.concat_c_string(text);
}

} // namespace

bool program_assemble_stage(mm_file_system& files, uint8_t root, const mm_string& stage_path,
                            const mm_queue<mm_string_pair>& defines, mm_string& out)
{
    // For "shaders/lit.glslv" the slash is at 7 and the folder is "shaders"; without a slash the
    // folder stays empty.
    int32_t slash = stage_path.rfind("/", 0);
    mm_string directory = slash < 0 ? mm_string("") : stage_path.substr(0, slash);
    mm_string text;
    // read_text answers true on failure, like this function; `out` has not been touched yet at
    // this point.
    if (files.read_text(mm_file_path(root, stage_path), text))
        return true;

    // GLSL wants #version ahead of everything else, so the defines can only follow it.
    out.assign_c_string("#version 330\n\n");
    for (const mm_string_pair& define : defines)
    {
        append_c(out, "#define ");
        out.append(define.name);
        append_c(out, " ");
        out.append(define.value);
        append_c(out, "\n");
    }
    mm_queue<mm_string> lines;
    text.split("\n", lines);
    for (const mm_string& line : lines)
    {
        if (line.rfind("#include", 0) < 0)
        {
            out.append(line);
            append_c(out, "\n");
            continue;
        }
        // The name follows "#include ": the line from its tenth byte on, quotes and line
        // ends removed. A stage file at the root has no folder to put before it.
        mm_string name = line.substr(9).remove_chars("\"\r\n");
        // With the folder "shaders", the line #include "common.glsl" gives "shaders/common.glsl".
        mm_string include_path = directory.empty() ? name : directory.concat_c_string("/").concat(name);
        mm_string included;
        if (!files.read_text(mm_file_path(root, include_path), included))
        {
            out.append(included);
            // Keeps the next line apart from an included file that does not end in a line break.
            append_c(out, "\n");
        }
    }
    return false;
}

mm_resource_program::mm_resource_program(const mm_file_path& source_path) : source(source_path) {}

// Pairs are not merged: adding a name twice puts two #define lines in the text, in the order
// added.
void mm_resource_program::add_vertex_define(const char* name, const char* value)
{
    mm_string_pair* pair = vertex_defines.emplace_back();
    pair->name.assign_c_string(name);
    pair->value.assign_c_string(value);
}

void mm_resource_program::add_fragment_define(const char* name, const char* value)
{
    mm_string_pair* pair = fragment_defines.emplace_back();
    pair->name.assign_c_string(name);
    pair->value.assign_c_string(value);
}

mm_program_slot* mm_resource_program::add_uniform(const char* name)
{
    // The spare slot is outside the array that create walks, so its location stays -1, which GL
    // ignores when a uniform is set.
    if (uniform_count >= max_uniforms)
        return &m_spare_slot;
    mm_program_slot* slot = &uniforms[uniform_count++];
    slot->name = name;
    slot->location = -1;
    return slot;
}

mm_program_slot* mm_resource_program::add_attribute(const char* name)
{
    if (attribute_count >= max_attributes)
        return &m_spare_slot;
    mm_program_slot* slot = &attributes[attribute_count++];
    slot->name = name;
    slot->location = -1;
    return slot;
}

// Output names are bound just before the link, so one added to a linked program waits for the next
// create.
bool mm_resource_program::add_output(uint32_t color_number, const char* name)
{
    if (output_count >= max_outputs)
        return false;
    mm_program_output& output = outputs[output_count++];
    output.color_number = color_number;
    output.name.assign_c_string(name);
    return true;
}

void mm_resource_program::bind() const
{
    if (!usable())
        return;
    glUseProgram(gl_program);
    // Array enables are stored in the bound vertex array object, so the same one should be bound
    // here and in unbind.
    for (uint32_t i = 0; i < attribute_count; ++i)
        if (attributes[i].location >= 0)
            glEnableVertexAttribArray(GLuint(attributes[i].location));
}

// Has no usable() test: even after a bind that did nothing, it leaves no program in use.
void mm_resource_program::unbind() const
{
    for (uint32_t i = 0; i < attribute_count; ++i)
        if (attributes[i].location >= 0)
            glDisableVertexAttribArray(GLuint(attributes[i].location));
    glUseProgram(0);
}

void mm_resource_program::log_failure(const char* what, const char* driver_log) const
{
    std::fprintf(stderr, "shader program \"%s\": %s\n%s%s", source.path.c_str(), what, driver_log,
                 driver_log[0] != '\0' ? "\n" : "");
}

bool mm_resource_program::compile_stage(mm_file_system& files, const char* extension, uint32_t& shader,
                                        uint32_t type, const mm_queue<mm_string_pair>& defines)
{
    // Cleared first, so each failure path leaves 0, which create does not attach and
    // glDeleteShader ignores.
    shader = 0;
    mm_string path = source.path.concat_c_string(extension);
    mm_string text;
    if (program_assemble_stage(files, source.root, path, defines, text))
    {
        mm_string what = mm_string("cannot read ").concat(path);
        log_failure(what.c_str(), "");
        return true;
    }
    shader = glCreateShader(type);
    const GLchar* code = text.c_str();
    GLint length = GLint(text.length);
    // GL copies the text here, so `text` may go away when the function returns.
    glShaderSource(shader, 1, &code, &length);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return false;
    // Zeroed so that it prints as an empty string if the driver writes nothing; a longer log is
    // cut to fit.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    mm_string what = path.concat_c_string(" does not compile:");
    log_failure(what.c_str(), log);
    glDeleteShader(shader);
    shader = 0;
    return true;
}

void mm_resource_program::create(mm_file_system& files)
{
    ++gpu_stats_instance()->program_count;
    failed = false;
    // Decided anew on each create, so a geometry file added or removed between reloads is noticed.
    // Its absence is no failure, but a present one that does not compile is.
    has_geometry_stage = false;
    mm_file_path geometry_file(source.root, source.path.concat_c_string(".glslg"));
    if (!files.is_missing(geometry_file))
    {
        has_geometry_stage = true;
        failed |= compile_stage(files, ".glslg", gl_geometry_shader, GL_GEOMETRY_SHADER, geometry_defines);
    }
    // |= does not short-circuit, so the remaining stages still compile and log their own errors
    // after one has failed.
    failed |= compile_stage(files, ".glslv", gl_vertex_shader, GL_VERTEX_SHADER, vertex_defines);
    failed |= compile_stage(files, ".glslf", gl_fragment_shader, GL_FRAGMENT_SHADER, fragment_defines);

    gl_program = glCreateProgram();
    if (gl_program != 0)
    {
        // GL applies these bindings at the next link only, so they must come before glLinkProgram.
        for (uint32_t i = 0; i < output_count; ++i)
            glBindFragDataLocation(gl_program, outputs[i].color_number, outputs[i].name.c_str());
        for (uint32_t shader : {gl_geometry_shader, gl_vertex_shader, gl_fragment_shader})
            if (shader != 0)
                glAttachShader(gl_program, shader);
        // Tried even after a failed stage; should it succeed, `failed` stays set and usable() is
        // still false.
        glLinkProgram(gl_program);
        GLint status = GL_FALSE;
        glGetProgramiv(gl_program, GL_LINK_STATUS, &status);
        if (status != GL_TRUE)
        {
            // A stage that failed was logged already; its link error adds nothing.
            if (!failed)
            {
                char log[512] = {};
                glGetProgramInfoLog(gl_program, sizeof(log), nullptr, log);
                log_failure("does not link:", log);
            }
            glDeleteProgram(gl_program);
            gl_program = 0;
        }
    }
    if (gl_program == 0)
        failed = true;

    // Without a program the locations go back to -1, so none from an earlier link survives a
    // failed reload.
    for (uint32_t i = 0; i < uniform_count; ++i)
        if (uniforms[i].name != nullptr)
            uniforms[i].location = gl_program != 0 ? glGetUniformLocation(gl_program, uniforms[i].name) : -1;
    for (uint32_t i = 0; i < attribute_count; ++i)
        if (attributes[i].name != nullptr)
            attributes[i].location = gl_program != 0 ? glGetAttribLocation(gl_program, attributes[i].name) : -1;
}

// Also works after a failed create, since GL ignores the name 0. The count drops even then,
// because create raises it before anything can fail.
void mm_resource_program::release_gl()
{
    glDeleteProgram(gl_program);
    if (has_geometry_stage)
        glDeleteShader(gl_geometry_shader);
    glDeleteShader(gl_fragment_shader);
    glDeleteShader(gl_vertex_shader);
    gl_program = 0;
    gl_geometry_shader = 0;
    gl_fragment_shader = 0;
    gl_vertex_shader = 0;
    --gpu_stats_instance()->program_count;
}

void mm_resource_program::update()
{
    // Must come before create, which overwrites the GL names and raises the program count again.
    // The old program is therefore gone even if the new files fail.
    release_gl();
    // A reload happens outside any frame's file work, so it brings its own file system.
    mm_file_system files;
    create(files);
}
