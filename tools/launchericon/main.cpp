// launchericon: the package's launcher icons, drawn from the game's logo as the splash scene
// defines it (scenes/Splash.json, object Logo/Badge: its colour, corner radius and shadow, and the
// icon glyph of Logo/Badge/Icon in its colour and size), at each of Android's launcher densities.
//   launchericon --repo DIR [--check]
// Writes DIR/android/app/src/main/res/mipmap-*/ic_launcher.png; with --check, exits 1 if the
// committed icons are not what the logo gives (the logo changed: run it without --check).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The glyph's shape comes from this installed file, and --check compares bytes, so a font with a
// different outline makes the icons count as stale.
constexpr const char* kIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
struct Density {
  const char* folder;
  int size;
};
// The same icon at 1, 1.5, 2, 3 and 4 times the 48 pixel base size.
constexpr Density kDensities[] = {{"mipmap-mdpi", 48}, {"mipmap-hdpi", 72}, {"mipmap-xhdpi", 96},
                                  {"mipmap-xxhdpi", 144}, {"mipmap-xxxhdpi", 192}};

// Lengths are in the scene's units until draw scales them to pixels; colours are RGBA from 0 to 1.
struct Logo {
  float badge_size = 124;
  float color[4] = {1, 1, 1, 1};
  float corner = 0;
  float shadow = 0;
  std::uint32_t glyph = 0;
  float glyph_size = 0;
  float glyph_color[4] = {0, 0, 0, 1};
};

// Looks at direct children only and returns the first match, or null. The pointer leads into the
// document, so it is valid only while that document lives unchanged.
const json* child(const json& o, const char* name) {
  if (auto c = o.find("children"); c != o.end())
    for (const json& k : *c)
      if (k.value("name", "") == name) return &k;
  return nullptr;
}
const json* component(const json& o, const char* type) {
  if (auto c = o.find("components"); c != o.end())
    for (const json& k : *c)
      if (k.value("type", "") == type) return &k;
  return nullptr;
}
// Searches depth first, testing an object before its contents, so the logo may sit at any depth;
// the first match wins.
const json* find_named(const json& o, const char* name) {
  if (o.is_object() && o.value("name", "") == name) return &o;
  if (o.is_object() || o.is_array())
    for (const json& v : o)
      if (const json* f = find_named(v, name)) return f;
  return nullptr;
}

// Decodes the first UTF-8 character of one to three bytes. The bytes EF 80 95 give 0xF000 + 0 +
// 0x15 = 0xF015. Empty or cut-off text and four-byte characters give 0.
std::uint32_t first_codepoint(const std::string& s) {
  const auto* u = reinterpret_cast<const unsigned char*>(s.data());
  if (s.empty()) return 0;
  if (u[0] < 0x80) return u[0];
  if ((u[0] & 0xE0) == 0xC0 && s.size() >= 2) return ((u[0] & 0x1FU) << 6) | (u[1] & 0x3FU);
  if ((u[0] & 0xF0) == 0xE0 && s.size() >= 3) return ((u[0] & 0x0FU) << 12) | ((u[1] & 0x3FU) << 6) | (u[2] & 0x3FU);
  return 0;
}

