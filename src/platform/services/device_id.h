// The device's own id, which names a guest account. It has a file of its own because logging out wipes the
// preferences, and the id must outlive that.
#pragma once

#include <string>

#include "platform/base/files.h"

namespace corvane {

// Reads the id from `file`, or makes a new random one there, readable by its owner only. A file that does not hold an
// id is replaced. The id is a credential: never log or show it.
std::string ReadOrMakeDeviceId(const Path& file);

}  // namespace corvane
