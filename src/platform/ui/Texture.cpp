/*
 * Implements a shared picture handle whose pixels are produced on first request, either by filling
 * with a colour or by decoding stored PNG bytes. Copies of a handle share one data block, so that
 * work and its result are shared too. Scene fields get their handles by name from the program's
 * texture cache.
 */
#include "platform/ui/Texture.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/TextureCache.h"

namespace eng {

namespace {
const std::string kNoName;

std::uint8_t channel(float v) {
  // Clamped first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture Texture::solid(std::string name, int width, int height, glm::vec4 color) {
  auto d = std::make_shared<TextureData>();
  d->name = std::move(name);
  d->width = std::max(0, width);
  d->height = std::max(0, height);
  d->color = color;
  return Texture(std::move(d));
}

const std::string& Texture::name() const noexcept { return data_ ? data_->name : kNoName; }

const std::vector<std::uint8_t>& Texture::pixels() const {
  // Outlives the call, so an empty handle can still return a reference.
  static const std::vector<std::uint8_t> kNone;
  if (!data_) return kNone;
  const TextureData& d = *data_;
  // Concurrent first callers wait here until the buffer is complete. A failed decode also returns
  // normally, so it counts as done: it is not retried and logs at most once.
  std::call_once(d.decoded, [&d] {
    if (d.file.empty()) {
      const std::uint8_t px[4] = {channel(d.color.x), channel(d.color.y), channel(d.color.z), channel(d.color.w)};
      d.rgba.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 4U);
      for (std::size_t i = 0; i < d.rgba.size(); i += 4) std::copy(px, px + 4, d.rgba.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    int w = 0;
    int h = 0;
    std::string err;
    const bool ok = png_decode_in_memory(d.png, d.rgba, w, h, err);
    // Users size the buffer by width() and height(), so pixels of another size must not get out.
    if (ok && (w != d.width || h != d.height)) {
      err = "changed size since it was first read";
      d.rgba.clear();
    }
    if (!err.empty() || !ok) {
      d.rgba.clear();
      // Without a current program the error goes unlogged, but the buffer is empty either way.
      if (Program* p = Program::current_or_null())
        p->log().error("Texture \"" + d.name + "\" (" + d.file + ") " + err + "; drawn as nothing");
    }
  });
  return d.rgba;
}

std::string FieldCodec<Texture, void>::read(Texture& out, const nlohmann::json& j, FieldContext& ctx) {
  // Cleared first, so null, an empty name or a wrong type leaves no earlier texture behind.
  out = Texture();
  if (j.is_null()) return {};
  if (!j.is_string()) return "expected a texture name (a file of assets/textures/ without extension) or null";
  const std::string& name = j.get_ref<const std::string&>();
  if (name.empty()) return {};
  std::string error;
  out = TextureCache::of(ctx.owner().world().program()).find(name, error);
  return error;
}

}  // namespace eng
