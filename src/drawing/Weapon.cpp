#include "drawing/Weapon.h"
