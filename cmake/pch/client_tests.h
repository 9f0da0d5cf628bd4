#pragma once

#include "tests.h"

#include "client.h"
