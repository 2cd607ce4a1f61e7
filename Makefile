# SPDX-License-Identifier: GPL-3.0-or-later
# make run   builds velmora and starts it in the console with the project's data files
# make test  installs what is missing, builds everything and runs every test
# make test-sanitize  the whole test suite again under AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# make package       the Debian package dist/velmora_<version>_<arch>.deb, then its test
# make bench         speed figures: search signature, perft 6 against Stockfish, Windows under Wine, velmora bench (about ten minutes)
# make windows       cross-builds the Windows programs into build-windows/ and writes dist/velmora-q<version>-win64.zip
# make test-windows  runs the Windows tests under Wine (it builds what they need, but packs nothing)
# make package and make windows write dist/SHA256SUMS for the files in dist/.

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PKG_BUILD  ?= build-package
JOBS       ?= $(shell nproc)
WIN_BUILD  ?= build-windows
# The Windows dependencies are cached outside the checkout, in a folder keyed by
# their versions (scripts/windows-deps-folder), found once per make run.
WIN_DEPS   ?= $(eval WIN_DEPS := $(shell scripts/windows-deps-folder))$(WIN_DEPS)
# What the Windows build holds: the engine and the adapter.
WIN_PARTS  ?= -DVELMORA_ENGINE=ON -DVELMORA_ADAPTER=ON

# Artifacts carry the time of the commit they are built from (the time stamps in
# the zip and the package), so the same commit gives byte-identical files.
ifndef SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct 2>/dev/null || date +%s)
endif
export SOURCE_DATE_EPOCH

.PHONY: all deps configure build run test test-sanitize fuzz package bench clean windows windows-build test-windows

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-console $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON

test-sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/build.ninja: | deps
	@scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORA_FUZZ=ON

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

$(PKG_BUILD)/build.ninja: | deps
	cmake -S . -B $(PKG_BUILD) -G Ninja -C packaging/debian-build.cmake

package: deps $(PKG_BUILD)/build.ninja
	cmake --build $(PKG_BUILD) -j $(JOBS) --target debian_package_inputs
	rm -f $(PKG_BUILD)/cpack/velmora_*.deb
	cd $(PKG_BUILD) && umask 022 && cpack
	mkdir -p dist && rm -f dist/velmora_*.deb && cp $(PKG_BUILD)/cpack/velmora_*.deb dist/
	scripts/write-checksums dist
	ctest --test-dir $(PKG_BUILD) -R DebianPackage --output-on-failure

# The Windows build: its programs, its tests and its zip (packaging/windows/).
# Configured on every run, so it takes the commit's time and the dependencies'
# folder; Ninja then builds only what changed.
windows-build:
	@scripts/install-windows-deps $(WIN_DEPS)
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DVELMORA_WINDOWS_PREFIX=$(abspath $(WIN_DEPS))/prefix $(WIN_PARTS)
	cmake --build $(WIN_BUILD) -j $(JOBS)

windows: windows-build
	mkdir -p dist && rm -f dist/velmora-*win64.zip && cp $(WIN_BUILD)/dist/velmora-*-win64.zip dist/
	scripts/write-checksums dist

# Tests what the builds made, the zip included; it does not copy or pack again.
test-windows: build windows-build
	JOBS=$(JOBS) scripts/test-windows $(BUILD) $(WIN_BUILD)

# The speed figures side by side (scripts/bench): the search signature's nodes
# a second, perft 6 against Stockfish's when it is installed, and after
# make windows the Windows build under Wine against the Linux build; then the
# engine's own benchmark (five minutes of processor time). BENCH_CPU=N pins
# every run to processor N.
bench: build
	scripts/bench $(BUILD) $(WIN_BUILD)
	$(BUILD)/velmora bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(PKG_BUILD) $(WIN_BUILD) dist
