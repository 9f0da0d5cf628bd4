#pragma once

#include "standard.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
