#pragma once
// The behaviours of one kind that are enabled on active objects, in the order they came on: kept in
// program-wide state by their on_enable / on_disable (lights; see SunLight, PointLight).
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
struct LiveSet {
  std::vector<T*> list;
  void add(T* b) {
    if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
  }
  void remove(T* b) { list.erase(std::remove(list.begin(), list.end(), b), list.end()); }
};

}  // namespace eng