bool read_logo(const fs::path& scene, Logo& logo, std::string& why) {
  std::ifstream in(scene);
  // Parsing without exceptions turns an absent or malformed file into a discarded value. The nulls
  // then run down the chain of lookups to the single error below.
  json j = json::parse(in, nullptr, false);
  const json* l = j.is_discarded() ? nullptr : find_named(j, "Logo");
  const json* badge = l != nullptr ? child(*l, "Badge") : nullptr;
  const json* icon = badge != nullptr ? child(*badge, "Icon") : nullptr;
  const json* image = badge != nullptr ? component(*badge, "Image") : nullptr;
  const json* rect = badge != nullptr ? component(*badge, "WidgetRect") : nullptr;
  const json* text = icon != nullptr ? component(*icon, "Text") : nullptr;
  if (image == nullptr || text == nullptr || rect == nullptr) {
    why = scene.string() + ": no Logo/Badge with an Image and a WidgetRect, and Logo/Badge/Icon with a Text";
    return false;
  }
  // Only the width is read, as the badge is drawn as a square.
  logo.badge_size = rect->value("sizeOffset", json::array({124, 124}))[0].get<float>();
  // Unlike the values read with a default, "color" must be present with four numbers, here and on
  // the text.
  for (int i = 0; i < 4; ++i) logo.color[i] = (*image)["color"][static_cast<std::size_t>(i)].get<float>();
  logo.corner = image->value("cornerRadius", 0.0f);
  logo.shadow = image->value("shadowOffset", 0.0f);
  logo.glyph = first_codepoint(text->value("text", ""));
  logo.glyph_size = text->value("fontSize", 0.0f);
  for (int i = 0; i < 4; ++i) logo.glyph_color[i] = (*text)["color"][static_cast<std::size_t>(i)].get<float>();
  return true;
}

// Coverage (0..1) of a rounded square of side `side` at `origin`, sampled 4x4 in the pixel.
float rounded_cover(float px, float py, float ox, float oy, float side, float radius) {
  int in = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const float x = px + (static_cast<float>(sx) + 0.5f) / 4.0f - ox;
      const float y = py + (static_cast<float>(sy) + 0.5f) / 4.0f - oy;
      if (x < 0 || y < 0 || x > side || y > side) continue;
      // Clamping gives the nearest point of the square inset by the radius. Along the straight
      // sides the distance to it is at most the radius, so only the corners are cut. The radius
      // must not exceed half the side, or the clamp's bounds would cross.
      const float cx = std::clamp(x, radius, side - radius);
      const float cy = std::clamp(y, radius, side - radius);
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) ++in;
    }
  // Each of the 16 samples counts equally: an edge through the middle of a pixel covers 8 of them
  // and gives 0.5.
  return static_cast<float>(in) / 16.0f;
}

// Lays `color` over the pixel with straight, not premultiplied, alpha. White at 0.5 over an empty
// pixel gives alpha 0.5 and a colour of 0.5 / 0.5 = 1, so soft edges keep their full colour. The
// test on `out_a` avoids dividing by zero where both are transparent.
void blend(std::vector<float>& rgba, std::size_t at, const float* color, float alpha) {
  const float a = alpha * color[3];
  const float out_a = a + rgba[at + 3] * (1 - a);
  for (int c = 0; c < 3; ++c) {
    const float mixed = color[c] * a + rgba[at + static_cast<std::size_t>(c)] * rgba[at + 3] * (1 - a);
    rgba[at + static_cast<std::size_t>(c)] = out_a > 0 ? mixed / out_a : 0;
  }
  rgba[at + 3] = out_a;
}

