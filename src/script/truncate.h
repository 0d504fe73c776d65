// Float to 16-bit integer conversions of the script language; they live in core/ so that render/ shares them.
#pragma once

#include "core/whole_numbers.h"
