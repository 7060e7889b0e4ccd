# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
MAKEFLAGS += --no-print-directory
# make build: the release executables of both targets, each in its shipped
#             tree (build/TARGET-shipped, built with the win32 thread model).
# make test:  both targets' shipped programs and test trees (build/TARGET,
#             the posix thread model, which GoogleTest needs) built, and every
#             test run through ctest under Wine.
# make run:   the shipped 32-bit program run under Wine as a parent runs it.
# make setup: the Debian packages of scripts/build-packages.txt installed.
# make release: dist/logonsid-VERSION/ and its zip from the commit that the
#             annotated tag vVERSION names, signed when the LOGONSID_SIGN_*
#             variables say so; from any other commit, an unsigned snapshot
#             (scripts/release/make-release). It checks the set-up's build
#             packages but installs nothing.
# make bench: the start-up benchmark (bench/startup.sh), with what it ran on.
TARGETS := i686 x86_64
SHIPPED := $(addsuffix -shipped,$(TARGETS))
PREFIX := $(CURDIR)/build/wineprefix

.PHONY: build test run release bench setup clean $(addprefix configure-,$(TARGETS) $(SHIPPED))

setup:
	@scripts/dev/install-build-deps

$(addprefix configure-,$(TARGETS) $(SHIPPED)): configure-%: setup
	@cmake --preset $* >/dev/null

build: $(addprefix configure-,$(SHIPPED))
	@for target in $(SHIPPED); do cmake --build --preset $$target -j || exit 1; done

# The tests check the shipped programs, so those are built first.
test: build $(addprefix configure-,$(TARGETS))
	@status=0; \
	for target in $(TARGETS); do \
	  cmake --build --preset $$target -j && ctest --preset $$target -j 4 || status=1; \
	done; \
	WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null; \
	exit $$status

run: configure-i686-shipped
	@cmake --build --preset i686-shipped -j
	@scripts/dev/show-report $(PREFIX) build/i686-shipped/bin/logonsid.exe

# Not through configure-*: the release checks the set-up and runs CMake itself, under
# its lock, with the signing variables taken out of their environment.
release:
	@scripts/release/make-release

# Not through configure-*: the bench runs the set-up and CMake itself.
bench:
	@bench/startup.sh

clean:
	@if [ -d $(PREFIX) ]; then WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null || true; fi
	rm -rf build
