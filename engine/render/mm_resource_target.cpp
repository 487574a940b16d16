/*
 * Creates, clears, copies and deletes framebuffers whose attachments are textures or multisampled
 * renderbuffers. Each create opens with begin_framebuffer, attaches to the framebuffer that is
 * then bound, and closes with end_framebuffer, which leaves the window's framebuffer bound. The
 * texture-backed targets add their size both to the shared GPU statistics and to their own
 * byte_total, and release_gl takes that same total off again. The blit_to methods turn their flags
 * into a GL mask and share one blit in the base class. Copying and clearing change the framebuffer
 * bindings and do not restore them, so callers bind what they draw to next.
 */
#include "engine/render/mm_resource_target.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"

namespace
{

// One row of the format table: the arguments for glTexImage2D, how the texture is sampled, where
// it attaches and what it counts in the statistics.
struct attachment_format
{
    GLint internal;
    GLenum format;
    GLenum type;
    // Linear filtering for both magnifying and minifying when true, else nearest.
    bool linear;
    bool compare;
    // 0 for a colour attachment, else the depth or depth-stencil point.
    GLenum point;
    // Used for the statistics only. GL_DEPTH_COMPONENT names no size, so the driver may allocate
    // something other than the 4 bytes counted for it.
    uint32_t texel_bytes;
};

// Codes 1 to 10; null outside the table.
const attachment_format* format_of(uint32_t code)
{
    // Row order is the code: code 3 reads table[2]. Moving a row changes what stored codes mean,
    // and other functions here test codes 1, 3, 4, 5 and 6 as plain numbers.
    static const attachment_format table[] = {
        {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false, false, GL_DEPTH_ATTACHMENT, 4},
        {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, true, true, GL_DEPTH_ATTACHMENT, 4},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false, false, GL_DEPTH_STENCIL_ATTACHMENT, 4},
        {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, true, false, 0, 4},
        {GL_RGBA16F, GL_RGBA, GL_FLOAT, true, false, 0, 8},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, true, false, 0, 16},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, true, false, 0, 1},
        {GL_R16F, GL_RED, GL_FLOAT, true, false, 0, 2},
        {GL_RG, GL_RG, GL_UNSIGNED_BYTE, true, false, 0, 2},
        {GL_RG16F, GL_RG, GL_FLOAT, true, false, 0, 4},
    };
    return code >= 1 && code <= 10 ? &table[code - 1] : nullptr;
}

// Makes a texture attachment of `code` and attaches it; `color_point` is used for colour
// codes and for codes outside the table. Returns the bytes it counts.
uint32_t create_texture_attachment(uint32_t& name, uint32_t code, uint32_t width, uint32_t height,
                                   GLenum color_point)
{
    const attachment_format* f = format_of(code);
    glGenTextures(1, &name);
    // Replaces whatever 2D texture was bound on unit 0, and the new texture is still bound there
    // on return.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 gets storage; with this limit the texture is complete without any further
    // levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    GLenum point = color_point;
    if (f != nullptr)
    {
        // The null pointer reserves storage without filling it, so the contents are undefined
        // until the target is cleared or drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, f->internal, GLsizei(width), GLsizei(height), 0, f->format, f->type, nullptr);
        GLint filter = f->linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        if (f->compare)
        {
            // Sampling through a shadow sampler now returns the result of "reference <= stored
            // depth" instead of the depth itself.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        // A depth code overrides the caller's point: code 3 passed with GL_DEPTH_ATTACHMENT is
        // attached at the combined depth-stencil point.
        if (f->point != 0)
            point = f->point;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, name, 0);
    gl_drain_errors();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The product is formed in 64 bits before it is narrowed. 1920 by 1080 in code 5 counts 1920 *
    // 1080 * 8 = 16588800 bytes. A code outside the table counts no bytes but still counts as a
    // target.
    uint32_t bytes = f != nullptr ? uint32_t(uint64_t(width) * height * f->texel_bytes) : 0;
    mm_gpu_stats* stats = gpu_stats_instance();
    ++stats->target_count;
    stats->target_bytes += bytes;
    return bytes;
}

// Takes back only the target count; the bytes come off in one step in release_gl, through
// byte_total.
void delete_texture_attachment(uint32_t& name)
{
    glDeleteTextures(1, &name);
    name = 0;
    --gpu_stats_instance()->target_count;
}

// Storage and an attachment are made only for code 1 and codes 4 to 6. Nothing is added to the
// statistics, so the matching release must not subtract anything.
void create_renderbuffer_attachment(uint32_t& name, uint32_t code, uint32_t samples, uint32_t width,
                                    uint32_t height)
{
    gl_drain_errors();
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    gl_drain_errors();
    GLsizei w = GLsizei(width);
    GLsizei h = GLsizei(height);
    // Code 1 means something else here than in the texture table: one depth-stencil buffer,
    // attached at both points.
    if (code == 1)
    {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(samples), GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, name);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, name);
    }
    else if (code >= 4 && code <= 6)
    {
        GLenum internal = code == 4 ? GL_RGBA : code == 5 ? GL_RGBA16F : GL_RGBA32F;
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(samples), internal, w, h);
        gl_drain_errors();
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, name);
        gl_drain_errors();
    }
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

