// Reaches up from its own folder.
#include "../high/top.h"
