// Includes only its own floor's header, which reaches up (wrong_way.h): the
// compiler opened high/top.h for this file too.
#include "low/wrong_way.h"
