# make run: install, build the atlas and the sample atlas's pack (once; again when the content tool
# or its sources change) and start the offline edition on it, in a window where there is a display
# and headless otherwise (EDITION=online starts the online edition; RUN_ARGS adds options).
# make sample: the content tool and both sample packs. make screenshot: docs/sample-atlas.png.
# make test: install, build and run every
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

# The sample atlas: its sources (fetched by scripts/bootstrap), its content tool and its packs.
RUN_DIR ?= build-run
RUN_CMAKE_FLAGS ?= -DATLAS_TESTS=OFF -DATLAS_WERROR=$(WERROR)
SAMPLE_SOURCES ?= $(or $(ATLAS_SAMPLE_SOURCES),$(HOME)/.cache/atlas-sample)
SAMPLE_TOOL := $(RUN_DIR)/tools/sample-atlas/sample-atlas
ATLAS_BIN := $(RUN_DIR)/app/atlas
SAMPLE_PACK := $(RUN_DIR)/sample/offdata.txt
FOOT_PACK := $(RUN_DIR)/sample/foot-offdata.txt
SAMPLE_FILES := $(addprefix $(SAMPLE_SOURCES)/,bones.off aal.nii.gz aal.nii.txt aal.nii.lut)
EDITION ?= offline
HAS_DISPLAY := $(if $(DISPLAY)$(WAYLAND_DISPLAY),yes,)
# The offline edition keeps its unpacked cache in a data folder of its own, not the user's.
RUN_MODE := $(if $(filter offline,$(EDITION)),--offline --data-dir $(RUN_DIR)/sample/data) $(if $(HAS_DISPLAY),,--headless)

.PHONY: all bootstrap format-check build build-asan build-fuzz build-run sample-pack-check run sample screenshot test test-plain test-asan test-fuzz fuzz bench clean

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

# The atlas and the content tool, without the tests, in a build folder of their own; the build
# shows its progress and its lines are kept in a log too.
build-run: bootstrap
	@mkdir -p $(RUN_DIR)
	@echo "make run: building the atlas in $(RUN_DIR)/ (log: $(RUN_DIR)/build.log)"
	@cmake -S . -B $(RUN_DIR) $(RUN_CMAKE_FLAGS) > $(RUN_DIR)/build.log 2>&1 \
		|| { tail -n 30 $(RUN_DIR)/build.log; exit 1; }
	@{ cmake --build $(RUN_DIR) -j$(JOBS) --target atlas sample-atlas -- --no-print-directory 2>&1; echo $$? > $(RUN_DIR)/build.status; } \
		| tee -a $(RUN_DIR)/build.log
	@[ "$$(cat $(RUN_DIR)/build.status)" = 0 ] || { echo "make run: the build failed ($(RUN_DIR)/build.log)"; exit 1; }

# A pack in two passes: first with drawn card pictures and no labels; then the atlas opens each
# card of that pack headless (data/sample/card-ID.script) and its capture of the scene alone
# becomes the card's picture in the pack written again. A capture that fails leaves that card its
# drawn picture (the tool says which; the atlas's log is FILE.captures/ID.log).
# $(call write_pack,PACK,TOOL_OPTIONS,CARD_IDS)
define write_pack
	@mkdir -p $(dir $1)
	@rm -rf $1.captures && mkdir -p $1.captures
	@$(SAMPLE_TOOL) $2 --unlabelled --sources $(SAMPLE_SOURCES) --out $1.drawn > $1.captures/tool.log 2>&1 \
		|| { cat $1.captures/tool.log; exit 1; }
	@for card in $3; do \
		ATLAS_OFFLINE_PACK="$(abspath $1.drawn)" LC_ALL=en_GB.UTF-8 $(ATLAS_BIN) --offline --headless --verbose \
			--fixed-step --frames 130 --data-dir $1.captures/data-$$card \
			--input-script data/sample/card-$$card.script > $1.captures/$$card.log 2>&1 \
			&& mv $1.captures/data-$$card/screenshots/*.jpg $1.captures/$$card.jpg \
			|| echo "make: no capture of card $$card ($1.captures/$$card.log)" & \
	done; wait
	@$(SAMPLE_TOOL) $2 --sources $(SAMPLE_SOURCES) --thumbnails $1.captures --out $1 2> $1.captures/tool.log \
		|| { cat $1.captures/tool.log; exit 1; }
	@rm -rf $1.drawn $1.captures/data-*
endef

# The packs are remade when the tool was relinked or a source changed (not for a new atlas build:
# its pictures are only the cards'); a pack that cannot be made leaves the atlas to say why and
# start online.
$(SAMPLE_PACK): $(SAMPLE_TOOL) $(wildcard $(SAMPLE_FILES)) $(wildcard data/sample/card-*.script)
	@echo "make run: writing the sample atlas's pack $@"
	$(call write_pack,$@,,1001 1002 1004)

$(FOOT_PACK): $(SAMPLE_TOOL) $(wildcard $(SAMPLE_FILES)) data/sample/card-1001.script data/sample/card-1004.script
	$(call write_pack,$@,--only foot,1001 1004)

# A pack that does not read (cut short, overwritten) is made again.
sample-pack-check:
	@[ ! -e $(SAMPLE_PACK) ] || $(SAMPLE_TOOL) --check $(SAMPLE_PACK) > /dev/null 2>&1 \
		|| { echo "make run: $(SAMPLE_PACK) does not read as a pack; it is made again"; rm -f $(SAMPLE_PACK); }

run: build-run
	@$(MAKE) --no-print-directory sample-pack-check
	@$(MAKE) --no-print-directory $(SAMPLE_PACK) || echo "make run: no sample pack; the atlas starts online"
	@mkdir -p $(RUN_DIR)/sample/data
	@echo "make run: starting $(RUN_DIR)/app/atlas $(RUN_MODE) $(RUN_ARGS)"
	@ATLAS_OFFLINE_PACK="$(abspath $(SAMPLE_PACK))" $(RUN_DIR)/app/atlas $(RUN_MODE) $(RUN_ARGS)

sample: build-run
	@$(MAKE) --no-print-directory $(SAMPLE_PACK) $(FOOT_PACK)

# The README's picture: the foot skeleton opened from the home page, its calcaneus picked.
screenshot: build-run
	@$(MAKE) --no-print-directory $(FOOT_PACK)
	@rm -rf $(RUN_DIR)/screenshot-data && mkdir -p $(RUN_DIR)/screenshot-data
	ATLAS_OFFLINE_PACK="$(abspath $(FOOT_PACK))" LC_ALL=en_GB.UTF-8 $(RUN_DIR)/app/atlas --offline --headless --verbose \
		--fixed-step --data-dir $(RUN_DIR)/screenshot-data --input-script tests/sample/scripts/sample-foot.script \
		--screenshot docs/sample-atlas.png > $(RUN_DIR)/screenshot.log 2>&1 \
		|| { tail -n 20 $(RUN_DIR)/screenshot.log; exit 1; }
	@echo "make screenshot: wrote docs/sample-atlas.png"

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
