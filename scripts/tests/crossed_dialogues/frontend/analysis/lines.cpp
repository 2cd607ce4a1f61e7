// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the front end that is no dialogue: check-layers must name it.
