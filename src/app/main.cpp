#include <cstdio>

int main() {
  std::puts("prankhouse: headless runner not built yet");
  return 0;
}