// Leaves the new framebuffer bound, which the attachment calls that follow rely on.
void begin_framebuffer(uint32_t& framebuffer)
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// The status is not acted on: an incomplete target draws nothing.
void end_framebuffer()
{
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// This setting is stored in the bound framebuffer, so it is made once, before end_framebuffer.
// Otherwise the default draw buffer would name a colour attachment that does not exist, which GL
// 3.3 treats as incomplete.
void no_color_buffer()
{
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

uint32_t blit_mask(bool color, bool depth, bool stencil, uint32_t depth_format)
{
    uint32_t mask = 0;
    if (color)
        mask |= GL_COLOR_BUFFER_BIT;
    if (depth)
    {
        mask |= GL_DEPTH_BUFFER_BIT;
        // Code 3 holds both in one texture, so asking for depth alone also copies stencil. Code 1
        // of a multisampled target does not match, so its stencil is copied only when asked for.
        if (depth_format == 3)
            mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (stencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    return mask;
}

} // namespace

// Base.

mm_resource_target_base::mm_resource_target_base(uint32_t target_width, uint32_t target_height, const char* label)
    : width(target_width == 0 ? 1 : target_width), height(target_height == 0 ? 1 : target_height), name(label)
{
}

// The rectangle is the size of the source, on both sides, so nothing is scaled. GL accepts only
// GL_NEAREST once the mask includes depth or stencil. A mask of 0 copies nothing but still changes
// both bindings.
void mm_resource_target_base::blit(mm_resource_target_base* destination, uint32_t mask)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination != nullptr ? destination->gl_framebuffer : 0);
    GLint w = GLint(width);
    GLint h = GLint(height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, mask, GL_NEAREST);
}

void mm_resource_target_base::bind_and_clear_buffers(bool color, bool depth, bool stencil)
{
    // glClear obeys the write masks, so a mask left closed by earlier drawing would keep old
    // contents. The masks stay open afterwards. Colour and depth are cleared to the values GL
    // currently holds, as only the stencil value is set here.
    GLbitfield mask = 0;
    if (color)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth)
    {
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil)
    {
        glStencilMask(255);
        glClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gl_framebuffer);
    // For the drawing that follows; glClear itself ignores the viewport. Binding and viewport are
    // set even when no buffer is asked for.
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    if (mask != 0)
        glClear(mask);
}

