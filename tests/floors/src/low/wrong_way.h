// A header of a low floor that reaches up: the check must refuse it.
#pragma once
#include "high/top.h"
#include "low/base.h"
