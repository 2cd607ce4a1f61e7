// SPDX-License-Identifier: GPL-3.0-or-later
// A source with no header of its name: list-unpaired-files must list it.
int Orphan() { return 0; }
