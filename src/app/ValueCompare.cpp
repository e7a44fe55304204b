/*
 * Decides whether two texts agree, first as identical text and then as nested lists of numbers
 * within a tolerance. A recursive reader flattens each text into its numbers, in order, and a run
 * of marks that records the brackets and where each number stands. Equal marks mean equal nesting
 * and an equal count of numbers, so the numbers can then be compared pairwise by index. Text that
 * does not read as numbers to its very end matches nothing but itself.
 */
#include "app/ValueCompare.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

namespace {

// A value read as numbers: a number, or a bracketed list of values. Shape markers keep "(1, 2)" and
// "[1, 2]" apart.
struct Shape {
  std::vector<double> numbers;
  // "[1, (2, 3)]" gives the marks [n(nn)] and the numbers 1, 2, 3.
  std::vector<char> marks;  // '(' ')' '[' ']' 'n' (a number), in order
};

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::optional<Shape> read() {
    Shape out;
    if (!value(out, 0)) return std::nullopt;
    skip();
    // Leftover text fails the whole read, so "1 2" is not taken as 1.
    if (i_ != s_.size()) return std::nullopt;
    return out;
  }

 private:
  static constexpr int kMaxDepth = 16;

  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }

  bool value(Shape& out, int depth) {
    skip();
    if (i_ >= s_.size()) return false;
    const char open = s_[i_];
    if (open == '(' || open == '[') {
      // The outermost bracket is at depth 0, so 16 nested levels read and a 17th fails; this
      // bounds the recursion.
      if (depth >= kMaxDepth) return false;
      const char close = open == '(' ? ')' : ']';
      out.marks.push_back(open);
      ++i_;
      skip();
      // An empty list is accepted only here. After a comma a value must follow, so "[1,]" fails.
      if (i_ < s_.size() && s_[i_] == close) {
        ++i_;
        out.marks.push_back(close);
        return true;
      }
      for (;;) {
        if (!value(out, depth + 1)) return false;
        skip();
        if (i_ >= s_.size()) return false;
        if (s_[i_] == close) {
          ++i_;
          out.marks.push_back(close);
          return true;
        }
        if (s_[i_] != ',') return false;
        ++i_;
      }
    }
    return number(out);
  }

  bool number(Shape& out) {
    std::size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '+') {  // from_chars takes no plus sign
      ++start;
      ++i_;
    }
    std::size_t end = i_;
    while (end < s_.size() && s_[end] != ',' && s_[end] != ')' && s_[end] != ']' && s_[end] != ' ' && s_[end] != '\t')
      ++end;
    if (end == start) return false;
    double v = 0.0;
    const auto r = std::from_chars(s_.data() + start, s_.data() + end, v);
    // The end pointer check refuses "1.5f"; "inf" and "nan" are refused too and can match only as
    // text.
    if (r.ec != std::errc{} || r.ptr != s_.data() + end || !std::isfinite(v)) return false;
    i_ = end;
    out.numbers.push_back(v);
    out.marks.push_back('n');
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

bool numbers_match(double expected, double found, double tolerance) {
  return std::fabs(expected - found) <= tolerance;
}

bool values_match(std::string_view expected, std::string_view found, double tolerance) {
  if (expected == found) return true;
  const std::optional<Shape> e = Reader(expected).read();
  if (!e) return false;
  const std::optional<Shape> f = Reader(found).read();
  if (!f || e->marks != f->marks) return false;
  // Equal marks guarantee that both lists have the same length, so indexing the second is in
  // range.
  for (std::size_t i = 0; i < e->numbers.size(); ++i)
    if (!numbers_match(e->numbers[i], f->numbers[i], tolerance)) return false;
  return true;
}

}  // namespace app
