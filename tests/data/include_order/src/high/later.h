#pragma once
#include "low/earlier.h"
