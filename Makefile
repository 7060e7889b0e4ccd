# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
MAKEFLAGS += --no-print-directory
# make build: the release executables of both targets, each in its shipped
#             tree (build/TARGET-shipped, built with the win32 thread model).
# make test:  both targets' shipped programs and test trees (build/TARGET,
#             the posix thread model, which GoogleTest needs) built, and every
#             test run through ctest under Wine (scripts/dev/run-tests); as
#             root, where every test runs, a skipped test fails it.
# make check: the same builds, and the fast tests alone (CHECK_LABELS, none
#             labelled slow): the units, the program, the executables'
#             checks, the documents, the licences and the harness.
# make run:   the shipped 32-bit program run under Wine as a parent runs it.
# make setup: the Debian packages of scripts/build-packages.txt installed.
# make release: dist/logonsid-VERSION/ and its zip from the commit that the
#             annotated tag vVERSION names, signed when the LOGONSID_SIGN_*
#             variables say so; from any other commit, an unsigned snapshot
#             (scripts/release/make-release). It checks the set-up's build
#             packages but installs nothing.
# make bench: the start-up benchmark (bench/startup.sh), with what it ran on.
# make clean: the build tree. make clean-cache: the stock Debian 12 tree that
#             the test stock_bookworm keeps, as root, in root's cache,
#             outside the build tree (the next run as root makes it again).
#
# JOBS (default: the number of cores) is how many jobs the builds, ctest and
# make release each run at once: make test JOBS=2.
# The targets' names, from their one list.
TARGETS := $(shell awk '/^[^#]/ { print $$2 }' scripts/targets.txt)
SHIPPED := $(addsuffix -shipped,$(TARGETS))
PREFIX := $(CURDIR)/build/wineprefix
CACHE := /var/cache/logonsid/stock-bookworm
JOBS ?= $(shell nproc)
ifeq ($(shell echo '$(JOBS)' | grep -xE '[1-9][0-9]*'),)
$(error JOBS must be a number of jobs, 1 or more, not '$(JOBS)')
endif
# make check's tests: by their folders' labels, none labelled slow, and not the
# reproducible build, which builds the program twice more and belongs with the
# release's checks.
CHECK_TESTS := -L '^(unit|program|artifacts|docs|licensing|targets|harness)$$' -LE '^slow$$' -E '^reproducible_build$$'

.PHONY: build test check run release bench setup clean clean-cache $(addprefix configure-,$(TARGETS) $(SHIPPED))

setup:
	@scripts/dev/install-build-deps

$(addprefix configure-,$(TARGETS) $(SHIPPED)): configure-%: setup
	@cmake --preset $* >/dev/null

build: $(addprefix configure-,$(SHIPPED))
	@for target in $(SHIPPED); do cmake --build --preset $$target -j $(JOBS) || exit 1; done

# The tests check the shipped programs, so those are built first.
test check: build $(addprefix configure-,$(TARGETS))
	@status=0; \
	scripts/dev/run-tests $(JOBS) $(TARGETS) $(if $(filter check,$@),-- $(CHECK_TESTS)) || status=1; \
	WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null; \
	WINEPREFIX=$(PREFIX) wineserver --wait 2>/dev/null; \
	exit $$status

run: configure-i686-shipped
	@cmake --build --preset i686-shipped -j $(JOBS)
	@scripts/dev/show-report $(PREFIX) build/i686-shipped/bin/logonsid.exe

# Not through configure-*: the release checks the set-up and runs CMake itself, under
# its lock, with the signing variables taken out of their environment.
release:
	@JOBS=$(JOBS) scripts/release/make-release

# Not through configure-*: the bench runs the set-up and CMake itself.
bench:
	@bench/startup.sh

clean:
	@if [ -d $(PREFIX) ]; then WINEPREFIX=$(PREFIX) wineserver --kill 2>/dev/null; WINEPREFIX=$(PREFIX) wineserver --wait 2>/dev/null || true; fi
	rm -rf build

# Root's files: as any other user, nothing to drop, or rm says it may not.
clean-cache:
	rm -rf --one-file-system $(CACHE) $(CACHE).lock