std::vector<unsigned char> draw(const Logo& logo, const stbtt_fontinfo& font, int size) {
  // The badge fills the icon but for a margin, as launcher icons leave one.
  const float scale = static_cast<float>(size) * 0.86f / logo.badge_size;
  const float side = logo.badge_size * scale;
  // Moves the badge up and left by half the shadow's offset, so that badge and shadow together are
  // centred. With a 192 pixel icon, badge 124 and shadow 6, the side is 165.1 and the shadow 8.0;
  // the origin is 13.4 - 4.0 = 9.4, and about 9.4 is left beyond the shadow's far edge.
  const float origin = (static_cast<float>(size) - side) / 2.0f - logo.shadow * scale / 2.0f;
  const float radius = logo.corner * scale;
  const float shadow = logo.shadow * scale;
  const float shadow_color[4] = {0, 0, 0, 0.35f};
  std::vector<float> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      const auto fx = static_cast<float>(x);
      const auto fy = static_cast<float>(y);
      // The shadow goes first, so that the badge covers it where they overlap.
      blend(rgba, at, shadow_color, rounded_cover(fx, fy, origin + shadow, origin + shadow, side, radius));
      blend(rgba, at, logo.color, rounded_cover(fx, fy, origin, origin, side, radius));
    }
  // The glyph, centred on the badge at its size relative to the badge.
  const float px = logo.glyph_size * scale;
  const float font_scale = stbtt_ScaleForPixelHeight(&font, px);
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The bitmap is the tight box around the glyph, with one coverage byte per pixel. It is centred
  // by its own width and height, so the font's offsets are not needed. A glyph without an outline
  // has size 0 and draws nothing.
  unsigned char* glyph = stbtt_GetCodepointBitmap(&font, font_scale, font_scale, static_cast<int>(logo.glyph), &w, &h, &xoff, &yoff);
  const int gx = static_cast<int>(std::lround(origin + (side - static_cast<float>(w)) / 2.0f));
  const int gy = static_cast<int>(std::lround(origin + (side - static_cast<float>(h)) / 2.0f));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int tx = gx + x, ty = gy + y;
      // A glyph larger than the icon is clipped, which keeps the index within the buffer.
      if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
      const std::size_t at = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) + static_cast<std::size_t>(tx)) * 4;
      blend(rgba, at, logo.glyph_color, static_cast<float>(glyph[y * w + x]) / 255.0f);
    }
  stbtt_FreeBitmap(glyph, nullptr);
  std::vector<unsigned char> out(rgba.size());
  for (std::size_t i = 0; i < rgba.size(); ++i)
    out[i] = static_cast<unsigned char>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
  return out;
}

// Callback for the PNG writer: `context` is the std::string that collects the bytes, and each call
// adds to its end.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when the scene or the font cannot be used or --check finds a
// stale icon, and 0 otherwise. A "--repo" with nothing after it counts as a wrong argument.
int main(int argc, char** argv) {
  fs::path repo;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--repo" && i + 1 < argc) repo = argv[++i];
    else if (a == "--check") check = true;
    else {
      std::fputs("usage: launchericon --repo DIR [--check]\n", stderr);
      return 2;
    }
  }
  if (repo.empty()) {
    std::fputs("usage: launchericon --repo DIR [--check]\n", stderr);
    return 2;
  }
  Logo logo;
  std::string why;
  if (!read_logo(repo / "scenes/Splash.json", logo, why)) {
    std::fprintf(stderr, "launchericon: %s\n", why.c_str());
    return 1;
  }
  std::ifstream f(kIconFont, std::ios::binary);
  // stb_truetype keeps a pointer to these bytes and makes no copy, so they must outlive the last
  // draw.
  const std::vector<unsigned char> font_bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  stbtt_fontinfo font{};
  // The test for empty bytes must come first, because the offset lookup already reads from the
  // data.
  if (font_bytes.empty() || stbtt_InitFont(&font, font_bytes.data(), stbtt_GetFontOffsetForIndex(font_bytes.data(), 0)) == 0) {
    std::fprintf(stderr, "launchericon: cannot read %s (scripts/install-deps installs fonts-font-awesome)\n", kIconFont);
    return 1;
  }
  int stale = 0;
  for (const Density& d : kDensities) {
    const std::vector<unsigned char> pixels = draw(logo, font, d.size);
    std::string png;
    stbi_write_png_to_func(append, &png, d.size, d.size, 4, pixels.data(), d.size * 4);
    const fs::path file = repo / "android/app/src/main/res" / d.folder / "ic_launcher.png";
    if (check) {
      std::ifstream in(file, std::ios::binary);
      // A file that cannot be opened reads as empty and so counts as stale. The loop goes on after
      // a mismatch, so one run reports all the stale sizes.
      const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (committed != png) {
        std::fprintf(stderr, "launchericon: %s is not what the logo gives; run launchericon --repo %s\n", file.c_str(),
                     repo.c_str());
        ++stale;
      }
      continue;
    }
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << png;
    std::printf("launchericon: %s (%dx%d)\n", file.c_str(), d.size, d.size);
  }
  // `stale` grows only under --check, so a run that writes the icons ends with 0.
  return stale == 0 ? 0 : 1;
}
