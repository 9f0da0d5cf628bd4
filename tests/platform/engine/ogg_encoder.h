// Makes OGG files for the audio tests, so that no recording has to be kept.
#pragma once

#include <string>

namespace corvane {

// A mono tone of about that length, in OGG Vorbis.
std::string OggTone(float seconds, int rate = 22'050);

}  // namespace corvane
