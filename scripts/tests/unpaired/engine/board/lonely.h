// SPDX-License-Identifier: GPL-3.0-or-later
// A header with no source and no note why: list-unpaired-files must list it.
#pragma once
int Lonely();
