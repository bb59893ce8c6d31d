# The two commands of the README: `make play` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# Options for the player that `make play` passes on, e.g. ARGS="TestPlay".
ARGS ?=
# Where `make install` puts the programs, the desktop entry, the icon and the man pages.
PREFIX ?= /usr/local

.PHONY: all deps configure play test install deb asan format-check fuzz bench screenshot clean

all: configure
	cmake --build $(BUILD)

deps:
	@scripts/install-deps

# Flags given on the command line (CI's -DZENVAL_WERROR=ON) reach a build folder that exists.
configure:
	@if [ ! -f $(BUILD)/build.ninja ] || [ -n "$(CMAKE_FLAGS)" ]; then \
		cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS); fi

play: deps all
	$(BUILD)/zenval --game $(BUILD)/demo --window $(ARGS)

test: deps all
	cd $(BUILD) && ctest --output-on-failure -j2

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files, in $(BUILD).
deb: all
	cd $(BUILD) && cpack -G DEB

asan: deps
	@if [ ! -f $(ASAN_BUILD)/build.ninja ] || [ -n "$(CMAKE_FLAGS)" ]; then \
		cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENVAL_SANITIZE=ON \
		-DZENVAL_BENCH=OFF $(CMAKE_FLAGS); fi
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j2

# Every C++ file of the tree as the project's .clang-format lays it out.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Each fuzz target starts from the seeds its seeds_ program writes and runs FUZZ_SECONDS; every
# target runs even when an earlier one finds something, and the run fails at the end naming the
# targets that did, whose inputs are in $(FUZZ_BUILD)/NAME-crash-… (or -timeout-, -oom-).
fuzz:
	@scripts/install-deps fuzz
	@test -f $(FUZZ_BUILD)/build.ninja || cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DCMAKE_CXX_COMPILER=clang++ -DZENVAL_FUZZ=ON -DZENVAL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target fuzz-targets
	@found=""; for target in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
		name=$$(basename $$target); corpus=$(FUZZ_BUILD)/corpus/$$name; \
		echo "== $$name for $(FUZZ_SECONDS) s"; \
		mkdir -p $$corpus && $(FUZZ_BUILD)/fuzz/seeds_$${name#fuzz_} $$corpus && \
		$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/$$name- $$corpus || found="$$found $$name"; \
	done; \
	if [ -n "$$found" ]; then echo "fuzzing found something in:$$found"; exit 1; fi

bench: deps all
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The picture of the demo's title screen in the docs, taken by the player headless.
screenshot: all
	$(BUILD)/zenval --headless --game $(BUILD)/demo --script demo/title-shot.txt
	$(BUILD)/zenval-data render-map $(BUILD)/demo 1 docs/demo-map.png --events

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