void mm_resource_target_base::bind_and_clear(mm_color8 clear_color, bool depth)
{
    // Maps 0 to 255 onto 0 to 1, so a component of 51 becomes 0.2.
    glClearColor(clear_color.r / 255.0f, clear_color.g / 255.0f, clear_color.b / 255.0f, clear_color.a / 255.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (depth)
        glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_framebuffer);
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    // bind_and_clear_buffers sets no clear colour of its own, so this keeps `clear_color` from
    // leaking into its next colour clear.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// One colour and one depth texture.

mm_resource_target::mm_resource_target(uint32_t target_width, uint32_t target_height, uint32_t color_format,
                                       uint32_t depth_format, const char* label)
    : mm_resource_target_base(target_width, target_height, label)
{
    // Only the codes are stored here; the GL objects come with create. A code of 0 means no such
    // attachment.
    color.format = color_format;
    depth.format = depth_format;
}

void mm_resource_target::create(mm_file_system&)
{
    begin_framebuffer(gl_framebuffer);
    if (color.format != 0)
        byte_total += create_texture_attachment(color.gl_name, color.format, width, height, GL_COLOR_ATTACHMENT0);
    if (depth.format != 0)
        byte_total += create_texture_attachment(depth.gl_name, depth.format, width, height, GL_DEPTH_ATTACHMENT);
    // A depth-only target, such as one for shadows, has to give up its colour buffer while its
    // framebuffer is still bound.
    if (color.format == 0)
        no_color_buffer();
    end_framebuffer();
}

void mm_resource_target::release_gl()
{
    glDeleteFramebuffers(1, &gl_framebuffer);
    gl_framebuffer = 0;
    // The same tests as in create, so the format codes must not change between the two calls, or
    // the target count would drift.
    if (color.format != 0)
        delete_texture_attachment(color.gl_name);
    if (depth.format != 0)
        delete_texture_attachment(depth.gl_name);
    gpu_stats_instance()->target_bytes -= byte_total;
    // create adds to byte_total, so it has to start from 0 if the target is created again.
    byte_total = 0;
}

void mm_resource_target::blit_to(mm_resource_target_base* destination, bool c, bool d, bool s)
{
    blit(destination, blit_mask(c, d, s, depth.format));
}

// The rectangle starts at the window's lower left corner: a 256 by 256 target receives the lower
// left 256 by 256 pixels, unscaled.
void mm_resource_target::copy_window_color()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl_framebuffer);
    GLint w = GLint(width);
    GLint h = GLint(height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The size is this target's, not that of `source`, which must not be null. GL requires both
// depth-stencil formats to match for a stencil copy.
void mm_resource_target::blit_stencil_from(mm_resource_target_base* source)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->gl_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl_framebuffer);
    GLint w = GLint(width);
    GLint h = GLint(height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_STENCIL_BUFFER_BIT, GL_NEAREST);
}

void mm_resource_target::generate_mipmaps()
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color.gl_name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Several colour textures.

mm_resource_target_multiple::mm_resource_target_multiple(uint32_t target_width, uint32_t target_height,
                                                         uint32_t depth_format, const char* label)
    : mm_resource_target_base(target_width, target_height, label)
{
    depth.format = depth_format;
}

bool mm_resource_target_multiple::add_color_attachment(uint32_t format)
{
    if (colors.size() >= max_color_attachments)
        return false;
    // The index is the count before the push, so the third attachment gets index 2. One with
    // format 0 still takes up a number.
    colors.push_back({0, colors.size(), format});
    return true;
}

