#pragma once
#include "low/base.h"
#include <vector>
