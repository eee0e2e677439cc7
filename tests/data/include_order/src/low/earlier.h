#pragma once
// Includes a later layer: what include_order must refuse.
#include "high/later.h"
