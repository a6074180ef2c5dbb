// A header of a low floor that reaches up: the check must refuse it.
#pragma once
#include "low/base.h"
#include "high/top.h"
