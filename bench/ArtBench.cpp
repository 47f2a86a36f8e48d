// What the SVG art costs to rasterise on first use, the cost the renderer's per-size cache pays once
// per sprite and size. If this grew to where a scene's first frame stalls, the art would be atlased
// at build time instead.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"

namespace {

struct Svg {
    std::string text;
    int width;
};

std::vector<Svg> allArt(float scale) {
    std::vector<Svg> out;
    for (const std::string& file : engine::Assets::list("art", ".svg")) {
        std::string name = file.substr(0, file.size() - 4);
        auto info = engine::Art::info(name);
        auto text = engine::Assets::readText("art/" + file);
        if (!info || !text) continue;
        // Wide scenery is drawn larger than 4096 px only after the renderer's cap.
        out.push_back({*text, std::clamp(static_cast<int>(info->width * scale), 1, 4096)});
    }
    return out;
}

void rasterise(benchmark::State& state, float scale) {
    std::vector<Svg> art = allArt(scale);
    for (auto _ : state) {
        for (const Svg& s : art) {
            SDL_RWops* rw = SDL_RWFromConstMem(s.text.data(), static_cast<int>(s.text.size()));
            SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, s.width, 0);
            SDL_RWclose(rw);
            benchmark::DoNotOptimize(surf);
            SDL_FreeSurface(surf);
        }
    }
    state.counters["sprites"] = static_cast<double>(art.size());
}

// Every sprite at its natural size: UI art as a 1920 x 1080 window shows it.
void BM_RasteriseAllArtAtNaturalSize(benchmark::State& state) { rasterise(state, 1.0f); }
BENCHMARK(BM_RasteriseAllArtAtNaturalSize)->Unit(benchmark::kMillisecond);

// The same at the size a 1280 x 720 window draws it.
void BM_RasteriseAllArtAtTwoThirds(benchmark::State& state) { rasterise(state, 2.0f / 3.0f); }
BENCHMARK(BM_RasteriseAllArtAtTwoThirds)->Unit(benchmark::kMillisecond);

}  // namespace
