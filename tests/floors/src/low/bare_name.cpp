// Reaches up by a bare name, which an include path into high/ resolves.
#include "deep.h"
