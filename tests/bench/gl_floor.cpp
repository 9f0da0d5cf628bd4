/*
 * Draws textured quads straight through OpenGL ES into an offscreen texture and reads that texture
 * back. The constructor makes the program, the art's texture, the target and the vertex layout
 * once. Draw then turns the quads into corners, uploads them and issues a single draw call, and
 * Read copies the pixels out of the same framebuffer. All of them act on whichever GL context is
 * current, so it has to be the same one from construction to destruction.
 */
#include "bench/gl_floor.h"

#include <array>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

// Maps pixels to clip space without flipping y: at a width of 1280, x = 0 gives -1 and x = 1280
// gives 1. The version directive follows the opening bracket directly because GLSL ES accepts it
// only on the first line.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
uniform vec2 toClip;
out vec2 uv;
void main() {
    gl_Position = vec4(position * toClip - 1.0, 0.0, 1.0);
    uv = vertexUv;
})";

// The texel goes out unchanged, since its colour was multiplied by alpha before the upload.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D page;
in vec2 uv;
out vec4 result;
void main() {
    result = texture(page, uv);
})";

// Uploaded byte for byte, so the attribute pointers in the constructor must follow any change to
// the order or types of these fields.
struct Corner {
    Vec2 position;
    Vec2 uv;
};

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // glCompileShader reports no failure by itself, so the status has to be asked for.
    Require(compiled, "The floor's shader does not compile");
    return shader;
}

}  // namespace

// Kept out of the header so that users need no GL types. GL ignores the name 0 when deleting, and
// the corners stay here so that their memory is reused from draw to draw.
struct GlFloor::Names {
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint texture = 0;
    GLuint target = 0;
    GLuint framebuffer = 0;
    std::vector<Corner> corners;
};

GlFloor::GlFloor(const Bitmap& art, int width, int height)
    : _names(std::make_unique<Names>()), _width(width), _height(height) {
    Names& n = *_names;
    n.program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
        const GLuint shader = Compile(stage, source);
        glAttachShader(n.program, shader);
        // Only marks the shader: it lives on while attached, and goes with the program.
        glDeleteShader(shader);
    }
    glLinkProgram(n.program);

    // Blending with GL_ONE expects premultiplied colour: a channel of 200 at alpha 128 is stored
    // as about 100.
    Bitmap premultiplied = art;
    premultiplied.Premultiply();
    glGenTextures(1, &n.texture);
    glBindTexture(GL_TEXTURE_2D, n.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, art.Width(), art.Height());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, art.Width(), art.Height(), GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.Data());
    // The default minifying filter is a mipmapped one, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Wrapping repeats by default, which would let linear filtering mix in texels from the
    // opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &n.target);
    glBindTexture(GL_TEXTURE_2D, n.target);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &n.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, n.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n.target, 0);

    // A vertex array of its own keeps the engine's attributes as they are; the array buffer binding is not part of it.
    GLint engineBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &engineBuffer);
    glGenVertexArrays(1, &n.vertexArray);
    glBindVertexArray(n.vertexArray);
    glGenBuffers(1, &n.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, n.buffer);
    glEnableVertexAttribArray(0);
    // The pointer records the array buffer bound at this moment, so the buffer is bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(sizeof(Vec2)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(engineBuffer));
}

GlFloor::~GlFloor() {
    Names& n = *_names;
    glDeleteFramebuffers(1, &n.framebuffer);
    glDeleteTextures(1, &n.target);
    glDeleteTextures(1, &n.texture);
    glDeleteBuffers(1, &n.buffer);
    glDeleteVertexArrays(1, &n.vertexArray);
    glDeleteProgram(n.program);
}

void GlFloor::Draw(std::span<const FloorQuad> quads) {
    Names& n = *_names;
    n.corners.clear();
    for (const FloorQuad& quad : quads) {
        const std::array<Corner, 6> corners{{{quad.min, {0, 0}},
                                             {{quad.max.x, quad.min.y}, {1, 0}},
                                             {quad.max, {1, 1}},
                                             {quad.min, {0, 0}},
                                             {quad.max, {1, 1}},
                                             {{quad.min.x, quad.max.y}, {0, 1}}}};
        // Six corners a quad without indices, so 2000 quads become 12,000 corners in the order
        // given, which is also the order of blending.
        n.corners.insert(n.corners.end(), corners.begin(), corners.end());
    }

    GLint engineBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &engineBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, n.framebuffer);
    glViewport(0, 0, _width, _height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(n.program);
    // The top row lands on the framebuffer's first, as the engine draws into textures, so that rows read back top
    // first.
    glUniform2f(glGetUniformLocation(n.program, "toClip"), 2.0f / _width, 2.0f / _height);
    glBindTexture(GL_TEXTURE_2D, n.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(n.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, n.buffer);
    // Gives the buffer a new store of the size needed now, so the number of quads may change
    // between draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n.corners.size() * sizeof(Corner)), n.corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n.corners.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(engineBuffer));
}

Bitmap GlFloor::Read() {
    Bitmap bitmap(_width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _names->framebuffer);
    // Four bytes a pixel meet the default pack alignment at any width, so the rows arrive without
    // padding.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Data());
    return bitmap;
}

}  // namespace corvane
