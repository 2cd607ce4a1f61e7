// SPDX-License-Identifier: GPL-3.0-or-later
#include "attack_map.h"

uint16_t AttackMap[BOARD_SIZE];
