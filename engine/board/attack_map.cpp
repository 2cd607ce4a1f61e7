#include "attack_map.h"

uint16_t AttackMap[BOARD_SIZE];
