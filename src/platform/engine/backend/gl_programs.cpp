/*
 * Builds a linked OpenGL ES program from one shared pair of shader bodies and returns it with its
 * uniform locations. Build has Attach compile each stage with a define chosen by DefineFor, so the
 * fragment shader's branches are settled at compile time, not per pixel. A compile or link failure
 * goes to Require with the driver's log. A GL context must be current throughout.
 */
#include "platform/engine/backend/gl_programs.h"

#include <array>

#include <GLES3/gl3.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

// The locations 0 to 3 must match the order of GlAttribute.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec2 vertexEffects;
uniform float ySign;
out vec2 uv;
out vec4 color;
flat out vec2 effects;

void main() {
    gl_Position = vec4(position.x, position.y * ySign, position.zw);
    uv = vertexUv;
    color = vertexColor;
    effects = vertexEffects;
})";

// The bias keeps art at its full resolution down to half size, which bilinear filtering alone handles well.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D page;
uniform vec4 clipBox;
uniform vec2 clipSlope;
in vec2 uv;
in vec4 color;
flat in vec2 effects;
out vec4 result;

void main() {
#ifdef FLAT
    result = color;
#else
#ifdef FULL_SIZE
    vec4 texel = texture(page, uv);
#else
    vec4 texel = texture(page, uv, -0.55);
#endif
#ifdef EFFECTS
    texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), effects.x);
    texel.rgb = mix(texel.rgb, texel.aaa, effects.y);
    vec2 inside = clamp((clipBox.zw - abs(gl_FragCoord.xy - clipBox.xy)) * clipSlope, 0.0, 1.0);
    result = texel * color * (inside.x * inside.y);
#else
    result = texel * color;
#endif
#endif
})";

// Textured needs no define: with neither FLAT nor FULL_SIZE set, the shader falls to the biased
// texture read, as it does for Effects.
const char* DefineFor(Shading shading) {
    switch (shading) {
        case Shading::Flat: return "#define FLAT\n";
        case Shading::FullSize: return "#define FULL_SIZE\n";
        case Shading::Textured: return "";
        case Shading::Effects: return "#define EFFECTS\n";
    }
    return "";
}

void Attach(GLuint program, GLenum stage, Shading shading, const char* body) {
    // The #version line has to come first in the source, and the define before the body that tests
    // it.
    const std::array sources{"#version 300 es\n", DefineFor(shading), body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, sources.size(), sources.data(), nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    std::array<char, 1024> log{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    Require(compiled, "A shader does not compile: {}", log.data());
    glAttachShader(program, shader);
    // The shader is attached, so GL only marks it for deletion and keeps it as long as the program
    // needs it.
    glDeleteShader(shader);
}

}  // namespace

GlProgram GlProgram::Build(Shading shading) {
    const GLuint id = glCreateProgram();
    Attach(id, GL_VERTEX_SHADER, shading, kVertexShader);
    Attach(id, GL_FRAGMENT_SHADER, shading, kFragmentShader);
    glLinkProgram(id);

    GLint linked = GL_FALSE;
    std::array<char, 1024> log{};
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(id, log.size(), nullptr, log.data());
    Require(linked, "A shader program does not link: {}", log.data());
    // A uniform the linked program does not use gets location -1, as clipBox and clipSlope do
    // outside Effects; GL silently ignores writes to -1.
    return {id, glGetUniformLocation(id, "ySign"), glGetUniformLocation(id, "clipBox"),
            glGetUniformLocation(id, "clipSlope")};
}

}  // namespace corvane
