# SPDX-License-Identifier: GPL-3.0-or-later
# make run   builds velmora and starts it in the console with the project's data files
# make test  installs what is missing, builds everything and runs every test
# make test-sanitize  the whole test suite again under AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# make package       the Debian package dist/velmora_<version>_<arch>.deb, then its test
# make bench         the search signature, perft 6 and velmora bench (about six minutes)
# make windows       cross-builds the Windows programs into build-windows/ and writes dist/velmora-win64.zip
# make test-windows  runs the Windows tests under Wine

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PKG_BUILD  ?= build-package
JOBS       ?= $(shell nproc)
WIN_BUILD  ?= build-windows
WIN_DEPS   ?= build-windows-deps
# What the Windows build holds: the engine and the adapter.
WIN_PARTS  ?= -DVELMORA_ENGINE=ON -DVELMORA_ADAPTER=ON

.PHONY: all deps configure build run test test-sanitize fuzz package bench clean windows test-windows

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
	cd $(PKG_BUILD) && cpack
	mkdir -p dist && rm -f dist/velmora_*.deb && cp $(PKG_BUILD)/cpack/velmora_*.deb dist/
	ctest --test-dir $(PKG_BUILD) -R DebianPackage --output-on-failure

windows:
	@scripts/install-windows-deps $(WIN_DEPS)
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DVELMORA_WINDOWS_PREFIX=$(abspath $(WIN_DEPS))/prefix $(WIN_PARTS)
	cmake --build $(WIN_BUILD) -j $(JOBS)
	scripts/package-windows $(WIN_BUILD) $(WIN_DEPS)/prefix dist/velmora-win64.zip

test-windows: build windows
	JOBS=$(JOBS) scripts/test-windows $(BUILD) $(WIN_BUILD)

# The search's speed and signature, move generation's speed, then the engine's
# own benchmark (five minutes of processor time).
bench: build
	$(BUILD)/search_signature 7
	$(BUILD)/perft 6
	$(BUILD)/velmora bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(PKG_BUILD) $(WIN_BUILD) dist
