// Production code leaning on a test helper.
#include "tests/engine_test.h"
