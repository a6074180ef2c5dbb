// One slip of every kind, and code that makes none: scripts/mutants.sh
// --list is compared with slips.expected. Not compiled.
#include <array>

namespace {

constexpr std::array<int, 2> kTable = {4, 0x10};  // "a < b" in a comment

struct Box {
  int Size() const;
  Box(int a, int b);
};

}  // namespace

int Pick(int a, int b, bool wide) {
  const char* text = "x == y && z";
  if (a <= b && wide) return Clamp(a, b);
  while (a != 0 || !wide) Step(a);
  Reset(a);
  ++a;
  b = true;
  return a > b ? a : b;
}

void Count(int& n) { n = n + 1; }

void Loop(int n) {
  for (int i = 0; i < n; ++i) Step(i);
}
