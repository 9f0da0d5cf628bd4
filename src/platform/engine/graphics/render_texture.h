// A texture that cameras draw into. It takes GPU memory only once it is drawn, and gives it back with its last holder.
#pragma once

#include "platform/engine/graphics/texture.h"

namespace corvane {

class RenderTexture : public Texture {
public:
    // A stored one, which all who load it share, is a text file of its width and height.
    static constexpr std::string_view kExtension = ".target";
    static Shared<RenderTexture> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);

    RenderTexture(int width, int height, std::string name = {});

    // Reads back what was last drawn, at the texture's own size.
    const Bitmap& Pixels() override;
    GpuTexture& OnGpu() override;

    // A texture that the screen shows smaller than its size is drawn no finer than it shows: its copy on the GPU has
    // a pixel for every `Coarseness` by `Coarseness` of its own, and the viewports of its cameras shrink with it. Its
    // size as its users see it stays, and so do the texture coordinates that show it.
    int Coarseness() const { return _coarseness; }
    // Takes the fewest of its texels that the frame about to be drawn shows in one pixel's step, before anything is
    // drawn into it. A coarser copy is made only once it would be two steps coarser, so that a figure whose size
    // breathes keeps its copy; a finer one at once, so that nothing shows coarser than its pixels.
    void ShowAt(float texelsPerPixel);
    // Gives back its copy on the GPU and what was drawn into it, for a texture that nothing shows for a while: the
    // next camera that draws into it makes a new one.
    void LetGoOfCopy();
    // A rectangle of its pixels as those of its copy on the GPU.
    Rect OnGpuRect(const Rect& pixels) const;
    int WidthOnGpu() const;
    int HeightOnGpu() const;

private:
    static constexpr int kCoarsest = 16;
    int _coarseness = 1;
};

}  // namespace corvane
