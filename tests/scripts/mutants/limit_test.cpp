/*
 * Exits with 0 when the checks of all three helpers hold, else 1.
 */
#include "limit.h"

int main() {
  int raised = 1;
  Raise(raised);
  return BelowLimit(1, 5) && !BelowLimit(9, 5) && raised == 3 && StepsTo(0) == 0 && StepsTo(3) == 3 ? 0 : 1;
}
