// SDL outside the engine back end.
#include <SDL2/SDL.h>
