#include "settings.h"

EngineSettings Settings;
