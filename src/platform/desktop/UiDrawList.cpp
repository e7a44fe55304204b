#include "platform/desktop/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenFade.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace eng {

namespace {

bool one_colour(const std::vector<std::uint8_t>& rgba, std::size_t bytes) {
  for (std::size_t i = 4; i < bytes; ++i)
    if (rgba[i] != rgba[i % 4]) return false;
  return true;
}

// A slider's filled part reads as a lighter shade of its track.
glm::vec4 lighter(glm::vec4 c, float amount) { return glm::vec4(glm::vec3(c) + (1.0f - glm::vec3(c)) * amount, c.w); }

Rect grown(const Rect& r, float by) { return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

void UiDrawList::build(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays) {
  screen_ = glm::max(screen, glm::vec2(1.0f));
  pixels_per_dp_ = Screen::pixels_per_dp_of(world.program());
  const std::uint64_t fills = font_.fills();
  one_pass(world, overlays);
  // The font bitmap filled up and started afresh mid-frame: the glyphs placed before that point
  // into the old picture. Once more puts every size of this frame into the new one.
  if (font_.fills() != fills) one_pass(world, overlays);
  find_cover();
}

void UiDrawList::find_cover() {
  first_drawn_ = 0;
  for (std::size_t q = vertices_.size() / 6; q-- > 0;) {
    const UiVertex& bl = vertices_[q * 6];
    const UiVertex& tr = vertices_[q * 6 + 2];
    if (bl.uv != kNoTexture || bl.box != glm::vec4(0.0f) || bl.color.w < 1.0f) continue;
    if (bl.position.x > 0.0f || bl.position.y > 0.0f || tr.position.x < screen_.x || tr.position.y < screen_.y) continue;
    first_drawn_ = static_cast<std::uint32_t>(q * 6 + 6);
    cover_colour_ = bl.color;
    return;
  }
}

void UiDrawList::one_pass(World& world, const std::vector<ScreenOverlay*>& overlays) {
  vertices_.clear();
  batches_.clear();
  Program& program = world.program();
  // Text widgets of scenes gone since leave entries behind; a bound keeps that small.
  if (laid_out_.size() > 4096) laid_out_.clear();
  for (const UiElement& e : UiEvents::of(program).elements(world)) widget(e);
  // A fade whose object went off clears over the widgets rather than vanishing.
  if (const glm::vec4 f = ScreenFade::lingering(program); f.w > 0.0f) {
    use(nullptr, true);
    quad(Rect{0.0f, 0.0f, screen_.x, screen_.y}, kNoTexture, kNoTexture, f, nullptr);
  }
  for (const GuiDraw& d : Gui::draw_list(program)) picture(flip_y(d.rect, screen_.y), d.texture, glm::vec4(1.0f));
  for (ScreenOverlay* o : overlays) o->draw(*this);
}

void UiDrawList::widget(const UiElement& e) {
  const Rect& rect = e.shown;
  const float scale = e.scale;
  const Image* image = e.image;
  const Slider* slider = e.slider;
  const Text* label = e.text;
  float radius = 0.0f;
  if (image != nullptr && image->enabled()) {
    glm::vec4 tint = image->color;
    if (const Button* b = e.button; b != nullptr && b->enabled()) tint *= b->current_color();
    radius = std::clamp(image->cornerRadius * scale, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (image->shadowOffset > 0.0f && tint.w > 0.0f) {
      const float drop = image->shadowOffset * scale;
      const Rect under{rect.x, rect.y - drop, rect.width, rect.height};
      rounded(grown(under, drop * 0.5f), radius + drop * 0.5f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * tint.w), drop * 1.5f);
    }
    const Rect shown = image->filled_rect(rect);
    if (tint.w > 0.0f && shown.width > 0.0f && shown.height > 0.0f) {
      // The picture is cut, not squeezed: the fill shows that part of it, and the corners stay
      // those of the whole.
      const auto frac = [&](glm::vec2 p) {
        return glm::vec2(rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f,
                         rect.height > 0 ? 1.0f - (p.y - rect.y) / rect.height : 0.0f);
      };
      const glm::vec2 a = frac(shown.min()), b = frac(shown.max());
      const Shape shape{rect, radius, 0.0f};
      const PictureLook* look = image->sprite.valid() ? &look_of(image->sprite) : nullptr;
      if (look != nullptr && !look->plain) {
        use(&image->sprite, false);
        quad(shown, a, b, tint, &shape);
      } else {
        use(nullptr, true);
        quad(shown, kNoTexture, kNoTexture, look != nullptr ? tint * look->colour : tint, &shape);
      }
    }
  }
  if (slider != nullptr && slider->enabled()) {
    const glm::vec4 track = image != nullptr && image->enabled() ? image->color : glm::vec4(0.3f, 0.3f, 0.35f, 1.0f);
    const float t = slider->normalized_value();
    const float inset = std::min(4.0f * scale, rect.height * 0.15f);
    const Rect inner{rect.x + inset, rect.y + inset, std::max(0.0f, rect.width - 2 * inset),
                     std::max(0.0f, rect.height - 2 * inset)};
    rounded(Rect{inner.x, inner.y, inner.width * t, inner.height}, radius > 0.0f ? inner.height * 0.5f : 0.0f,
            lighter(track, 0.55f));
    if (slider->interactable) {
      // A round knob on a soft shadow.
      const float d = rect.height * 1.6f;
      const glm::vec2 c{inner.x + inner.width * t, rect.y + rect.height * 0.5f};
      const Rect knob{c.x - d * 0.5f, c.y - d * 0.5f, d, d};
      rounded(grown(Rect{knob.x, knob.y - 3.0f * scale, d, d}, 2.0f * scale), d * 0.5f + 2.0f * scale,
              glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 5.0f * scale);
      rounded(knob, d * 0.5f, glm::vec4(0.97f, 0.97f, 0.98f, 1.0f));
    }
  }
  if (label != nullptr && label->enabled() && !label->text.empty() && label->color.w > 0.0f) {
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale)));
    LaidOut& l = laid_out_[label];
    if (l.size != size || l.alignment != label->alignment || l.box != rect.size() || l.fills != font_.fills() ||
        l.text != label->text) {
      // Laid out in a box at the origin, so a widget that only moves keeps its glyphs. Whole pixels
      // keep them sharp: the box's corner is rounded where it is placed.
      l.text = label->text;
      l.size = size;
      l.alignment = label->alignment;
      l.box = rect.size();
      l.glyphs = layout_text(l.text, font_.atlas(size), Rect{0.0f, 0.0f, rect.width, rect.height}, l.alignment).glyphs;
      l.fills = font_.fills();
    }
    glyphs(l.glyphs, glm::round(rect.min()), label->color);
  }
}

