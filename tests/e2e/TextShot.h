#pragma once
// What a "screenshot NAME texts" left in a folder, read back for checking: the frame, the same
// frame without its texts, and the list of texts drawn. A text shows where its fill colour changed
// the frame; its background is the commonest colour of the text-free frame right behind those pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

struct TextShot {
    struct Rgb {
        double r = 0, g = 0, b = 0;
    };
    struct Image {
        int w = 0, h = 0;
        std::vector<unsigned char> rgba;
        bool ok() const { return w > 0 && h > 0; }
        Rgb at(int x, int y) const {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            return {double(p[0]), double(p[1]), double(p[2])};
        }
    };
    struct Text {
        std::string path, text;
        int x = 0, y = 0, w = 0, h = 0;
        Rgb fill, outline;
        double alpha = 1, outlineAlpha = 0;
        bool covered = false;  // the renderer drew a picture over all of it
    };

    std::string name;
    Image frame, bare;
    std::vector<Text> texts;

    static Image load(const std::string& file) {
        Image img;
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) return img;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return img;
        img.w = c->w;
        img.h = c->h;
        img.rgba.resize(static_cast<size_t>(c->w) * c->h * 4);
        for (int y = 0; y < c->h; ++y)
            std::copy_n(static_cast<unsigned char*>(c->pixels) + static_cast<size_t>(y) * c->pitch, c->w * 4,
                        &img.rgba[static_cast<size_t>(y) * c->w * 4]);
        SDL_FreeSurface(c);
        return img;
    }

    static TextShot read(const std::string& dir, const std::string& name) {
        TextShot t;
        t.name = name;
        t.frame = load(dir + "/" + name + ".png");
        t.bare = load(dir + "/" + name + ".notext.png");
        std::ifstream in(dir + "/" + name + ".texts.json");
        nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        if (list.is_array())
            for (const auto& e : list) {
                Text x;
                x.path = e.value("path", "");
                x.text = e.value("text", "");
                const auto& r = e["rect"];
                const auto& f = e["fill"];
                x.x = r[0];
                x.y = r[1];
                x.w = r[2];
                x.h = r[3];
                x.fill = {f[0].get<double>(), f[1].get<double>(), f[2].get<double>()};
                x.alpha = f[3].get<double>() / 255.0;
                const auto& o = e["outline"];
                x.outline = {o[0].get<double>(), o[1].get<double>(), o[2].get<double>()};
                x.outlineAlpha = o[3].get<double>() / 255.0;
                x.covered = e.value("covered", false);
                t.texts.push_back(x);
            }
        return t;
    }
    bool complete() const { return frame.ok() && bare.ok() && frame.w == bare.w && frame.h == bare.h; }

    // The text's pixels inside the window.
    template <class F>
    void eachPixel(const Text& t, F f) const {
        int x0 = std::max(0, t.x), y0 = std::max(0, t.y);
        int x1 = std::min(frame.w, t.x + t.w), y1 = std::min(frame.h, t.y + t.h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }

    // The pixels that show the text: changed from the frame without texts, and within a little of
    // the fill laid over what is behind (so another text's letters, or the outline, do not count),
    // or where what is behind is already the fill's colour.
    // Under a dimming veil or another text few of the changed pixels match: then there are none.
    std::vector<std::pair<int, int>> letters(const Text& t) const {
        std::vector<std::pair<int, int>> out;
        if (t.covered) return out;
        int changed = 0;
        eachPixel(t, [&](int x, int y) {
            Rgb a = frame.at(x, y), b = bare.at(x, y);
            if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) <= 40) return;
            ++changed;
            Rgb want = over(t, b);
            auto near = [](Rgb p, Rgb q) { return std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) <= 36; };
            // A fill as light or dark as its background changes only its rim: that counts too.
            if (near(a, want) || near(b, want)) out.push_back({x, y});
        });
        if (out.size() * 100 < static_cast<size_t>(changed) * 15) out.clear();
        return out;
    }
    static Rgb over(const Text& t, Rgb bg) {
        return {t.fill.r * t.alpha + bg.r * (1 - t.alpha), t.fill.g * t.alpha + bg.g * (1 - t.alpha),
                t.fill.b * t.alpha + bg.b * (1 - t.alpha)};
    }
    // Drawn and not covered: some of its letters show.
    bool shows(const Text& t) const { return letters(t).size() >= 4; }
    bool showsUnder(const std::string& prefix) const {
        for (const Text& t : texts)
            if (t.path.rfind(prefix, 0) == 0 && shows(t)) return true;
        return false;
    }

    // The commonest colour (to 3 bits less per channel) right behind the text's shown letters, in
    // the frame without texts.
    Rgb background(const std::vector<std::pair<int, int>>& at) const {
        std::map<int, std::pair<int, Rgb>> bins;
        for (auto [x, y] : at) {
            Rgb c = bare.at(x, y);
            int key = (int(c.r) >> 3) << 10 | (int(c.g) >> 3) << 5 | (int(c.b) >> 3);
            auto& [n, sum] = bins[key];
            ++n;
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
        std::pair<int, Rgb> best{0, {}};
        for (const auto& [k, v] : bins)
            if (v.first > best.first) best = v;
        int n = std::max(1, best.first);
        return {best.second.r / n, best.second.g / n, best.second.b / n};
    }

    static double luminance(Rgb c) {
        auto lin = [](double v) {
            v /= 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    }
    static double contrast(Rgb a, Rgb b) {
        double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static std::string hex(Rgb c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
        return buf;
    }

    // Every shown text whose fill (blended by its alpha) reads below minimum against its background,
    // one line each. rimmed: texts (by path prefix) over a moving picture, held instead to a solid
    // outline that reads against their fill.
    std::vector<std::string> lowContrast(double minimum, const std::vector<std::string>& rimmed = {}) const {
        std::vector<std::string> out;
        for (const Text& t : texts) {
            std::vector<std::pair<int, int>> at = letters(t);
            if (at.size() < 4) continue;
            const bool onRim = std::any_of(rimmed.begin(), rimmed.end(), [&](const std::string& p) { return t.path.rfind(p, 0) == 0; });
            Rgb bg = onRim ? t.outline : background(at);
            Rgb fill = onRim ? t.fill : over(t, bg);
            double ratio = onRim && t.outlineAlpha < 0.9 ? 1 : contrast(fill, bg);
            if (ratio < minimum) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.2f:1", ratio);
                out.push_back(name + ": " + t.path + " \"" + t.text + "\" " + hex(fill) + (onRim ? " rimmed by " : " on ") + hex(bg) +
                              " is " + buf);
            }
        }
        return out;
    }

    // Not a blank or one-colour frame: no colour covers 97 % of it, and it has some variety.
    bool looksDrawn() const {
        std::map<int, int> bins;
        for (int y = 0; y < frame.h; y += 2)
            for (int x = 0; x < frame.w; x += 2) {
                Rgb c = frame.at(x, y);
                ++bins[(int(c.r) >> 4) << 8 | (int(c.g) >> 4) << 4 | (int(c.b) >> 4)];
            }
        int most = 0, total = 0;
        for (const auto& [k, n] : bins) {
            most = std::max(most, n);
            total += n;
        }
        return total > 0 && most < total * 0.97 && bins.size() >= 12;
    }
};
