// Only its own floor, and an include the preprocessor skips: no fault.
#include "low/base.h"
#if 0
#include "high/top.h"
#endif
// #include "high/top.h"
