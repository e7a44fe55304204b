/*
 * Types a message into a text element one UTF-16 unit at a time. ShowDlgBar stops the previous
 * typing, converts the message to units and starts typeText, which adds a unit, re-encodes the
 * text so far and waits TimePause seconds. The two converters at the end translate between UTF-8,
 * used by the text element, and the units being counted out. Malformed input becomes U+FFFD and
 * does not stop the conversion.
 */
#include "cutscenes/Dialough.h"

#include "cutscenes/CutSceneHandler.h"
#include "platform/core/DataReport.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace game {

eng::TypeInfo Dialough::describe() {
  return eng::TypeBuilder<Dialough>("Dialough")
      .field("TimePause", &Dialough::TimePause)
      .field("Complete_Text", &Dialough::Complete_Text)
      .property("CharText", [](const Dialough& d) { return to_utf8(d.CharText); })
      .field("DlgBar_Text", &Dialough::DlgBar_Text)
      .method("ShowDlgBar", &Dialough::ShowDlgBar)
      .build();
}

void Dialough::on_check(eng::DataReport& report) const {
  report.set("DlgBar_Text", DlgBar_Text.get() != nullptr, "nothing can be typed");
  if (TimePause < 0.0f) report.problem("TimePause", "is negative; the letters come one per frame");
}

void Dialough::ShowDlgBar(std::string messege) {
  // Two routines appending to one text would interleave their letters.
  stop_all_routines();
  // The bar stays hidden until it has something to type (an empty bar over the opening reads broken).
  game_object().set_active(true);
  // This must come after stop_all_routines(): typeText loops over CharText across its waits, and
  // replacing the string under a live loop would leave its iterators dangling.
  CharText = to_units(messege);
  Complete_Text.clear();
  typed_.clear();
  DlgBar_Text->set_text(Complete_Text);
  DlgBar_Text->set_enabled(true);
  start_routine(typeText());
}

eng::Routine Dialough::typeText() {
  // With the flag still false the routine ends before the first letter, and the message is not
  // kept waiting for play to begin.
  if (!CutSceneHandler::CheckCutScene()) co_return;
  for (char16_t unit : CharText) {
    typed_.push_back(unit);
    // The text is rebuilt from all units so far, not appended to, because the two halves of a
    // surrogate pair arrive in separate turns and only together form one character.
    Complete_Text = to_utf8(typed_);
    DlgBar_Text->set_text(Complete_Text);
    co_await eng::wait_seconds(TimePause);
  }
}

std::u16string Dialough::to_units(const std::string& utf8) {
  std::u16string out;
  // One unit per byte is enough room: sequences of one to three bytes give one unit, and four
  // bytes give two.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // These defaults serve a byte that cannot start a sequence: it becomes one U+FFFD and the scan
    // moves on by one byte.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 0x6) {
      len = 2;
    } else if ((b >> 4) == 0xE) {
      len = 3;
    } else if ((b >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > utf8.size()) {
        len = 1;
      } else {
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // E2 82 AC, v goes from 0x2 to 0x82 to 0x20AC.
        char32_t v = b & (0xFF >> (len + 1));
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
          const auto c = static_cast<unsigned char>(utf8[i + k]);
          if ((c >> 6) != 0x2) ok = false;
          v = (v << 6) | (c & 0x3F);
        }
        // On failure cp stays U+FFFD and only the lead byte is consumed, so what follows is read
        // afresh: E2 41 42 gives U+FFFD, "A", "B".
        if (ok && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
        else len = 1;
      }
    }
    if (cp >= 0x10000) {
      // Splits a character above U+FFFF into two halves of ten bits. U+1F600 leaves 0xF600, whose
      // halves 0x3D and 0x200 give D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string Dialough::to_utf8(const std::u16string& units) {
  std::string out;
  out.reserve(units.size());
  auto put = [&out](char32_t cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // The bounds test comes before units[i + 1] is read, so a high half at the very end falls
    // through to the U+FFFD branch.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Reverses the split in to_units: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // extra ++i then steps over the low half.
      put(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      put(0xFFFD);
    } else {
      put(u);
    }
  }
  return out;
}

}  // namespace game
