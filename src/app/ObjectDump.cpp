/*
 * Writes a scene or a single object as an indented text tree. The entry points pick the roots and
 * the starting depth, and one recursive routine appends an object's line, its behaviours with
 * their fields, then its children. All output goes into one string passed by reference, so the
 * lines come out depth first, a parent before what it holds.
 */
#include "app/ObjectDump.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace app {

namespace {
// Deeper than this is a data fault (or a cycle): the dump says so instead of running away.
constexpr int kMaxDepth = 64;

const char* bool_text(bool b) { return b ? "true" : "false"; }

// Millimetres and tenths of a degree: what a reader compares; float noise would hide it.
std::string rounded(float v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  std::string s(buf);
  // Zeros are trimmed only behind a decimal point: 1.500 becomes 1.5 and 2.000 becomes 2, while a
  // 100 printed without decimals keeps its zeros.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0004 prints as -0.000 and trims to -0; without this, two
  // equal-looking poses could differ by a sign.
  if (s == "-0") s = "0";
  return s;
}

std::string rounded(const glm::vec3& v, int decimals) {
  return "(" + rounded(v.x, decimals) + ", " + rounded(v.y, decimals) + ", " + rounded(v.z, decimals) + ")";
}
}  // namespace

std::string ObjectDump::pose(const eng::SceneObject& o) {
  const eng::Transform& t = o.transform();
  return "pos=" + rounded(t.position(), 3) + "  rot=" + rounded(t.euler_angles(), 1);
}

std::string ObjectDump::world(const eng::World& world) {
  std::string out;
  if (const eng::SceneRecord* s = world.active_scene()) {
    out += "scene \"" + s->name + "\"\n";
    for (const eng::SceneObject* r : s->roots) append(out, *r, 1);
  } else {
    out += "no scene is active\n";
  }
  const auto& kept = world.keep_alive_roots();
  if (!kept.empty()) {
    out += "keep-alive\n";
    for (const eng::SceneObject* r : kept) append(out, *r, 1);
  }
  return out;
}

std::string ObjectDump::object(const eng::SceneObject& object) {
  std::string out;
  append(out, object, 0);
  return out;
}

void ObjectDump::append(std::string& out, const eng::SceneObject& o, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (depth > kMaxDepth) {
    out += indent + "... (deeper than " + std::to_string(kMaxDepth) + " levels)\n";
    return;
  }
  out += indent + o.name() + "  tag=" + o.tag() + "  active=" + bool_text(o.active_self()) + "/" +
         bool_text(o.active_in_hierarchy()) + "  " + pose(o) + (o.destroy_pending() ? "  (being destroyed)" : "") + "\n";
  for (const auto& b : o.components()) {
    out += indent + "  - " + b->type_name() + "  enabled=" + bool_text(b->enabled()) + "\n";
    for (const eng::FieldInfo& f : b->type().fields) {
      // A field with no text converter shows as ?, which keeps it apart from an empty value, shown
      // as two quotes.
      std::string text = f.to_text ? f.to_text(*b) : std::string("?");
      if (text.empty()) text = "\"\"";
      out += indent + "      " + f.name + " = " + text + "\n";
    }
  }
  for (const eng::SceneObject* c : o.children()) append(out, *c, depth + 1);
}

}  // namespace app
