# make run   builds velmora and starts it in the console with the project's data files
# make test  installs what is missing, builds everything and runs every test
# make test-sanitize  the whole test suite again under AddressSanitizer and UBSan
# make windows       cross-builds the Windows programs into build-windows/ and writes dist/velmora-win64.zip
# make test-windows  runs the Windows tests under Wine

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
WIN_BUILD  ?= build-windows
WIN_DEPS   ?= build-windows-deps
# What the Windows build holds; the adapter joins once it builds for Windows.
WIN_PARTS  ?= -DVELMORA_ADAPTER=OFF

.PHONY: all deps configure build run test test-sanitize bench clean windows test-windows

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

windows:
	@scripts/install-windows-deps $(WIN_DEPS)
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DVELMORA_WINDOWS_PREFIX=$(abspath $(WIN_DEPS))/prefix $(WIN_PARTS)
	cmake --build $(WIN_BUILD) -j $(JOBS)
	scripts/package-windows $(WIN_BUILD) $(WIN_DEPS)/prefix dist/velmora-win64.zip

test-windows: build windows
	JOBS=$(JOBS) scripts/test-windows $(BUILD) $(WIN_BUILD)

bench: build
	$(BUILD)/perft 6

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD) dist
