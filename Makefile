# make run: install, build the atlas alone and start it. make test: install, build and run every
# test, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then a few seconds of each
# fuzz program; it first fails on any source file that differs from .clang-format. make fuzz: the
# long fuzz runs (FUZZ_SECONDS each, FUZZ_JOBS at a time; findings under build-fuzz/fuzz/artifacts).
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
CMAKE_FLAGS := -DATLAS_WERROR=$(WERROR) -DATLAS_TESTS=ON
RUN_ARGS ?=
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 5
# Warnings are the gcc builds' business; clang only has to build the fuzz programs.
FUZZ_FLAGS := -DATLAS_TESTS=ON -DATLAS_FUZZ=ON -DATLAS_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all bootstrap format-check build build-asan build-fuzz run test test-plain test-asan test-fuzz fuzz bench clean

all: build

bootstrap:
	@scripts/bootstrap

format-check: bootstrap
	@scripts/check-format

build: bootstrap
	cmake -S . -B build $(CMAKE_FLAGS) > /dev/null
	cmake --build build -j$(JOBS)

build-asan: bootstrap
	cmake -S . -B build-asan $(CMAKE_FLAGS) -DATLAS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug > /dev/null
	cmake --build build-asan -j$(JOBS)

# The fuzz programs need clang's libFuzzer; only they are built in this folder.
build-fuzz: bootstrap
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(FUZZ_FLAGS) > /dev/null
	cmake --build build-fuzz -j$(JOBS) --target fuzz_targets

# The atlas alone, without the tests, in a build folder of its own; the make lines go to a log.
run: bootstrap
	@mkdir -p build-run
	@echo "make run: building the atlas in build-run/ (log: build-run/build.log)"
	@cmake -S . -B build-run -DATLAS_TESTS=OFF -DATLAS_WERROR=$(WERROR) > build-run/build.log 2>&1 \
		|| { tail -n 30 build-run/build.log; exit 1; }
	@cmake --build build-run -j$(JOBS) --target atlas >> build-run/build.log 2>&1 \
		|| { grep -E -A3 "error|Error" build-run/build.log | head -n 40; exit 1; }
	@echo "make run: starting build-run/app/atlas $(RUN_ARGS)"
	@build-run/app/atlas $(RUN_ARGS)

test-plain: build
	cd build && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

test-fuzz: build-fuzz
	cd build-fuzz && ctest --output-on-failure -L fuzz -j$(JOBS)

test: format-check test-plain test-asan test-fuzz

fuzz: build-fuzz
	tests/fuzz/fuzz_all.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench:
	@scripts/bootstrap bench
	cmake -S . -B build-bench -DATLAS_BENCH=ON -DATLAS_TESTS=OFF -DCMAKE_BUILD_TYPE=Release > /dev/null
	cmake --build build-bench -j$(JOBS)
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-asan build-bench build-run build-fuzz
