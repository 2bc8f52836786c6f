#include "player/water/edge_teleporter.h"
