// SPDX-License-Identifier: GPL-3.0-or-later
// A search file that calls the system directly: check-layers must refuse it.
#include <sys/time.h>
