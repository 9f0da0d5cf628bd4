// Finds where a figure of the driver's pictures stands on the window's screen, by her own pixels alone: the look is
// a picture whose clear pixels are the room she stood before, which are left out of the comparison, so that she is
// found before any other backdrop. Reads raw pictures, as ImageMagick writes them (`rgb:` and `rgba:`, 8 bits).
//   corvane-look SCREEN.rgb WIDTH HEIGHT LOOK.rgba WIDTH HEIGHT [mirrored]
// prints "X Y DISTANCE" of the best place's top left, DISTANCE the root mean square of the channels' differences
// over the closer half of her pixels, as a share of full scale (0 is the same); with `mirrored`, the look as in a
// mirror is tried too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> bytes;

    const unsigned char* At(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * channels]; }
};

bool Read(const char* file, int width, int height, int channels, Picture& picture) {
    std::ifstream in(file, std::ios::binary);
    picture = {width, height, channels, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    return width > 0 && height > 0 && picture.bytes.size() == static_cast<size_t>(width) * height * channels;
}

struct Pixel {
    int x, y;
    int r, g, b;
};

// A look that is nearly all clear holds too little of her to tell her by: it is then compared whole.
constexpr double kLeastCovered = 0.05;
// The share of her pixels that the distance is taken over, the closest: a walker's sword, ribbons and legs stand
// otherwise from one step of her walk to the next, and another in front may hide some of her, while another crew
// member has little that matches her anywhere. Over all her pixels, her cheering with her sword raised was as far
// from her walking as another crew member was; over the closer half she is at least 1.3 times closer than anyone
// else on the same screen.
constexpr double kCloserShare = 0.5;

std::vector<Pixel> Hers(const Picture& look, bool mirrored) {
    std::vector<Pixel> pixels, all;
    for (int y = 0; y < look.height; ++y) {
        for (int x = 0; x < look.width; ++x) {
            const unsigned char* p = look.At(mirrored ? look.width - 1 - x : x, y);
            all.push_back({x, y, p[0], p[1], p[2]});
            if (p[3] > 0) pixels.push_back(all.back());
        }
    }
    return pixels.size() >= kLeastCovered * all.size() ? pixels : all;
}

// How far the screen at LEFT TOP is from her: the root mean square of the channels' differences over the closer
// share of her pixels, as a share of full scale.
double DistanceAt(const Picture& screen, int left, int top, const std::vector<Pixel>& pixels,
                  std::vector<int>& differences) {
    differences.clear();
    for (const Pixel& pixel : pixels) {
        const unsigned char* q = screen.At(left + pixel.x, top + pixel.y);
        const int dr = pixel.r - q[0], dg = pixel.g - q[1], db = pixel.b - q[2];
        differences.push_back(dr * dr + dg * dg + db * db);
    }
    const size_t closer = std::max<size_t>(1, static_cast<size_t>(differences.size() * kCloserShare));
    std::nth_element(differences.begin(), differences.begin() + (closer - 1), differences.end());
    double sum = 0;
    for (size_t i = 0; i < closer; ++i) sum += differences[i];
    return std::sqrt(sum / (3.0 * closer)) / 255;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s SCREEN.rgb WIDTH HEIGHT LOOK.rgba WIDTH HEIGHT [mirrored]\n", argv[0]);
        return 2;
    }
    Picture screen, look;
    if (!Read(argv[1], std::stoi(argv[2]), std::stoi(argv[3]), 3, screen) ||
        !Read(argv[4], std::stoi(argv[5]), std::stoi(argv[6]), 4, look)) {
        std::fprintf(stderr, "the pictures are not of the sizes given\n");
        return 2;
    }
    if (look.width > screen.width || look.height > screen.height) return 1;
    const bool mirrored = argc > 7 && std::string(argv[7]) == "mirrored";
    double best = -1;
    int bestX = 0, bestY = 0;
    std::vector<int> differences;
    for (const bool flop : {false, true}) {
        if (flop && !mirrored) break;
        const std::vector<Pixel> pixels = Hers(look, flop);
        for (int top = 0; top + look.height <= screen.height; ++top) {
            for (int left = 0; left + look.width <= screen.width; ++left) {
                const double distance = DistanceAt(screen, left, top, pixels, differences);
                if (best < 0 || distance < best) best = distance, bestX = left, bestY = top;
            }
        }
    }
    if (best < 0) return 1;
    std::printf("%d %d %.5f\n", bestX, bestY, best);
    return 0;
}
