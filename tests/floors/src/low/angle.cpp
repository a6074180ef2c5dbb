// Reaches up in angle brackets.
#include <high/top.h>