void UiDrawList::glyphs(const std::vector<TextGlyph>& placed, glm::vec2 offset, glm::vec4 color) {
  if (placed.empty()) return;
  use(nullptr, true);
  // layout uses y-up rectangles with the atlas' top row at uv_min.y.
  for (const TextGlyph& g : placed) {
    const Rect r{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
    quad(r, glm::vec2(g.uv_min.x, g.uv_max.y), glm::vec2(g.uv_max.x, g.uv_min.y), color);
  }
}

void UiDrawList::fill(const Rect& rect, glm::vec4 color) { rounded(rect, 0.0f, color); }

void UiDrawList::rounded(const Rect& rect, float radius, glm::vec4 color, float softness) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || color.w <= 0.0f) return;
  // In the font bitmap's batch, but sampling nothing: rectangles and text share one draw call,
  // and a software renderer is spared a texture fetch on every pixel of a full-screen panel.
  use(nullptr, true);
  const Shape shape{rect, std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f), softness};
  quad(rect, kNoTexture, kNoTexture, color, &shape);
}

void UiDrawList::picture(const Rect& rect, const Texture& texture, glm::vec4 tint) {
  if (!texture.valid()) return;
  const PictureLook& look = look_of(texture);
  if (look.plain) {
    fill(rect, tint * look.colour);
    return;
  }
  use(&texture, false);
  quad(rect, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f), tint);
}

void UiDrawList::text(const Rect& rect, std::string_view s, int font_size, glm::vec4 color, TextAlignment alignment) {
  if (font_size <= 0) return;
  glyphs(layout_text(s, font_.atlas(font_size), rect, alignment).glyphs, glm::vec2(0.0f), color);
}

// uv_min is the texture coordinate at the rectangle's bottom-left corner, uv_max at its top-right.
void UiDrawList::quad(const Rect& r, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 color, const Shape* shape) {
  glm::vec2 centre{0.0f};
  glm::vec4 box{0.0f};
  if (shape != nullptr && (shape->radius > 0.0f || shape->softness > 0.0f)) {
    centre = shape->box.center();
    box = glm::vec4(shape->box.width * 0.5f, shape->box.height * 0.5f, shape->radius, shape->softness);
  }
  const auto v = [&](glm::vec2 p, glm::vec2 uv) {
    return UiVertex{p, uv, color, box.x > 0.0f ? p - centre : glm::vec2(0.0f), box};
  };
  const UiVertex bl = v({r.x, r.y}, uv_min);
  const UiVertex br = v({r.x + r.width, r.y}, {uv_max.x, uv_min.y});
  const UiVertex tr = v({r.x + r.width, r.y + r.height}, uv_max);
  const UiVertex tl = v({r.x, r.y + r.height}, {uv_min.x, uv_max.y});
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  batches_.back().count += 6;
}

void UiDrawList::use(const Texture* picture, bool alpha_only) {
  const auto same = [&](const UiBatch& b) {
    if (b.alpha_only != alpha_only || b.picture.valid() != (picture != nullptr)) return false;
    return picture == nullptr || b.picture.name() == picture->name();
  };
  if (!batches_.empty() && same(batches_.back())) return;
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
  batches_.push_back(UiBatch{picture != nullptr ? *picture : Texture{}, alpha_only,
                             static_cast<std::uint32_t>(vertices_.size()), 0});
}

const UiDrawList::PictureLook& UiDrawList::look_of(const Texture& texture) {
  auto it = looks_.find(texture.name());
  if (it != looks_.end()) return it->second;
  const std::vector<std::uint8_t>& px = texture.pixels();
  PictureLook look;
  const std::size_t n = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
  if (px.empty() || px.size() < n) {
    // A picture that no longer decodes is drawn as its tint (Texture logged why, once).
    look.plain = true;
  } else if (one_colour(px, n)) {
    // One colour all over (the designers' "white"): drawn as a tinted rectangle, in the same batch
    // as the text around it.
    look.colour = glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
  } else {
    look.plain = false;
  }
  return looks_.emplace(texture.name(), look).first->second;
}

}  // namespace eng
