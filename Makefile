# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
MAKEFLAGS += --no-print-directory
# make build: the release executables of both targets.
# make test:  both targets built and every test run through ctest under Wine.
# make run:   the shipped 32-bit program run under Wine as a parent runs it.
# make setup: the Debian packages of scripts/build-packages.txt installed.
# make release: dist/logonsid-VERSION/ and its zip from the commit that the
#             annotated tag vVERSION names, signed when the LOGONSID_SIGN_*
#             variables say so; from any other commit, an unsigned snapshot
#             (scripts/release/make-release). It checks the set-up's build
#             packages but installs nothing.
TARGETS := i686 x86_64
PREFIX := $(CURDIR)/build/wineprefix

.PHONY: build test run release setup clean $(addprefix configure-,$(TARGETS))

setup:
	@scripts/dev/install-build-deps

$(addprefix configure-,$(TARGETS)): configure-%: setup
	@cmake --preset $* >/dev/null

build: $(addprefix configure-,$(TARGETS))
	@for target in $(TARGETS); do cmake --build --preset $$target --target logonsid -j || exit 1; done

test: $(addprefix configure-,$(TARGETS))
	@status=0; \
	for target in $(TARGETS); do \
	  cmake --build --preset $$target -j && ctest --preset $$target -j 4 || status=1; \
	done; \
	WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null; \
	exit $$status

run: configure-i686
	@cmake --build --preset i686 --target logonsid -j
	@scripts/dev/show-report $(PREFIX) build/i686/bin/logonsid.exe

# Not through configure-*: the release checks the set-up and runs CMake itself, under
# its lock, with the signing variables taken out of their environment.
release:
	@scripts/release/make-release

clean:
	@if [ -d $(PREFIX) ]; then WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null || true; fi
	rm -rf build
