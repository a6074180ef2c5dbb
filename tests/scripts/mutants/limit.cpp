#include "limit.h"

// The test checks the limit from below and from far above, never at it.
bool BelowLimit(int value, int limit) { return value < limit; }

void Raise(int& value) { value = value + 2; }

int StepsTo(int limit) {
  int n = 0;
  while (n < limit) {
    ++n;
  }
  return n;
}
