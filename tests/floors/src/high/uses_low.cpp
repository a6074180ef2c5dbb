// A high floor may include the low one.
#include "high/top.h"
#include "low/base.h"
