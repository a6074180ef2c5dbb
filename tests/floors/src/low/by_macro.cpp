// Reaches up through a macro.
#define VR_HEADER "high/deep.h"
#include VR_HEADER
