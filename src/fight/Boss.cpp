#include "fight/Boss.h"