void mm_resource_target_multiple::create(mm_file_system&)
{
    begin_framebuffer(gl_framebuffer);
    GLenum buffers[max_color_attachments];
    for (uint32_t i = 0; i < colors.size(); ++i)
    {
        color_attachment* a = colors.at(i);
        if (a->format != 0)
            byte_total += create_texture_attachment(a->gl_name, a->format, width, height, GL_COLOR_ATTACHMENT0 + a->index);
        buffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
    // Sends fragment output i to attachment i. By default GL writes only the first colour
    // attachment. The list is stored in the framebuffer, so it is set while that is bound.
    glDrawBuffers(GLsizei(colors.size()), buffers);
    if (depth.format != 0)
        byte_total += create_texture_attachment(depth.gl_name, depth.format, width, height, GL_DEPTH_ATTACHMENT);
    end_framebuffer();
}

// The entries stay in `colors` with their formats and only the names go to 0, so a later create
// builds the same set again.
void mm_resource_target_multiple::release_gl()
{
    glDeleteFramebuffers(1, &gl_framebuffer);
    gl_framebuffer = 0;
    for (uint32_t i = 0; i < colors.size(); ++i)
    {
        color_attachment* a = colors.at(i);
        if (a->format != 0)
            delete_texture_attachment(a->gl_name);
    }
    if (depth.format != 0)
        delete_texture_attachment(depth.gl_name);
    gpu_stats_instance()->target_bytes -= byte_total;
    byte_total = 0;
}

void mm_resource_target_multiple::blit_to(mm_resource_target_base* destination, bool c, bool d, bool s)
{
    blit(destination, blit_mask(c, d, s, depth.format));
}

// Multisampled renderbuffers.

mm_resource_target_multisample::mm_resource_target_multisample(uint32_t target_width, uint32_t target_height,
                                                               uint32_t color_format, uint32_t depth_format,
                                                               uint32_t sample_count, const char* label)
    : mm_resource_target_base(target_width, target_height, label), samples(sample_count)
{
    color.format = color_format;
    depth.format = depth_format;
}

void mm_resource_target_multisample::create(mm_file_system&)
{
    begin_framebuffer(gl_framebuffer);
    // Both attachments receive the same sample count, without which GL would call the framebuffer
    // incomplete.
    if (color.format != 0)
        create_renderbuffer_attachment(color.gl_name, color.format, samples, width, height);
    if (depth.format != 0)
        create_renderbuffer_attachment(depth.gl_name, depth.format, samples, width, height);
    if (color.format == 0)
        no_color_buffer();
    end_framebuffer();
}

void mm_resource_target_multisample::release_gl()
{
    glDeleteFramebuffers(1, &gl_framebuffer);
    gl_framebuffer = 0;
    // No format test is needed, since GL ignores the name 0 of an attachment that was never made.
    glDeleteRenderbuffers(1, &color.gl_name);
    glDeleteRenderbuffers(1, &depth.gl_name);
    color.gl_name = 0;
    depth.gl_name = 0;
}

// Copying into a single-sampled target or window is what resolves the samples into one value per
// pixel.
void mm_resource_target_multisample::blit_to(mm_resource_target_base* destination, bool c, bool d, bool s)
{
    blit(destination, blit_mask(c, d, s, depth.format));
}

// R16F with mipmaps.

mm_resource_target_mipmapped::mm_resource_target_mipmapped(uint32_t target_width, uint32_t target_height,
                                                           uint32_t levels, const char* label)
    : mm_resource_target_base(target_width, target_height, label), level_count(levels)
{
    // The code for R16F. create names GL_R16F itself, so changing this value alone would not
    // change the texture.
    color.format = 8;
}

void mm_resource_target_mipmapped::create(mm_file_system&)
{
    begin_framebuffer(gl_framebuffer);
    glGenTextures(1, &color.gl_name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color.gl_name);
    // This is the index of the last level, not a count: a level_count of 4 allows levels 0 to 4.
    // It is set before glGenerateMipmap, which stops at this level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(level_count));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, GLsizei(width), GLsizei(height), 0, GL_RED, GL_FLOAT, nullptr);
    // Drawing reaches level 0 only; the smaller levels change when generate_mipmaps runs.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.gl_name, 0);
    gl_drain_errors();
    // Level 0 has no contents yet, so this call serves to allocate the smaller levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    uint64_t level_bytes = uint64_t(width) * height * 2;
    uint64_t bytes = level_bytes;
    // Each level halves both sides, hence a quarter of the bytes. 256 by 256 with level_count 2
    // gives 131072 + 32768 + 8192 = 172032. The loop also ends once a level rounds down to 0, so a
    // level_count beyond the real chain adds nothing.
    for (uint32_t level = 1; level <= level_count && level_bytes != 0; ++level)
    {
        level_bytes /= 4;
        bytes += level_bytes;
    }
    byte_total += uint32_t(bytes);
    mm_gpu_stats* stats = gpu_stats_instance();
    ++stats->target_count;
    stats->target_bytes += uint32_t(bytes);
    end_framebuffer();
}

void mm_resource_target_mipmapped::release_gl()
{
    glDeleteFramebuffers(1, &gl_framebuffer);
    gl_framebuffer = 0;
    // Lowers the target count that create raised by hand.
    delete_texture_attachment(color.gl_name);
    gpu_stats_instance()->target_bytes -= byte_total;
    byte_total = 0;
}

// Depth and stencil requests are ignored. Without colour the mask is 0: nothing is copied, yet the
// framebuffer bindings still change.
void mm_resource_target_mipmapped::blit_to(mm_resource_target_base* destination, bool c, bool, bool)
{
    blit(destination, c ? GL_COLOR_BUFFER_BIT : 0);
}

// Call it after drawing to level 0 and before sampling the smaller levels, which hold older
// contents until then. The texture stays bound on unit 0.
void mm_resource_target_mipmapped::generate_mipmaps()
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color.gl_name);
    glGenerateMipmap(GL_TEXTURE_2D);
}
