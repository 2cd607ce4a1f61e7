// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's options (frontend/engine_options.h) as an xboard protocol-2
// client shows and sets them in its engine-settings dialog: a feature
// option="NAME -spin VALUE MIN MAX" (-check, -path, -button) for each, and
// "option NAME=VALUE".
#pragma once
#include "frontend/interpreter_actions.h"

// The option features, among the features before "feature done=1".
void AnnounceOptionFeatures();

// "option NAME=VALUE" ("option NAME" for a button): the option takes its
// value, after the running search if there is one. An unknown option or a
// value it cannot take gets "tellusererror" naming it, and nothing changes.
Outcome OptionCommand(const char* line);
