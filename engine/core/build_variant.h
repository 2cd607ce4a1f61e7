// SPDX-License-Identifier: GPL-3.0-or-later
// The engine is built twice from the same sources: velmora, and velmoraf, the
// second build, without input polling. The second build also has its own
// version text, help text and a simpler book builder. Which build a program is
// is chosen when it is linked: each program links its own build_variant object.
#pragma once

extern const bool SecondBuild;
