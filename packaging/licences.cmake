# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Who holds the copyright and under which licences Veltorune is given: the
# one place the .deb's copyright file, the AppStream metadata and the web
# page's about line take them from. Which file is under which licence is
# said the REUSE way: an SPDX header in every file that can hold a comment,
# .reuse/dep5 for the rest, the texts in LICENSES/ (`reuse lint` checks all
# three in scripts/test.sh).
set(VELTORUNE_COPYRIGHT "2026-2027 Veltorune developers")
# The code, scripts, tests and build files.
set(VELTORUNE_CODE_LICENCE "MIT")
# The demo's data (data/, the screenshots, the icons drawn from it) and the
# documentation's text.
set(VELTORUNE_DATA_LICENCE "CC-BY-4.0")
# The AppStream metadata itself, as software centres want it.
set(VELTORUNE_METADATA_LICENCE "CC0-1.0")
